/*
 * Lets slow work report back on the thread that polls. Sources register with Io, which polls them
 * in turn and holds them weakly. Background work goes to a single worker thread, itself a source,
 * whose poll hands out the finished jobs. settle polls until no source is busy.
 */
#include "engine/platform/Io.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <future>
#include <thread>

#include "engine/core/Services.h"

namespace {

constexpr std::chrono::seconds kSettleLimit{60};

/// The worker thread, which exists from the first job on.
class Worker : public IoSource {
public:
    Worker() : thread_([this](std::stop_token stop) { run(stop); }) { io().add(*this); }

    // The job's future goes to jobs_ and its task to waiting_. Only waiting_ is shared with the
    // worker thread, so start and poll must be called from the same thread.
    void start(std::function<void()> work, const Task& done) {
        const std::lock_guard lock(mutex_);
        jobs_.push_back({waiting_.emplace_back(std::move(work)).get_future(), done});
        wake_.notify_one();
    }

    void poll() override {
        while (!jobs_.empty() && jobs_.front().result.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
            Job job = std::move(jobs_.front());
            jobs_.pop_front();
            // get rethrows here what the work threw on the worker thread.
            trap([&] { job.result.get(); });
            job.done();
        }
    }

    bool isBusy() const override { return !jobs_.empty(); }

private:
    struct Job {
        std::future<void> result;
        Task done;
    };

    void run(const std::stop_token& stop) {
        std::unique_lock lock(mutex_);
        // The wait also returns true when a stop is requested while work is waiting, hence the
        // second test: jobs not yet begun are dropped.
        while (wake_.wait(lock, stop, [this] { return !waiting_.empty(); }) && !stop.stop_requested()) {
            auto work = std::move(waiting_.front());
            waiting_.pop_front();
            // Unlocked during the work, so that start does not block until it ends.
            lock.unlock();
            work();
            lock.lock();
        }
    }

    std::deque<Job> jobs_;
    std::mutex mutex_;
    std::condition_variable_any wake_;
    std::deque<std::packaged_task<void()>> waiting_;
    // Declared last, so the thread starts after the members it uses exist and is joined before
    // they are destroyed.
    std::jthread thread_;
};

}  // namespace

Io& io() {
    return service<Io>();
}

void Io::add(IoSource& source) {
    std::erase_if(sources_, [](const Weak<IoSource>& known) { return !known; });
    if (std::ranges::find(sources_, Weak(source)) == sources_.end()) sources_.push_back(source);
}

void Io::poll() {
    // Goes by index because a poll may add sources, which can move the vector's storage.
    for (size_t i = 0; i < sources_.size(); ++i) {
        if (sources_[i]) sources_[i]->poll();
    }
}

bool Io::isBusy() const {
    return std::ranges::any_of(sources_, [](const Weak<IoSource>& source) { return source && source->isBusy(); });
}

void Io::settle(IoSource* peer) {
    const auto deadline = std::chrono::steady_clock::now() + kSettleLimit;
    // Takes its source by value, since polling may change sources_ meanwhile. The deadline covers
    // the whole settle, not each source.
    const auto drain = [&](const Weak<IoSource> source) {
        while (source && source->isBusy()) {
            if (std::chrono::steady_clock::now() > deadline) {
                settling_ = false;
                fail("%s does not settle", typeName(typeid(*source.get())));
            }
            if (peer && peer != source.get()) peer->poll();
            source->poll();
            std::this_thread::yield();
        }
    };
    settling_ = true;
    // Draining one source may give work to another, so the rounds repeat until all are idle at
    // once.
    while (isBusy() || (peer && peer->isBusy())) {
        drain(peer);
        for (size_t i = 0; i < sources_.size(); ++i) drain(sources_[i]);
    }
    settling_ = false;
}

void Io::runInBackground(std::function<void()> work, Task done) {
    service<Worker>().start(std::move(work), done);
}

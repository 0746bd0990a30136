#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

struct RecordType;

namespace server {

/// What is to go wrong with one request.
struct Mishap {
    double delay = 0;
    int refusal = 0;
    bool dropped = false;
    bool garbled = false;
    /// The reply arrives twice.
    bool repeated = false;
    /// The reply arrives whole as a frame, but with only the first part of its body.
    bool truncated = false;
    /// Unless 0, the reply keeps its shape and its result code, but its other numbers stand at their edges, as
    /// `numbersAtTheirEdges` puts them with this seed.
    uint64_t edges = 0;
};

/// The body, read as a record of the type, with each of its numbers, those inside its dynamic values too, left as it
/// was or put at 0, at −1, or at the largest or the smallest value of its type, as a generator of the seed draws; the
/// record's result code stays. Such a body is well-formed, so that it reaches what handles the message. A body that
/// the type cannot read is given back as it was.
std::string numbersAtTheirEdges(const RecordType& type, std::string_view body, uint64_t seed);

/// Lets a test spoil the coming requests of a command: the next one, or as many as `times` says.
class Mishaps {
public:
    static constexpr int kAlways = -1;
    /// In place of a command: whichever comes next.
    static constexpr int kAnyCommand = 0;

    /// The request is handled that many seconds late.
    void delay(int command, double seconds, int times = 1) { plans_[command] = {{.delay = seconds}, times}; }
    /// The request is refused without being handled.
    void refuse(int command, int code, int times = 1) { plans_[command] = {{.refusal = code}, times}; }
    /// The request is handled, but its reply is lost.
    void drop(int command, int times = 1) { plans_[command] = {{.dropped = true}, times}; }
    /// The request is handled, but its reply cannot be decoded.
    void garble(int command, int times = 1) { plans_[command] = {{.garbled = true}, times}; }
    /// The request is handled once, and its reply sent twice.
    void repeat(int command, int times = 1) { plans_[command] = {{.repeated = true}, times}; }
    /// The request is handled, but its reply's body is cut short.
    void truncate(int command, int times = 1) { plans_[command] = {{.truncated = true}, times}; }
    /// The request is handled, and the numbers of its reply put at their edges (see `numbersAtTheirEdges`).
    void edge(int command, uint64_t seed, int times = 1) { plans_[command] = {{.edges = seed}, times}; }
    /// The next pushes, that many of them, each arrive twice.
    void repeatPushes(int times = 1) { pushPlans_.repeated = times; }
    /// The next batches of pushes, that many of them, each arrive in the reverse order of their sending.
    void reorderPushes(int times = 1) { pushPlans_.reordered = times; }
    /// The next pushes, that many of them, arrive with their numbers at their edges, each drawn from the seed and its
    /// place among them.
    void edgePushes(uint64_t seed, int times = 1) { pushPlans_.edges = {seed, times}; }
    void clear() {
        plans_.clear();
        pushPlans_ = {};
    }

    /// Uses up one time.
    Mishap take(int command) {
        const auto plan = plans_.find(plans_.contains(command) ? command : kAnyCommand);
        if (plan == plans_.end() || plan->second.times == 0) return {};
        if (plan->second.times != kAlways) --plan->second.times;
        return plan->second.mishap;
    }

    /// Uses up one time of each: whether the next push is repeated.
    bool takePushRepeat() { return takeOne(pushPlans_.repeated); }
    /// Whether the next batch of pushes is reordered.
    bool takePushReorder() { return takeOne(pushPlans_.reordered); }
    /// The seed that puts the next push's numbers at their edges, or 0.
    uint64_t takePushEdges() {
        auto& [seed, times] = pushPlans_.edges;
        return takeOne(times) ? seed + uint64_t(++pushPlans_.edged) : 0;
    }

private:
    static bool takeOne(int& times) {
        if (times == 0) return false;
        if (times != kAlways) --times;
        return true;
    }

    struct {
        int repeated = 0;
        int reordered = 0;
        std::pair<uint64_t, int> edges = {};
        int edged = 0;
    } pushPlans_;
    struct Plan {
        Mishap mishap;
        int times;
    };
    std::map<int, Plan> plans_;
};

}  // namespace server

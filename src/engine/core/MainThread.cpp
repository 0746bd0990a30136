#include "engine/core/MainThread.h"

#include <thread>

namespace {

// Static objects are made on the thread that runs `main`, before it.
const std::thread::id kMainThread = std::this_thread::get_id();

}  // namespace

bool onMainThread() {
    return std::this_thread::get_id() == kMainThread;
}

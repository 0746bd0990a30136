#include "engine/core/Bands.h"

#include <algorithm>
#include <exception>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <sched.h>
#endif

namespace {

/// More would mostly wait for each other's memory.
constexpr int kMostBands = 6;

/// The cores that this process may run on: fewer than the machine has when it is bound to some of them, and then more
/// bands would only take turns on the same cores.
int usableCores() {
#if defined(__linux__)
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) return std::max(1, CPU_COUNT(&allowed));
#endif
    return int(std::max(1u, std::thread::hardware_concurrency()));
}

}  // namespace

void workInBands(int count, int minimumPerBand, FunctionRef<void(int first, int end)> work) {
    const int cores = usableCores();
    const int bands = std::clamp(count / std::max(minimumPerBand, 1), 1, std::min(cores, kMostBands));
    if (bands == 1) return work(0, count);
    std::vector<std::exception_ptr> errors(static_cast<size_t>(bands));
    {
        std::vector<std::jthread> helpers;
        for (int band = 1; band < bands; ++band) {
            helpers.emplace_back([&, band] {
                try {
                    work(count * band / bands, count * (band + 1) / bands);
                } catch (...) {
                    errors[size_t(band)] = std::current_exception();
                }
            });
        }
        try {
            work(0, count / bands);
        } catch (...) {
            errors[0] = std::current_exception();
        }
    }
    for (const std::exception_ptr& error : errors) {
        if (error) std::rethrow_exception(error);
    }
}

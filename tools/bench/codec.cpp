/*
 * Times the typed decoding of one large battle record against a generic msgpack unpack of the same
 * bytes, and limits their ratio, so that the machine's speed largely cancels out.
 */
#include "protocol/codec.h"

#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include <msgpack.hpp>

#include "BattleSides.h"
#include "Bench.h"

BENCH(Decode) {
    // The longest fight's record is the largest reply there is: it comes close to a frame's limit.
    const std::string body = packRecord(longestFight());
    const std::vector<double> least = steadyLeasts(
        {[&] { return secondsPerCall([&] { benchmark::DoNotOptimize(BodyReader(body).read<BattleReport>()); }); },
         [&] {
             return secondsPerCall([&] {
                 // A new zone for each call makes its allocation and release part of the generic
                 // time.
                 msgpack::zone zone;
                 // Each unpack moves the offset past one value, so the loop ends once the whole
                 // body is read.
                 for (size_t offset = 0; offset < body.size();)
                     benchmark::DoNotOptimize(msgpack::unpack(zone, body.data(), body.size(), offset));
             });
         }});
    const double typed = least[0], generic = least[1];
    fmt::print("    (a battle record of {} kB: typed {:.0f} us, generic {:.0f} us)\n", body.size() / 1024, typed * 1e6,
               generic * 1e6);
    reportFigure("typed decoding of the largest reply / generic unpack", typed / generic, 1.5, "x");
}

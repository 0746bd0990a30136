#include "protocol/codec.h"

#include <benchmark/benchmark.h>

#include <msgpack.hpp>

#include "Bench.h"

namespace {

struct Attribute {
    int type = 0;
    int64_t value = 0;
    FIELDS(type, value)
};

struct Member {
    int64_t uid = 0;
    std::string name;
    int level = 0;
    int64_t power = 0;
    double rate = 0;
    std::vector<Attribute> attributes;
    FIELDS(uid, name, level, power, rate, attributes)
};

struct Roster {
    int code = 0;
    std::vector<Member> members;
    FIELDS(code, members)
};

}  // namespace

BENCH(Decode) {
    Roster roster;
    for (int i = 0; i < 300; ++i) {
        roster.members.push_back({100000 + i, "云游散人" + std::to_string(i), i % 90, i * 7919, i + 0.5,
                                  std::vector<Attribute>(i % 9, {i % 12, i * 131})});
    }
    const std::string body = packRecord(roster);

    const double typed = secondsPerCall([&] { benchmark::DoNotOptimize(BodyReader(body).read<Roster>()); });
    const double generic = secondsPerCall([&] {
        msgpack::zone zone;
        for (size_t offset = 0; offset < body.size();)
            benchmark::DoNotOptimize(msgpack::unpack(zone, body.data(), body.size(), offset));
    });
    reportFigure("typed decoding / generic unpack", typed / generic, 1.5, "x");
}

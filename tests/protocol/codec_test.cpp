/*
 * Checks the wire codec from both ends: payloads and records are packed and compared with hex
 * written by hand, or such hex is read back into values. Frames then wrap a packed body, a
 * splitter recovers them from a stream cut anywhere, and the login body gets its encryption on
 * top. The last test joins these steps, feeding damaged frames through splitter and reader, where
 * DecodeError is the one failure allowed.
 */
#include "protocol/codec.h"

#include "engine/core/Random.h"
#include "engine/platform/Crypto.h"
#include "protocol/frame.h"
#include "support/EngineTest.h"

namespace {

using Codec = EngineTest;
constexpr const char* kPassPhrase = "a7be1c927ffb1ea9";

std::string bytes(std::string hex) {
    std::erase(hex, ' ');
    return crypto::fromHex(hex).value();
}

struct Slot {
    int id = 0;
    std::string name;
    FIELDS(id, name)
};

// The order in FIELDS is the order on the wire, without names, so moving a field breaks the
// hand-written bytes below.
struct Troop {
    int64_t power = 7;
    std::vector<Slot> slots;
    std::optional<int> limit;
    std::optional<Slot> leader;
    std::map<int, double> rates;
    Value extra;
    std::vector<Troop> reserves;
    FIELDS(power, slots, limit, leader, rates, extra, reserves)
};

TEST_F(Codec, PayloadsTakeTheShortestFormsAndAreFlattened) {
    const std::pair<Payload, std::string> cases[] = {
        {0, "00"},
        {{true, false, 127, 128, 255, 256, 1401}, "c3 c2 7f cc80 ccff cd0100 cd0579"},
        {{65535, 65536, 4294967295, 4294967296}, "cdffff ce00010000 ceffffffff cf0000000100000000"},
        {{-1, -32, -33, -128, -129, -32768}, "ff e0 d0df d080 d1ff7f d18000"},
        {{-32769, -2147483648, -2147483649}, "d2ffff7fff d280000000 d3ffffffff7fffffff"},
        {{2.5, 3.0, INFINITY}, "cb4004000000000000 03 cb7ff0000000000000"},
        {{1, {3, {7, 8, 9}}, "x"}, "01 03 07 08 09 a178"},
        {{std::nullopt, std::optional<int>(), 5, Value::map({{"id", 0}})}, "05 00"},
        {{counted(std::vector<Slot>{{1, "a"}, {2, ""}}), counted(std::set<int>{})}, "02 01a161 02a0 00"},
        {std::string(40, 'a'), "da0028" + crypto::toHex(std::string(40, 'a'))},
    };
    for (const auto& [payload, hex] : cases) EXPECT_EQ(crypto::toHex(packPayload(payload)), crypto::toHex(bytes(hex)));
    // 65536 is one past what a two-byte length holds, so the marker becomes db with four length
    // bytes.
    EXPECT_EQ(packPayload(std::string(65536, 'a')).substr(0, 5), bytes("db00010000"));
}

TEST_F(Codec, EveryStandardFormIsRead) {
    // Includes forms the packer does not choose, such as d9 for a short string. Extensions read as
    // an empty value, an entry keyed by nil is dropped, and 2^63, too large for int64_t, becomes a
    // double.
    const std::pair<std::string, Value> cases[] = {
        {"c0", {}},
        {"d9 02 6869", "hi"},
        {"c4 01 68", "h"},
        {"c6 00000001 68", "h"},
        {"ca 40200000", 2.5},
        {"d1 ff7f", -129},
        {"cf 8000000000000000", 0x1p63},
        {"d5 01 aabb", {}},
        {"c7 02 01 aabb", {}},
        {"dc 0002 01 91 c3", Value::list({1, Value::list({true})})},
        {"82 c0 01 a161 02", Value::map({{"a", 2}})},
    };
    for (const auto& [hex, expected] : cases) {
        const std::string body = bytes(hex);
        BodyReader reader(body);
        EXPECT_TRUE(reader.read<Value>() == expected && reader.atEnd()) << hex;
    }
}

TEST_F(Codec, RecordsAreFlatWithCountedLists) {
    // In order: power 256; two slots; c0 for no limit; 01 and then Slot{9, ""} for the leader; one
    // rate, 4 to 2.5; the list [1]; no reserves.
    const std::string body = bytes("cd0100 02 01a161 02a162 c0 01 09a0 01 04cb4004000000000000 9101 00");
    const auto troop = BodyReader(body + "ignored").read<Troop>();
    EXPECT_EQ(troop.slots.at(1).name, "b");
    EXPECT_FALSE(troop.limit);
    EXPECT_EQ(troop.leader.value().id, 9);
    EXPECT_EQ(troop.rates.at(4), 2.5);
    EXPECT_EQ(packRecord(troop), body);

    for (size_t size = 0; size < body.size(); ++size)
        EXPECT_THROW(BodyReader(body.substr(0, size)).read<Troop>(), DecodeError) << size;
    // In turn: text for a number, a count of -1, a count far beyond the bytes left, an id too big
    // for int, a list for a name. The zeros appended keep the short ones from failing merely by
    // running out.
    for (const char* hex : {"a178", "00 ff", "00 ce7fffffff 01", "00 01 ceffffffff a0", "00 01 01 90"})
        EXPECT_THROW(BodyReader(bytes(hex) + std::string(20, '\0')).read<Troop>(), DecodeError) << hex;
    EXPECT_THROW(BodyReader(std::string(30000, '\x91')).read<Value>(), DecodeError);
}

TEST_F(Codec, FramesSurviveSplittingAndJoining) {
    // The length 9 covers the two four-byte numbers and the one-byte body, but not its own two
    // bytes.
    const std::string one = bytes("0009 00002718 00000102 05");
    EXPECT_EQ((Frame{10008, 258, "\5"}.toBytes()), one);
    EXPECT_EQ((Frame{1, 1, std::string(32759, 'x')}.toBytes().substr(0, 2)), bytes("7fff"));
    EXPECT_THROW((Frame{1, 1, std::string(32760, 'x')}.toBytes()), Error);

    FrameSplitter splitter;
    // The pieces end inside the length and one byte short of the eleven.
    for (const std::string& piece : {one.substr(0, 1), one.substr(1, 9)}) {
        splitter.append(piece);
        EXPECT_FALSE(splitter.next());
    }
    // A length of 7 cannot hold the eight bytes of the two numbers, so the stream breaks, yet only
    // after both whole frames are handed out.
    splitter.append(one.substr(10) + one + bytes("0007"));
    EXPECT_EQ(splitter.next().value().seq, 258);
    EXPECT_EQ(splitter.next().value().body, "\5");
    EXPECT_FALSE(splitter.next());
    EXPECT_TRUE(splitter.isBroken());
}

TEST_F(Codec, TheLoginBodyIsEncryptedUnderTheSelfEncryptedPhrase) {
    // The key for an empty phrase is the well-known encryption of the zero block under the zero key.
    Random random;
    const std::string body(80, 'p');
    const std::string plain =
        crypto::decryptAesEcb(bytes("66e94bd4ef8a2c3b884cfa59ca342b2e"), encryptLoginBody(body, "", random));
    // Two bytes, the same two again, a four-byte length and 80 of body make 88, padded to 96. The
    // eight-byte body below fills 16 exactly and gains no further block.
    EXPECT_EQ(plain.size(), 96u);
    EXPECT_EQ(plain.substr(2, 86), plain.substr(0, 2) + bytes("00000050") + body);

    const std::string sealed = encryptLoginBody("12345678", kPassPhrase, random);
    EXPECT_EQ(sealed.size(), 16u);
    EXPECT_EQ(decryptLoginBody(sealed, kPassPhrase), "12345678");
    EXPECT_FALSE(decryptLoginBody(sealed, "another"));
}

TEST_F(Codec, MutatedStreamsAreDecodedOrRejected) {
    Troop troop{1 << 20,    {{1, "剑"}, {-300, std::string(40, 'x')}}, 4, Slot{},
                {{1, 0.5}}, Value::map({{1, Value::list({2})}})};
    troop.reserves = {troop, troop};
    const std::string frame = Frame{18004, 1, packRecord(troop)}.toBytes();
    Random random(20250312);
    int decoded = 0, rejected = 0;
    for (int round = 0; round < 4000; ++round) {
        std::string stream = frame + frame;
        for (auto edits = random.between(1, 4); edits > 0; --edits)
            stream.replace(random.between(0, stream.size() - 1), random.between(0, 2), random.between(0, 2),
                           char(random.next()));
        FrameSplitter splitter;
        splitter.append(stream);
        while (const auto next = splitter.next()) {
            try {
                // A scalar packs into nine bytes at most, so a larger result would mean values
                // that no input byte paid for.
                EXPECT_LE(packRecord(BodyReader(next->body).read<Troop>()).size(), 9 * next->body.size());
                ++decoded;
            } catch (const DecodeError&) {
                ++rejected;
            }
        }
    }
    // Guards against a run where nearly every stream ends the same way and one branch goes
    // untested.
    EXPECT_GT(std::min(decoded, rejected), 500);
}

}  // namespace

/*
 * Tries the building blocks of engine/core on their edge cases: formatting, geometry, records and
 * JSON, callbacks, findings, rounding and work split into bands. A record is read in two steps,
 * parseJson making a Value and fromValue filling a struct by its FIELDS; toValue and toJson lead
 * back. The tests that change the findings or the thread's allowed cores put them back before they
 * end.
 */
#include <atomic>
#include <climits>

#include "engine/core/Bands.h"
#include "engine/core/Fields.h"
#include "engine/core/Findings.h"
#include "engine/core/Json.h"
#include "engine/core/Saturating.h"
#include "support/EngineTest.h"

#if defined(__linux__)
#include <sched.h>
#endif

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

// A directive converts what it is given: 7.9 under %d is cut to 7, and the text 12 is read as a
// number. What cannot be honoured stays as written, such as %n or a width of 99999999, while a %s
// with no argument left becomes empty. 1e300 is held to a value that still fits an int64_t.
TEST(Format, IsSafeWhateverItIsGiven) {
    EXPECT_EQ(formatText("%s/%s", 3.0, 2.5), "3/2.5");
    EXPECT_EQ(formatText("%d级 %02d:%5.1f", 7.9, 5, 2), "7级 05:  2.0");
    EXPECT_EQ(formatText("%d%% 50%的 %n %s", "12"), "12% 50%的 %n ");
    EXPECT_EQ(formatText("%d", "many"), "many");
    EXPECT_EQ(formatText("%99999999s", 1), "%99999999s");
    EXPECT_EQ(formatText("%d", 1e300), "9200000000000000000");
}

// The order in FIELDS is the order for reading by position: [2,5] gives kind 2 and amount 5. A
// field that the JSON leaves out keeps its initial value, so {"kind":3} has an amount of 1.
struct Cost {
    int kind = 0;
    int64_t amount = 1;
    FIELDS(kind, amount)
};

// Brings together text, an optional, a list of records and a map whose int keys are spelt as text
// in JSON.
struct Offer {
    std::string name;
    std::optional<double> rate;
    std::vector<Cost> costs;
    std::map<int, std::set<int>> groups;
    FIELDS(name, rate, costs, groups)
};

// Boxes are asked thousands of times a frame where they meet: the edges count, and what does not meet is empty.
TEST(Geometry, BoxesMeetJoinAndTurn) {
    constexpr Rect box{0, 0, 10, 10};
    struct Case {
        Rect other;
        bool meets;
        Rect common, joined;
    };
    // Touching counts as meeting: the third box begins at x 10, where box ends, and shares a strip
    // of width 0 with it. The fourth lies apart: its common box starts at the larger left and top,
    // 20 and 0, and its size stops at 0 where it would go negative.
    for (const Case& c : std::initializer_list<Case>{
             {{5, 5, 10, 10}, true, {5, 5, 5, 5}, {0, 0, 15, 15}},
             {{2, 3, 4, 4}, true, {2, 3, 4, 4}, {0, 0, 10, 10}},
             {{10, 0, 5, 5}, true, {10, 0, 0, 5}, {0, 0, 15, 10}},
             {{20, -5, 5, 5}, false, {20, 0, 0, 0}, {0, -5, 25, 15}},
         }) {
        EXPECT_EQ(box.intersects(c.other), c.meets);
        EXPECT_EQ(c.other.intersects(box), c.meets);
        EXPECT_EQ(box.intersection(c.other), c.common);
        EXPECT_EQ(box.unionWith(c.other), c.joined);
    }
    static_assert(Rect{0, 0, 4, 4}.intersection({2, 2, 4, 4}) == Rect{2, 2, 2, 2});

    // A quarter turn and a stretch: the upright box around the corners, and back again.
    const Affine turned{0, -2, 1, 0, 100, 50};
    // The transform takes x,y to y + 100, 50 - 2x, so the corners of this box span x 100 to 104
    // and y 30 to 50.
    EXPECT_EQ(turned.bounds({0, 0, 10, 4}), (Rect{100, 30, 4, 20}));
    EXPECT_EQ(turned.inverted().apply(turned.apply({3, 7})), (Vec2{3, 7}));
    EXPECT_EQ((turned * turned.inverted()), Affine{});
    // A transform that collapses maps everything far away.
    EXPECT_GT((Affine{0, 0, 0, 0, 5, 5}.inverted().apply({1, 1}).x), 1e8);
    EXPECT_EQ((Vec2{3, 4}).length(), 5);
    EXPECT_EQ((Vec2{0, -2}).normalized(), (Vec2{0, -1}));
    // A vector of length 0 has no direction and must come back as zero, not as the result of a
    // division by 0.
    EXPECT_EQ(Vec2{}.normalized(), Vec2{});
}

TEST(Fields, RecordsReadByNameOrPositionAndSurviveJson) {
    const auto offer =
        fromValue<Offer>(parseJson(R"({"name":"丹","costs":[[2,9007199254740993],{"kind":3}],"groups":{"7":[2,1]}})"));
    const auto again = fromValue<Offer>(parseJson(toJson(toValue(offer))));
    // rate was left out of the text and must still be empty after the round trip, not 0.
    EXPECT_FALSE(again.rate);
    ASSERT_EQ(again.costs.size(), 2u);
    // This is 2^53 + 1, which a double cannot hold. An amount that passed through one on the way
    // would come back changed.
    EXPECT_EQ(again.costs[0].amount, 9007199254740993);
    EXPECT_EQ(again.costs[1].amount, 1);
    EXPECT_THAT(again.groups.at(7), ElementsAre(1, 2));
}

TEST(Fields, StrictReadingNamesTheFieldAndLenientReadingConverts) {
    // An unknown name and a 1.5 for an int are both refused. The second message names kind
    // although the text gives the value by position alone.
    EXPECT_THAT([] { fromValue<Offer>(parseJson(R"({"nmae":"x"})")); }, ThrowsMessage<Error>(HasSubstr("nmae")));
    EXPECT_THAT([] { fromValue<Offer>(parseJson(R"({"costs":[[1.5]]})")); }, ThrowsMessage<Error>(HasSubstr("kind")));
    // The number 12 becomes text and the text 0.5 a number. Neither the 7 in place of a list nor
    // the unknown more makes the reading throw.
    const auto offer = fromValue<Offer>(parseJson(R"({"name":12,"rate":"0.5","costs":7,"more":1})"), Reading::Lenient);
    EXPECT_EQ(offer.name, "12");
    EXPECT_EQ(offer.rate, 0.5);
}

TEST(Json, RefusesMalformedAndBottomlessTexts) {
    EXPECT_FALSE(tryParseJson("{\"a\":"));
    EXPECT_FALSE(tryParseJson(std::string(5000, '[') + std::string(5000, ']')));
    // 64 levels of nesting are accepted and 65 refused, which bounds the depth however long the
    // text is.
    EXPECT_TRUE(tryParseJson(std::string(64, '[') + std::string(64, ']')));
    EXPECT_FALSE(tryParseJson(std::string(65, '[') + std::string(65, ']')));
    // Among these are halves of a surrogate pair on their own, a raw tab inside a string, bytes
    // that are not valid UTF-8, a number too large for a double, and a byte order mark after the
    // value.
    for (const char* text : {"",
                             " ",
                             "01",
                             "1.",
                             ".5",
                             "+1",
                             "1 2",
                             "tru",
                             "[1,]",
                             "[,1]",
                             "{\"a\":1,}",
                             "{a:1}",
                             "\"\\ud83d\"",
                             "\"\\ude00\"",
                             "\"\\u12\"",
                             "\"\\x\"",
                             "\"a\tb\"",
                             "\"\xc3\"",
                             "\"\xed\xa0\x80\"",
                             "\"\xff\"",
                             "1e400",
                             "[1]\xef\xbb\xbf",
                             "\"open"}) {
        EXPECT_FALSE(tryParseJson(text)) << text;
    }
    // Lines and columns count from 1: the stray ] is the seventh character after the line break.
    EXPECT_THAT([] { parseJson("{\"a\": 1,\n \"b\": ]}"); }, ThrowsMessage<Error>(HasSubstr("line 2, column 7")));
}

/// A map's or list's parts come as they are spelt, nested parts whole, and the outer text must be one well-formed map
/// or list.
TEST(Json, PartsAreSpeltAsTheTextSpellsThem) {
    using Parts = std::vector<std::pair<std::string, std::string_view>>;
    // Keys come decoded and values as raw text: the escaped key becomes c, while "x,y" keeps its
    // quotes. The } inside a string must not be taken for the end of the map.
    EXPECT_EQ(jsonParts(R"( {"a" : {"b":[1,"}"]} , "\u0063":"x,y",  "d":-1.5e3 } )"),
              (Parts{{"a", R"({"b":[1,"}"]})"}, {"c", R"("x,y")"}, {"d", "-1.5e3"}}));
    // With true the text must be a list, and its parts come with empty keys.
    EXPECT_EQ(jsonParts(R"([{"a":1},[],"]"])", true), (Parts{{"", R"({"a":1})"}, {"", "[]"}, {"", R"("]")"}}));
    // An empty map succeeds with no parts, which is not the same as the false result of a refused
    // text.
    EXPECT_EQ(jsonParts("{}"), Parts{});
    for (const char* text : {"", "[]", "{\"a\":1", "{\"a\":1,}", "{\"a\" 1}", "{a:1}", "{\"a\":1}x", "{\"a\":\"open}"})
        EXPECT_FALSE(jsonParts(text)) << text;
    EXPECT_FALSE(jsonParts("{}", true));
}

TEST(Json, ReadsNumbersOfBothKindsAndEveryEscape) {
    const Value read = parseJson(
        "\xef\xbb\xbf [0, -0, -12, 1.0, 1e2, 9223372036854775807, 9223372036854775808, -9223372036854775809, 1e-400,"
        R"( "\"\\\/\b\f\n\r\t", "\u00e9\u20AC\ud834\udd1e\u0000", "中", {"k": [true, false, null], "k": {}}])");
    ASSERT_EQ(read.size(), 13u);
    // A number is Int when it has no point or exponent and fits an int64_t. One past either end,
    // as at 6 and 7, it turns Real. 1e-400, too small for a double, is still accepted, unlike
    // 1e400.
    for (const size_t whole : {0, 1, 2, 5}) EXPECT_EQ(read[whole].kind(), Value::Kind::Int) << whole;
    for (const size_t real : {3, 4, 6, 7, 8}) EXPECT_EQ(read[real].kind(), Value::Kind::Real) << real;
    EXPECT_EQ(read[2].asInt64(), -12);
    EXPECT_EQ(read[5].asInt64(), INT64_MAX);
    EXPECT_EQ(read[6].asReal(), 9223372036854775808.0);
    EXPECT_EQ(read[9].text(), "\"\\/\b\f\n\r\t");
    // The length is given because the text ends in a zero byte, where a plain literal would stop:
    // 2 bytes for é, 3 for €, 4 for the joined surrogate pair and 1 for the zero make 10.
    EXPECT_EQ(read[10].text(), std::string("é€\xf0\x9d\x84\x9e\0", 10));
    EXPECT_EQ(read[11].text(), "中");
    // A key that comes twice is kept twice, in its order.
    ASSERT_EQ(read[12].entries().size(), 2u);
    EXPECT_EQ(toJson(read[12]), R"({"k":[true,false,null],"k":{}})");
}

using Callbacks = EngineTest;

// The task is called twice, once while its owner lives and once after. The second call must pass
// without running the function, so a callback kept too long does not reach into an object that is
// gone.
TEST_F(Callbacks, DoNothingOnceTheOwnerIsGone) {
    int calls = 0;
    Done done;
    {
        Owner owner;
        done = Task(&owner, [&] { ++calls; });
        done(0);
    }
    done(0);
    EXPECT_EQ(calls, 1);
}

TEST_F(Callbacks, MayDropThemselvesAndTrapTheirErrors) {
    Task task;
    // The function clears the variable that holds it and then still uses its captured text, so the
    // call has to keep it alive until it returns. The error raised by fail is collected for
    // takeErrors and does not reach the caller.
    task = {this, [&task, text = std::string(100, 'x')] {
                task = nullptr;
                fail("%d letters", text.size());
            }};
    task();
    EXPECT_THAT(takeErrors(), ElementsAre("100 letters"));
}

TEST(Findings, AnExpectedSubjectStaysOutWhileEveryOtherIsKept) {
    const Findings before = findings();
    const std::string kind = "unresolved probe";
    {
        const ExpectedFindings probed(kind, {"a", "b"});
        // The result tells whether the subject was kept. An expectation covers a kind and a
        // subject together, so c is kept, and so is b under another kind.
        EXPECT_FALSE(noteFinding(kind, "a"));
        EXPECT_TRUE(noteFinding(kind, "c"));
        EXPECT_TRUE(noteFinding("unresolved other probe", "b"));
        EXPECT_TRUE(probed.noted("a"));
        EXPECT_FALSE(probed.allNoted());
        {
            // The inner expectation takes the finding, so b counts for inner and probed does not
            // see it.
            const ExpectedFindings inner(kind, {"b"});
            noteFinding(kind, "b");
            EXPECT_TRUE(inner.allNoted());
        }
        EXPECT_FALSE(probed.noted("b"));
        EXPECT_EQ(findings()[kind], (std::set<std::string, std::less<>>{"c"}));
    }
    // With probed gone, a is kept like any other subject.
    EXPECT_TRUE(noteFinding(kind, "a"));
    EXPECT_TRUE(findings()[kind].contains("a"));
    findings() = before;
}

TEST(Saturating, ARoundedUpQuotientStaysInRangeAtBothEnds) {
    // Rounding goes towards the larger number: 501 / 500 gives 2, -501 / 500 gives -1 and -1 / 500
    // gives 0. Adding divisor - 1 to the amount first would overflow at INT64_MAX, which the rows
    // near the end catch.
    const struct {
        int64_t amount, divisor, quotient;
    } quotients[] = {{0, 500, 0},   {1, 500, 1},  {500, 500, 1}, {501, 500, 2}, {-1, 500, 0}, {-501, 500, -1},
                     {INT64_MAX, 500, INT64_MAX / 500 + 1}, {INT64_MAX, 1, INT64_MAX}, {INT64_MIN, 2, INT64_MIN / 2}};
    for (const auto& each : quotients)
        EXPECT_EQ(divideRoundingUp(each.amount, each.divisor), each.quotient) << each.amount << " / " << each.divisor;
}

TEST(Bands, CoverEveryIndexOnceAndPassOnAnError) {
    for (const auto& [count, perBand] : {std::pair{1000, 10}, {7, 100}, {0, 1}}) {
        // Atomic because bands may run on several threads at once. With a count of 0 there is
        // nothing to visit, and the call just has to return.
        std::vector<std::atomic<int>> visits(static_cast<size_t>(count));
        workInBands(count, perBand, [&](int first, int end) {
            for (int index = first; index < end; ++index) ++visits[size_t(index)];
        });
        for (const std::atomic<int>& seen : visits) EXPECT_EQ(seen, 1) << count;
    }
    EXPECT_THROW(workInBands(1000, 10,
                             [](int, int end) {
                                 // However the work is split, one band ends at 1000, so one is
                                 // sure to fail, and its error must reach the caller.
                                 if (end == 1000) fail("a band failed");
                             }),
                 std::exception);
}

#if defined(__linux__)
TEST(Bands, AreOneWhereTheWorkMayUseOneCoreOnly) {
    cpu_set_t allowed;
    ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
    cpu_set_t one;
    CPU_ZERO(&one);
    // Core 0 need not be among those allowed, so the first allowed core is looked up and the
    // thread is held to that.
    for (int core = 0; core < CPU_SETSIZE; ++core) {
        if (CPU_ISSET(core, &allowed)) {
            CPU_SET(core, &one);
            break;
        }
    }
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    std::atomic<int> bands = 0;
    workInBands(1000, 10, [&](int, int) { ++bands; });
    // The old cores are given back before the result is judged; tests that run later on this
    // thread would otherwise be held to one core too.
    sched_setaffinity(0, sizeof allowed, &allowed);
    EXPECT_EQ(bands, 1);
}
#endif

}  // namespace

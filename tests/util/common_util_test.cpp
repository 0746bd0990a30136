/*
 * Checks the text, number, record, series and pool helpers, mostly through tables of input and
 * expected output. The record tests write values as text and read them back, and also read
 * hand-written text to pin down key order and what is refused. The last two tests need the engine,
 * for delays that take time and for nodes that join the stage.
 */
#include "util/common_util.h"

#include "lib/ObjectPool.h"
#include "protocol/record_text.h"
#include "support/EngineTest.h"
#include "util/string_util.h"

namespace {

using namespace common_util;
using testing::ElementsAre;
using Utilities = EngineTest;

TEST(Numbers, TakeTheirChineseUnits) {
    // 万 is ten thousand and 亿 a hundred million. checkToTenThousand rounds to two decimals and
    // drops closing zeros: 15049 gives 1.5, 15050 gives 1.51. Others cut instead, as checkMillion
    // does with 567.89万. Negative numbers mirror positive ones.
    const std::pair<std::string, std::string> cases[] = {
        {checkToTenThousand(9999), "9999"},    {checkToTenThousand(15049), "1.5万"},
        {checkToTenThousand(15050), "1.51万"}, {checkToTenThousand(12345, true), "1.2万"},
        {checkToTenThousand(99999), "10万"},   {checkMillion(999999), "999999"},
        {checkMillion(5678901), "567万"},      {checkMillion(150000000), "1.5亿"},
        {checkMillion(199999999), "2.00亿"},   {unitConvert(5678901), "567.89万"},
        {unitConvert("12345"), "1.23万"},      {unitConvert("满级"), "满级"},
        {convertToIntNum(56789), "5万"},       {convertToIntNum(123456789), "1亿"},
        {getShortString(99999), "99999"},      {getShortString(100000), "10.00万"},
        {format_percent(0.07), "7%"},          {format_percent(0.001, "+%s"), "+0.10%"},
        {checkToTenThousand(-15049), "-1.5万"}, {checkMillion(-150000000), "-1.5亿"},
        {convertToIntNum(-56789), "-5万"},      {getShortString(-100000), "-10.00万"},
        {unitConvert(-9999), "-9999"},          {unitConvert(-9223372036854775807.0 - 1), "-92233720368.55亿"},
    };
    for (const auto& [shown, expected] : cases) EXPECT_EQ(shown, expected);
    // In floating point this product lies a hair above 3, so a plain ceil would give 4.
    EXPECT_EQ(toCeil(0.1 * 3 * 10), 3);
    // Takes the largest size that still fits, again and again, and gives it with its position
    // counted from 1: 7 is 5 + 1 + 1.
    EXPECT_THAT(packageList(7, {1, 5, 10}), ElementsAre(Picked{5, 2}, Picked{1, 1}, Picked{1, 1}));
    // A size of 0 is skipped, as it would never use up the rest. The 2 left after taking 5 fits no
    // size and is dropped.
    EXPECT_THAT(packageList(7, {0, 3, 5}), ElementsAre(Picked{5, 3}));
}

TEST(Texts, AreCheckedAndCutByCharacter) {
    EXPECT_TRUE(is_email("ab@cd.e"));
    for (const char* bad : {"a@b.c", "a.b@cd.e", "ab@c..d", "ab@.cd", "ab@cd.", "ab@a.b.c.d.e"})
        EXPECT_FALSE(is_email(bad)) << bad;
    EXPECT_TRUE(checkAllChinese("一中鿿"));
    for (const char* bad : {"", "中a", "。", "abc", "한"}) EXPECT_FALSE(checkAllChinese(bad)) << bad;
    EXPECT_EQ(getCharNum("中ab"), 3);
    EXPECT_EQ(utf8substr("中文字", 2, 3), "文字");
    EXPECT_EQ(string_util::utf8sub("中文ab", 1, 3), "中文");
    // A lead byte without its followers counts as one character.
    EXPECT_EQ(string_util::utf8len2("中\xe6"), 2);
    // A lead byte does not swallow the characters after it, so cut or damaged text keeps every letter.
    EXPECT_THAT(string_util::characters("\xe6"
                                        "a\xb8"
                                        "中"),
                ElementsAre("\xe6", "a", "\xb8", "中"));
    // Each character of the second argument is a separator, even one of several bytes, and empty
    // pieces are dropped.
    EXPECT_THAT(string_util::split_string("a;;b，", ";，"), ElementsAre("a", "b"));
    // Two surrogates join into one character, an escape with too few digits stays as it is, and a
    // lone surrogate becomes U+FFFD.
    EXPECT_EQ(string_util::unicode2utf8("\\u4e2d文\\ud83d\\ude00\\u12"), "中文😀\\u12");
    EXPECT_EQ(string_util::unicode2utf8("\\ud83d!"), "\uFFFD!");
    EXPECT_EQ(colorToString(colorFromString("0x05a0zz")), "05a000");
}

TEST(RecordText, RoundTripsExactly) {
    // The uid is 2^53 + 1, which a double cannot hold, so whole numbers must not pass through one.
    // In the name, a digit follows a control byte and must not be read as part of its escape.
    const Value record = Value::map({{"uid", 9007199254740993},
                                     {"name",
                                      "a\"b\\\n\x01"
                                      "7云"},
                                     {"slots", Value::list({Value::list({1, -2.5}), false})},
                                     {7, "seven"}});
    EXPECT_EQ(unserialize(serialize(record)), record);
    EXPECT_EQ(tableFromString(tableToString(record)), record);
    EXPECT_EQ(unserialize("{ -- ids\n [2]='b'; [1]=0x10, }"), Value::list({16, "b"}));
    // The nil still takes position 1, so the number lands on key 2 and the result is a map, not a
    // list.
    EXPECT_EQ(unserialize("{nil, -2.5e3}"), Value::map({{2, -2500}}));
    EXPECT_EQ(tableFromString(" {1}"), " {1}");
}

TEST(RecordText, KeyedRowsKeepTheOrderInWhichTheyWereFirstSet) {
    // Rows by key, one replaced, one removed, one removed and set again (it goes last), and keys that continue the
    // list part, which join it at the end.
    const Value read = unserializeModule(
        "local M = {x=1}\nM[40]={a=1}\nM.y=2\nM[40]={a=2}\nM[90.0]=9\nM.x=nil\nM[1]='one'\nM.z=3\nM.y=nil\n"
        "M[3]='three'\nM.y=4\nM[2]='two'\nreturn M");
    const Value::Map expected{{1, "one"}, {2, "two"}, {3, "three"}, {40, Value::map({{"a", 2}})},
                              {90, 9},    {"z", 3},   {"y", 4}};
    // Comparing the entries checks their order as well as their content. The key 90.0 must come
    // back as the whole number 90.
    EXPECT_EQ(read.entries(), expected);
    EXPECT_EQ(unserializeModule("local M={}\nM[2]=2\nM[1]=1\nM[2]=nil\nM[2]=5\nreturn M"), Value::list({1, 5}));
}

TEST(RecordText, ReadsOnlyData) {
    // Names, calls, unfinished tables and trailing text all give nil. The 9999 open braces must do
    // so too, without exhausting the stack.
    for (const std::string& bad : std::vector<std::string>{"{a=1", "{a=b}", "{1} 2", "{f()}", "'\\300'", "{[nil]=1}",
                                                           "-inf", "{1 2}", std::string(9999, '{')}) {
        EXPECT_TRUE(unserialize(bad).isNil()) << bad;
    }
}

TEST_F(Utilities, ASeriesWaitsForEachStep) {
    int finished = 0;
    const SeriesStep slow(this, [](Task next) { doSthDelay(1, next); });
    // The second task runs after each step, not once at the end. The steps finish at 1 s, at once
    // after that, and at 2 s, hence 2 and then 3.
    series({slow, {this, [](Task next) { next(); }}, slow}, {this, [&] { ++finished; }});
    wait(1.5);
    EXPECT_EQ(finished, 2);
    wait(1);
    EXPECT_EQ(finished, 3);
    EXPECT_THAT(randomString(5, 20), testing::MatchesRegex("[0-9a-zA-Z]2002"));
}

TEST_F(Utilities, APoolHandsOutWhatWasFreedLast) {
    ObjectPool pool({this, [] { return make<Node>(); }}, 2);
    // The third node goes beyond the two the pool was made with, so alloc must create more on
    // demand.
    Node &first = pool.alloc(), &second = pool.alloc(), &third = pool.alloc();
    stage().addChild(second);
    pool.free(first);
    pool.free(second);
    // Freeing a node twice, or one the pool never handed out, throws.
    EXPECT_THROW(pool.free(second), Error);
    EXPECT_THROW(pool.free(stage()), Error);
    // The node freed last comes back first, so this is second. It was on the stage when freed, and
    // can be added again because free took it off.
    stage().addChild(pool.alloc());
    EXPECT_TRUE(second.isRunning());
    pool.free(third);
    pool.collectUnusedItems();
    // Collecting drops the two free nodes, first and third; second is still in use and remains.
    EXPECT_EQ(pool.size(), 1u);
}

}  // namespace

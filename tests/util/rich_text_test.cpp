/*
 * Checks how message text with bracketed codes becomes rich text, from parsing to drawn rows and
 * taps. Parsing turns content and parameters into a list of elements with a measured size, which
 * most tests read back as one joined string. The later tests build real panels from the same
 * parameters and compare the drawn rows with the measured ones. The last test lays out a whole
 * chat bubble, saves a screenshot of it and taps its links one by one.
 */
#include "config/BaseAttendantConfig.h"
#include "config/BaseTalismanConfig.h"
#include "engine/input/InputDispatcher.h"
#include "engine/render/LayerColor.h"
#include "engine/widget/Panel.h"
#include "engine/widget/RichText.h"
#include "engine/widget/Text.h"
#include "support/GameTest.h"
#include "support/Screenshots.h"
#include "types/Palette.h"
#include "ui/chat/ChatCom.h"
#include "ui/common/UIManager.h"
#include "util/RichTextUtil.h"

namespace {

using enum E_CONTENT_TYPE;
using testing::ElementsAre;

// The constructor lays a plain coloured backdrop over the visible area, so text and screenshots
// have something behind them.
class RichTextTest : public GameTest {
protected:
    RichTextTest() { stage().emplace<LayerColor>(Color::rgb(0xECE3CD)).setContentSize(director().getVisibleSize()); }

    /// The elements' texts joined by bars: an emoji in angle brackets, a line break as a slash.
    static std::string spell(const RichTextElements& elements) {
        std::string text;
        for (const RichTextElement& element : elements) {
            // The first element is told by its address, so the loop must go by reference; a copy
            // would never match.
            if (&element != &elements[0]) text += '|';
            text += element.type == EMOJI      ? "<" + element.content + ">"
                    : element.type == NEW_LINE ? "/"
                                               : element.content;
        }
        return text;
    }
    // The default width is large enough that nothing wraps unless a test asks for it. The 30 is
    // the height of one row, as the expected sizes show.
    MeasuredElements parse(const RichTextParams& params, double width = 1000) {
        return Game.richTextUtil->parseContentToTable(params, width, 30);
    }
    // Takes the parameters by value because it sets the parent on them. The parent must be set
    // before the text is created, which becomes the panel's first child.
    Panel& fill(RichTextParams params, Vec2 topLeft, Size row) {
        auto& panel = stage().emplace<Panel>(row);
        panel.align({0, 1}, topLeft);
        params.parentNode = panel;
        Game.richTextUtil->createByParams(params);
        return panel;
    }
};

TEST_F(RichTextTest, SegmentsAreParametersEmojiOrText) {
    const ContentParam one{STRING, {"007"}};
    // A number in brackets is a parameter if there are that many, else an emoji if it is one of
    // the codes 001 to 020, else plain text: with one parameter, [001] gives 007 and [012] an
    // emoji. Zero, negative and fractional numbers vanish, as do empty segments. An empty line
    // holds a space. A parameter without values adds nothing, and an emoji parameter with an
    // unknown name is shown as text.
    const std::pair<RichTextParams, const char*> cases[] = {
        {{"a[1]b"}, "a|1|b"},
        {{"[1][3]", {one, one}}, "007|3"},
        {{"[001][012]", {one}}, "007|<012>"},
        {{"a[0][-1][0.5]b", {one}}, "a|b"},
        {{"abc012[020][021]"}, "abc012|<020>|021"},
        {{"a##b]c["}, "a|b|c"},
        {{"a\n\nb"}, "a|/| |/|b"},
        {{"[1][2]", {{TOOL, {}}, {EMOJI, {"../x"}}}}, "../x"},
        {{.content = "x", .msg_type = E_MSG_TYPE::VOICE}, "[语音]|x"},
    };
    for (const auto& [params, expected] : cases) EXPECT_EQ(spell(parse(params).elements), expected);
    // The two characters and the five of [012] make 7. Code 099 is no emoji, and its brackets are
    // not counted, which makes 5.
    EXPECT_EQ(RichTextUtil::getContentCharNum("你好[012]"), 7);
    EXPECT_EQ(RichTextUtil::getContentCharNum("你好[099]"), 5);
    // In the plain string the line break is dropped and an emoji is left as its bare digits.
    EXPECT_EQ(Game.richTextUtil->parseContentToString({"甲[1]\n[012]", {one}}), "甲007012");
}

TEST_F(RichTextTest, ParametersShowWhatTheyName) {
    // The names and colours below come from these rows, so the expectations do not hang on the
    // game's own tables.
    BaseAttendantConfig.substitute(R"({"id": 7, "name": "青鸾", "ex_name": "·羽", "rarity": 2})");
    BaseTalismanConfig.substitute(R"({"id": 5, "name": "紫金铃", "quality": 4})");
    // A position packs both coordinates into one number: 12034 is 12 * 1000 + 34. The talisman's
    // last value has unbalanced braces and must not keep its name or link from showing. A type
    // that is not known falls back to its first value in white, without a link.
    const std::tuple<ContentParam, const char*, Color, bool> cases[] = {
        {{STRING, {"文字"}}, "文字", palette::LIGHT_BRUE, false},
        {{TOOL_NAME_NUM, {"10001", "3"}}, "改名卡*3", palette::PURPLE, false},
        {{ATTENDANT_RARITY, {"7"}}, "青鸾·羽", palette::PURPLE, false},
        {{TALISMAN, {"5", "1", "1", "0", "{{1,2"}}, "紫金铃", palette::PURPLE, true},
        {{SLG_POS, {"12034"}}, "(12,34)", palette::GREEN, true},
        {{DELETE_FRIEND, {"9", "删除"}}, "删除", palette::WHITE, true},
        {{PARAM_TYPE_REPLACE_COLOR, {"色", "001122"}}, "色", Color::rgb(0x001122), false},
        {{E_CONTENT_TYPE(777), {"未知"}}, "未知", palette::WHITE, false},
    };
    for (const auto& [param, text, color, isLink] : cases) {
        const RichTextElement element = RichTextUtil::parseParamElementByType(param, RECORD_FOR_MAIL);
        EXPECT_EQ(element.content, text);
        EXPECT_EQ(element.color, color) << text;
        EXPECT_EQ(bool(element.callBack), isLink) << text;
    }
    // The values are read in threes of kind, id and count. The seventh value starts a group that
    // is not complete and is left out.
    EXPECT_EQ(spell(parse({"[1]", {{ATTR_LIST, {"7", "10001", "2", "7", "10010", "5", "7"}}}}).elements),
              "改名卡*2|、|银两袋*5");
}

TEST_F(RichTextTest, HeaderPartsFollowTheMessage) {
    // The order of the parts comes from content_seq, not from the order in which the fields are
    // set.
    RichTextParams line{
        .content = "你好",
        .content_seq = {CHANNEL_FOR_HUD, NAME_FOR_HUD, PLAYER_NAME, VIP, TIME_FOR_CHAT, CONTENT_FOR_HUD},
        .channel = E_CHAT_CHANNEL::CN_WORLD,
        .nick = "青云",
        .dh = 200,
        .vip_lv = 3,
        .time = kStartTime};
    EXPECT_EQ(spell(parse(line).elements), "【世界】 |[青云]:|青云 |3|12:00|你好");
    line.channel = E_CHAT_CHANNEL::CN_SYSTEM;
    // For a system message the sender's name gives way to the system's, the HUD name is left out,
    // and so is a VIP level of 0.
    line.msg_type = E_MSG_TYPE::SYS;
    line.vip_lv = 0;
    EXPECT_EQ(spell(parse(line).elements), "【系统】 |系统 |12:00|你好");
}

TEST_F(RichTextTest, RowsAreCountedAndSingleLinesCut) {
    // A character is 20 wide and an emoji 50. A row must stay narrower than the limit, so a width
    // of 100 takes four characters and not five. Three characters and an emoji come to 110 and
    // wrap. Wrapped or cut text reports the full width, other text its own. In a single line a
    // line break ends the text without an ellipsis.
    const std::tuple<const char*, double, bool, const char*, Size> cases[] = {
        {"一二三", 100, false, "一二三", {60, 30}},
        {"一二三四五六", 100, false, "一二三四|五六", {100, 60}},
        {"一二三[012]", 100, false, "一二三|<012>", {100, 60}},
        {"[012]", 55, false, "<012>", {50, 30}},
        {"一二三四五六", 100, true, "一二三|...", {100, 30}},
        {"一二[012]三", 100, true, "一二|<012>|...", {100, 30}},
        {"一二\n三", 100, true, "一二", {40, 30}},
    };
    for (const auto& [content, width, oneLine, pieces, size] : cases) {
        const MeasuredElements parsed =
            parse({.content = content, .richtext_type = CONTENT_COMMON, .is_one_line = oneLine}, width);
        EXPECT_EQ(spell(parsed.elements), pieces);
        EXPECT_EQ(parsed.size, size) << content;
    }
    // Even without any width each row takes one character, so the parser moves on and ends.
    EXPECT_EQ(spell(parse({"一二"}, 0).elements), "一|二");
}

TEST_F(RichTextTest, DrawnRowsAreTheCountedOnesAtEveryWidth) {
    const RichTextParams params{"道友[1]请看Cloudroad[012]，\n\n这是[1]。", {{STRING_RED, {"上古秘宝"}}}};
    // Steps of 7 move the wrap to different places among the characters, the emoji, the parameters
    // and the empty line.
    for (double width = 60; width < 330; width += 7) {
        Panel& panel = fill(params, {}, {width, 30});
        const auto& rich = panel.getChildren()[0]->as<RichText>();
        // The panel's height comes from the measured rows and the line count from the drawn ones,
        // so a wrap that differs between the two shows up here.
        EXPECT_EQ(rich.getLineCount() * 30, panel.getContentHeight()) << width;
        EXPECT_FALSE(rich.overflows()) << width;
    }
}

TEST_F(RichTextTest, ACutLineAndItsEllipsisStayInsideTheBoxWhereverTheCutFalls) {
    // At some widths the cut falls between two pieces, at others inside one.
    const RichTextParams params{.content = "良禽择木而栖，[1]加入了门派，门派从此进一步壮大了",
                                .param = {{STRING_RED, {"云中客"}}},
                                .is_one_line = true};
    for (double width = 200; width < 600; width += 1) {
        Panel& panel = fill(params, {}, {width, 44});
        const auto& rich = panel.getChildren()[0]->as<RichText>();
        EXPECT_FALSE(rich.overflows()) << width;
        EXPECT_EQ(rich.getLineCount(), 1) << width;
        // Four hundred widths are tried, so each panel goes before the next is made.
        panel.removeFromParent();
    }
}

TEST_F(RichTextTest, AChatLineWrapsInItsBubbleAndEveryLinkTakesItsTap) {
    director().setFrameSize({640, 1136});  // a sheet laid out on the phone's coordinates
    fill({.content_seq = {PLAYER_NAME, VIP, TIME_FOR_CHAT},
          .nick = "青云子",
          .dh = 200,
          .vip_lv = 12,
          .time = kStartTime},
         {40, 1100}, {400, 30});
    auto& bubble = stage().emplace<Panel>(Size{540, 64});
    bubble.setBackGroundImage("kit/bubble.png");
    bubble.align({0, 1}, {30, 1064});
    // There are 14 parameters, so [1] to [14] name them while [015] and [019] are beyond the last
    // and stay emoji. Another parameter would take over [015].
    Panel& body = fill({.content = "恭喜[1]获得[2][015]！快去[3]看看，[4][5][6][7][8][9][10][11][12][13][14][019]",
                        .param = {{PLAYER_NAME, {"9", "白鹿", "1"}},
                                  {ATTR_LIST, {"7", "10001", "2", "1", "1", "5000"}},
                                  {SLG_POS, {"120034"}},
                                  {ADD_FRIEND, {"9", "【加好友】"}},
                                  {DELETE_FRIEND, {"9", "【删好友】"}},
                                  {BATTLE_REVIEW_ID, {"3", "【回放】"}},
                                  {SLG_SPY_ID, {"3", "【情报】"}},
                                  {SLG_BAT_ID, {"3", "【战报】"}},
                                  {GO_TO_ACT, {"【活动】", "1"}},
                                  {PARAM_TYPE_RECHARGE, {"【月卡】", "1"}},
                                  {PARAM_TYPE_LEAGUE_INVITE, {"【入盟】", "4"}},
                                  {CONTENT_LEAGUE_WX, {"【复制】", "yunlu"}},
                                  {PARAM_TYPE_TEAM_INVITE, {"【组队】", "4"}},
                                  {GOTO, {"【前往】", "12"}}},
                        .richtext_type = CONTENT_FOR_CHAT,
                        .auto_fit_width = true,
                        .bgNode = bubble,
                        .bIsC2 = true},
                       {56, 1052}, {500, 40});
    // The bubble keeps its width and grows with the text. The text starts 12 below the bubble's
    // top, 1064 against 1052, and the same margin below makes 24.
    EXPECT_EQ(bubble.getContentSize(), (Size{540, body.getContentHeight() + 24}));

    for (int code = 1; code <= 20; ++code) {
        auto& box = stage().emplace<Node>();
        // Five to a row, 110 apart: code 7 lands in the second column of the second row, at 210,
        // 570.
        box.setPosition(100 + (code - 1) % 5 * 110, 680 - (code - 1) / 5 * 110);
        box.setScale(2);
        Game.chatCom->addEmoji(box, formatText("%03d", code));
    }
    // The same twenty codes go through the parser as text, so the screenshot shows both ways of
    // drawing them.
    std::string all;
    for (int code = 1; code <= 20; ++code) all += formatText("[%03d]", code);
    fill({all}, {60, 260}, {520, 50});
    wait(0.5);
    saveShot("rich-text-chat");

    std::string tapped;
    // Each click event adds one dot, to be matched with the dots of the links tapped.
    Game.addEventListenerWithFixedPriority(GlobalEvent::CMD_CLICK_EVENT, {this, [&] { tapped += '.'; }});
    std::string links;
    body.traverseChildren([&](Node& node) {
        auto* text = dynamic_cast<Text*>(&node);
        // Links are told by their underline. Returning true lets the walk go on to the other
        // nodes.
        if (!text || !text->getStyle().underline) return true;
        links += '.';
        inputDispatcher().touchBegan(0, text->getGlobalFixedBoundingBox().center());
        inputDispatcher().touchEnded(0, text->getGlobalFixedBoundingBox().center());
        // The tile link sets off for the world map behind clouds, which would take the taps of the links after it.
        Game.uiManager->removeLayer("CCTranSceneView");
        return true;
    });
    // All parameters but the item list are links, which makes 13. A link that wraps is drawn in
    // several pieces, so there may be more.
    EXPECT_GE(links.size(), 13u);
    EXPECT_EQ(tapped, links);
    // The copy link puts its second value on the clipboard.
    EXPECT_EQ(inputDispatcher().getClipboardText(), "yunlu");
}

}  // namespace

#include "engine/action/Actions.h"
#include "engine/input/InputDispatcher.h"
#include "engine/platform/Files.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Pictures.h"
#include "engine/render/Renderer.h"
#include "engine/text/Label.h"
#include "engine/text/Lettering.h"
#include "engine/text/TextLayout.h"
#include "engine/text/Utf8.h"
#include "engine/widget/RichText.h"
#include "engine/widget/TextBMFont.h"
#include "engine/widget/TextField.h"
#include "support/EngineTest.h"
#include "support/Screenshots.h"

namespace {

using testing::ElementsAre;

// Red and blue share no colour channel, so the pixels of a text and of its outline can be counted
// apart in one screenshot.
constexpr Color kRed{255, 0, 0}, kBlue{0, 0, 255}, kInk = Color::rgb(0x4D4F63), kPaper = Color::rgb(0xFBF7EC);

class TextTest : public EngineTest {
protected:
    // Aligning by {0, 0} puts the lower left of the node at the corner, so a test can work out
    // where each character lies. The node belongs to the stage; the reference lasts until the node
    // is removed.
    template <class T, class... Args>
    T& show(Vec2 corner, Args&&... arguments) {
        T& node = stage().emplace<T>(std::forward<Args>(arguments)...);
        node.align({0, 0}, corner);
        return node;
    }
    // Both halves use touch 0 at one point, so nothing in between can be taken for a drag.
    void tap(Vec2 point) {
        inputDispatcher().touchBegan(0, point);
        inputDispatcher().touchEnded(0, point);
    }
    void press(Key key, bool shift = false) { inputDispatcher().key({.key = key, .shift = shift}); }
    void shortcut(char letter) { inputDispatcher().key({.key = Key::Character, .character = letter, .ctrl = true}); }
};

/// The lines of a text at font size 20, joined by bars.
std::string wrapped(std::string_view text, double width) {
    // A height of 0 leaves the area open downwards, so only the width breaks lines. An empty line
    // adds nothing between its bars: "云\n\n路\n" gives "云||路|", whose last line is the empty one
    // after the final break.
    const TextLayout layout(text, {.size = 20}, {.area = {width, 0}});
    std::string lines;
    for (size_t line = 0; line < layout.lines.size(); ++line) {
        if (line > 0) lines += '|';
        layout.forEachCharacter(line, [&](char32_t character, Vec2) { utf8::append(lines, character); });
    }
    return lines;
}

// The broken strings are a lone continuation byte, a sequence cut short, an overlong form, a
// surrogate, a value above U+10FFFF and a byte that UTF-8 never uses. Each byte must count by
// itself: "\xE4\xB8z" decodes to two replacements and the z, so the decoder finds its place again
// at the next good character, and stepping back from the end moves by one byte.
TEST(Utf8, EveryInvalidByteIsOneReplacementCharacter) {
    EXPECT_EQ(utf8::decode("a中😀"), U"a中😀");
    EXPECT_EQ(utf8::encode(U"a¢中😀"), "a¢中😀");
    for (const std::string bad : {"\x80", "\xE4\xB8", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xFF"}) {
        EXPECT_FALSE(utf8::isValid(bad));
        EXPECT_EQ(utf8::decode(bad + "z"), std::u32string(bad.size(), utf8::kReplacement) + U"z");
        EXPECT_EQ(utf8::previous(bad, bad.size()), bad.size() - 1);
    }
    EXPECT_EQ(utf8::substr("a中文b", 1, 2), "中文");
    EXPECT_EQ(utf8::leadingColumns("中文ab", 3), "中文");
}

TEST_F(TextTest, LinesBreakAsChineseTypographyWants) {
    // At width 60 three characters fit. Seven become 3, 2 and 2, since filling each line would
    // leave the last character alone. A comma may not begin a line, so "漫，" moves down together,
    // and an opening bracket may not end one. "VIP10" stays whole, but "mmmm" has no other place
    // to break and is cut. Width 5 holds no character, yet each line still takes one, so the
    // layout comes to an end.
    const std::tuple<const char*, double, const char*> cases[] = {
        {"云路漫漫其修远", 60, "云路漫|漫其|修远"},
        {"云路漫漫其修", 60, "云路漫|漫其修"},
        {"云路漫，仙途长。", 60, "云路|漫，仙|途长。"},
        {"云路（仙途）", 60, "云路|（仙|途）"},
        {"获得VIP10礼包", 80, "获得|VIP10|礼包"},
        {"云路漫漫\n其修远兮", 60, "云路|漫漫|其修|远兮"},
        {"云路漫漫，", 60, "云路漫|漫，"},
        {"cloud road ahead", 110, "cloud road|ahead"},
        {"mmmm", 40, "mm|mm"},
        {"云\n\n路\n", 60, "云||路|"},
        {"云路", 5, "云|路"},
    };
    for (const auto& [text, width, lines] : cases) EXPECT_EQ(wrapped(text, width), lines);
}

TEST_F(TextTest, TheBoxFollowsTheTextOrTheTextFitsTheBox) {
    // Seven characters of 20 make the width of 140. With the anchor at the right edge and the
    // position at 0, the box runs from -140 to 0, and it must keep that right edge when it
    // narrows.
    auto& text = show<Text>({}, "云路漫漫其修远", 20);
    text.setAnchorPoint({1, 0});
    EXPECT_EQ(text.getBoundingBox(), (Rect{-140, 0, 140, 24}));
    // Three characters a line need three lines, and 3 × 24 is 72. The height of 48 set next holds
    // two of them, so the third overflows.
    text.setTextAreaSize({60, 0});
    EXPECT_EQ(text.getBoundingBox(), (Rect{-60, 0, 60, 72}));
    text.setContentSize({60, 48});
    EXPECT_TRUE(text.overflows());

    text.setOverflow(TextOverflow::Ellipsis);
    // Two lines of three places hold six: five characters and the ellipsis.
    EXPECT_EQ(visibleText(text), "云路漫漫其…");
    EXPECT_FALSE(text.overflows());
    text.setOverflow(TextOverflow::Shrink);
    EXPECT_EQ(text.getLineCount(), 2);
    EXPECT_FALSE(text.overflows());
    // Without a height to fill, shrinking aims at a single line: 140 into 70 halves the font, and
    // the line's height falls from 24 to 12. The clone must still hold the full string, as neither
    // overflow mode may cut the text itself.
    text.setTextAreaSize({70, 0});
    EXPECT_EQ(text.getTextSize(), (Size{70, 12}));
    EXPECT_EQ(visibleText(*text.clone()), "云路漫漫其修远");
}

TEST_F(TextTest, TextCutOffByAnAncestorOrTheScreenIsNoticed) {
    director().setFrameSize({640, 1136});  // its figures are the phone's
    auto& window = show<Node>({100, 100});
    window.setContentSize({100, 40});
    window.setClippingEnabled(true);
    auto& label = window.emplace<Label>("云路漫漫", 20);
    label.alignCenter();
    // Four characters take 80 of the window's 100; the seven set next take 140 and are cut.
    EXPECT_FALSE(isTextClipped(label));
    label.setString("云路漫漫其修远");
    EXPECT_TRUE(isTextClipped(label));
    // This label has no clipping ancestor: it runs from 620 to 660, past the screen's edge at 640.
    EXPECT_TRUE(isTextClipped(show<Label>({620, 0}, "云路", 20)));
}

TEST_F(TextTest, TextThatAnActionCarriesThroughItsWindowIsNotCutOff) {
    auto& window = show<Node>({100, 100});
    window.setContentSize({100, 40});
    window.setClippingEnabled(true);
    auto& line = window.emplace<Node>();
    auto& label = line.emplace<Label>("云路漫漫其修远", 20);
    // Neither action carries the label through the window: the fade moves nothing, and the window
    // takes its clipping box along with the label. The label therefore still counts as clipped.
    line.runAction(act::fadeOut(5));
    window.runAction(act::moveBy(5, {10, 0}));
    EXPECT_TRUE(isTextClipped(label));

    // A notice waits, slides by, and comes back to wait again.
    line.runAction(act::repeatForever(act::sequence({act::delay(1), act::moveBy(2, {-200, 0}), act::place({0, 0})})));
    EXPECT_FALSE(isTextClipped(label));
    // Stops the sliding notice, so that the next check rests on the label's own action and not on
    // its parent's.
    line.stopAllActions();
    label.runSeq({act::moveBy(1, {-200, 0}), act::removeSelf()});
    EXPECT_FALSE(isTextClipped(label));
}

TEST_F(TextTest, InkLiesInTheMeasuredBoxAndStaysSharpUnderScale) {
    auto& plain = show<Label>({100, 100}, "国国Ag", 40, kRed);
    // Font size 10 at scale 4 covers the same area as size 40, so its ink must come within 5% of
    // the plain label's. A glyph painted at size 10 and stretched would blur, and fewer pixels
    // would be pure red.
    show<Label>({100, 300}, "国国Ag", 10, kRed).setScale(4);
    show<Label>({100, 500}, "国", TextStyle{.size = 40, .color = kRed, .outlineSize = 3, .outlineColor = kBlue});
    show<Label>({100, 700}, "\xFF", 40, kRed);
    const Screenshot shot;

    const int ink = shot.count({0, 50, 640, 150}, kRed);
    EXPECT_GT(ink, 400);
    // The band counted before is wider and higher than the box. Equal counts mean that no ink of
    // this label lies outside its measured box.
    EXPECT_EQ(shot.count(plain.getBoundingBox(), kRed), ink);
    EXPECT_NEAR(shot.count({0, 250, 640, 150}, kRed), ink, ink * 0.05);
    EXPECT_GT(shot.count({0, 450, 640, 150}, kBlue), 300);
    EXPECT_GT(shot.count({0, 650, 640, 150}, kRed, 100), 40);
    // The four labels differ in size, scale and outline, and must still go to the screen in one
    // batch.
    EXPECT_LE(renderer().getStats().drawCalls, 1);
}

TEST_F(TextTest, AKeptTextFollowsEveryChangeOfItsTextLooksAndPlace) {
    auto& label = show<Label>({100, 100}, "国", 40, kRed);
    // Two characters of 40 from x 100 end at 180, and 300 further on they end at 480, so the text
    // lies wholly in one half at a time. Ink left in the other half would be a stale copy of it.
    const Rect left{0, 50, 300, 150}, right{300, 50, 340, 150};
    const int ink = Screenshot().count(left, kRed);
    EXPECT_GT(ink, 100);
    // The second frame changes nothing, so drawing the kept text again must give the very same
    // count.
    EXPECT_EQ(Screenshot().count(left, kRed), ink);

    label.setString("国国");
    EXPECT_NEAR(Screenshot().count(left, kRed), 2 * ink, ink * 0.1);
    label.setPositionX(label.getPositionX() + 300);
    const Screenshot moved;
    EXPECT_EQ(moved.count(left, kRed), 0);
    EXPECT_NEAR(moved.count(right, kRed), 2 * ink, ink * 0.1);
    label.setTextColor(kBlue);
    const Screenshot recoloured;
    EXPECT_EQ(recoloured.count(right, kRed), 0);
    EXPECT_NEAR(recoloured.count(right, kBlue), 2 * ink, ink * 0.1);
    label.setTextColor(kRed);
    label.enableOutline(kBlue, 3);
    const Screenshot outlined;
    EXPECT_GT(outlined.count(right, kBlue), 100);
    label.enableUnderline();
    EXPECT_GT(Screenshot().count(right, kRed), outlined.count(right, kRed) + 20);
    label.removeFromParent();
    EXPECT_EQ(Screenshot().count(right, kRed), 0);
}

// A text at rest puts the triangles of its last frame in the batch again: after every change around it, in the frame
// that follows and in the two after, it must show just what a copy made then shows. A text whose scale changed draws
// coarser for one frame, which a copy does not, so there the first frame is left out.
TEST_F(TextTest, AKeptTextDrawsWhatANewOneWouldThroughEveryChangeAroundIt) {
    Node& holder = stage().emplace<Node>();
    holder.setContentSize({640, 400});
    Node& elsewhere = stage().emplace<Node>();
    elsewhere.setPosition(37.5, 211);
    auto& label = holder.emplace<Label>("国人之家", 40, kRed);
    label.setPosition(300, 200);
    label.enableOutline(kBlue, 2);
    // Counts the pixels by which the kept frames differ from one drawn with a fresh clone. The
    // label is hidden before it is cloned, so the two never show together, and the clone is shown
    // explicitly. Afterwards the clone goes and the label returns, ready for the next change.
    const auto differing = [&](bool rescaled) {
        std::vector<Image> kept;
        for (int frame = 0; frame < 3; ++frame) kept.push_back(Screenshot().image());
        if (rescaled) kept.erase(kept.begin());
        label.hide();
        Node& twin = label.getParent()->add(label.clone());
        twin.show();
        const Image fresh = Screenshot().image();
        twin.removeFromParent();
        label.show();
        size_t differ = 0;
        for (const Image& shown : kept) {
            for (size_t p = 0; p < fresh.pixels.size(); ++p) differ += shown.pixels[p] != fresh.pixels[p];
        }
        return differ;
    };
    struct Change {
        std::string_view name;
        std::function<void()> make;
        bool rescales = false;
    };
    // The changes add up, so their order matters: the text is clipped while its holder is moved,
    // faded, tinted, scaled and turned. Moving to the other parent counts as a rescale because the
    // holder's scale of 1.3 is left behind.
    const std::vector<Change> changes{
        {"nothing", [] {}},
        {"moved", [&] { holder.setPosition(13.5, -7.25); }},
        {"faded", [&] { holder.setOpacity(120); }},
        {"tinted",
         [&] {
             holder.setColor(Color{120, 255, 60});
         }},
        {"scaled", [&] { holder.setScale(1.3); }, true},
        {"turned", [&] { holder.setRotation(8); }, true},
        {"clipped",
         [&] {
             holder.setClippingEnabled(true);
             holder.setContentSize({380, 400});
         }},
        {"unclipped", [&] { holder.setClippingEnabled(false); }},
        {"moved to another parent", [&] { label.moveToParent(elsewhere); }, true},
        {"moved there", [&] { elsewhere.setPosition(60.25, 180); }},
        {"given other characters", [&] { label.setString("人国"); }},
        {"turned grey", [&] { label.setGray(true); }},
    };
    // Blank frames would all be equal and pass every comparison below, so the text must be seen
    // first.
    ASSERT_GT(Screenshot().count({0, 0, 640, 400}, kRed), 100);
    for (const Change& change : changes) {
        change.make();
        EXPECT_EQ(differing(change.rescales), 0u) << "once " << change.name;
    }
}

TEST_F(TextTest, ATextCentredOnAPointStaysCentredThereAsItGrows) {
    // Texts work out their size only when it is asked for, and the frame's walk asks before it places them.
    auto& label = stage().emplace<Label>("国", 40, kRed);
    auto& rich = stage().emplace<RichText>("国", TextStyle{.size = 40, .color = kBlue});
    label.align({0.5, 0.5}, {320, 300});
    rich.align({0.5, 0.5}, {320, 600});
    // Draws the short texts once, so that their sizes and places are already worked out when the
    // strings grow.
    Screenshot();
    label.setString("国国国");
    rich.setMarkup("国国国");
    const Screenshot grown;
    for (const auto& [color, y] : {std::pair{kRed, 300.0}, std::pair{kBlue, 600.0}}) {
        // Splits the band at the centre, x 320. Three characters of 40 run from 260 to 380 when
        // centred, with equal ink on both sides; had the old left edge of 300 been kept, 20 would
        // lie left and 100 right.
        const int left = grown.count({0, y - 50, 320, 100}, color), right = grown.count({320, y - 50, 320, 100}, color);
        EXPECT_GT(left, 300);
        EXPECT_NEAR(left, right, left * 0.1);
    }
}

TEST_F(TextTest, LetteringIsPaintedWithoutAScreen) {
    const Image image = rasteriseText("国", {.size = 30, .color = kRed, .outlineSize = 2, .outlineColor = kBlue}, 2);
    // 72 pixels are 36 units at scale 2: 30 for the character and 6 more, which leave room for the
    // outline of 2 on each side.
    EXPECT_EQ(image.width, 72);
    EXPECT_GT(std::ranges::count(image.pixels, kRed), 300);
    EXPECT_GT(std::ranges::count(image.pixels, kBlue), 300);
    EXPECT_EQ(image.at(0, 0).a, 0);
}

/// A text filled with a picture shows it through its characters, stretched over its lines, in place of the colour,
/// on the screen and painted without one; the outline keeps its colour, and an empty fill gives the colour back.
TEST_F(TextTest, APictureFillsTheCharactersAndTheOutlineKeepsItsColour) {
    constexpr Color kGreen{0, 255, 0}, kWhite{255, 255, 255};
    Image halves(8, 8, kRed);
    // Row 0 is the top of an image, so the upper half stays red and the lower turns blue. On the
    // stage y grows upwards, so the upper box below begins at the centre's y.
    for (int row = 4; row < 8; ++row) {
        for (int column = 0; column < 8; ++column) halves.at(column, row) = kBlue;
    }
    pictures().add("fill.png", Picture::fromImage(halves));
    const TextStyle style{
        .size = 60, .color = kWhite, .fillPicture = "fill.png", .outlineSize = 3, .outlineColor = kGreen};
    auto& label = show<Label>({100, 300}, "国国", style);
    const Rect box = label.getBoundingBox();
    const Rect upper{box.x, box.center().y, box.width, box.height / 2}, lower{box.x, box.y, box.width, box.height / 2};
    const Screenshot shot;
    EXPECT_GT(shot.count(upper, kRed), 300);
    EXPECT_EQ(shot.count(upper, kBlue), 0);
    EXPECT_GT(shot.count(lower, kBlue), 300);
    EXPECT_EQ(shot.count(lower, kRed), 0);
    EXPECT_GT(shot.count(box, kGreen), 300) << "the outline keeps its colour";
    EXPECT_EQ(shot.count(box, kWhite), 0) << "the fill stands in for the colour";

    const Image painted = rasteriseText("国国", style, 1);
    EXPECT_GT(std::ranges::count(painted.pixels, kRed), 300);
    EXPECT_GT(std::ranges::count(painted.pixels, kBlue), 300);
    EXPECT_EQ(std::ranges::count(painted.pixels, kWhite), 0);

    label.setFillPicture("");
    const Screenshot plain;
    EXPECT_GT(plain.count(box, kWhite), 600);
    EXPECT_EQ(plain.count(box, kRed) + plain.count(box, kBlue), 0);
}

TEST_F(TextTest, APictureFontFileMixesPicturesAndLettering) {
    pictures().add("one.png", Picture::fromImage(Image(14, 30, kBlue)));
    files().write("digits.fnt", R"({"size": 30, "glyphs": {"1": "one.png"}})");
    files().write("damaged.fnt", "{");
    auto& number = show<TextBMFont>({100, 100}, "11万", files().getWritablePath() + "digits.fnt");
    // Two pictures 14 wide and one lettered character of size 30 make 58. The height is that of a
    // line at size 30.
    EXPECT_EQ(number.getContentSize(), (Size{58, 36}));
    // The second digit covers x 114 to 128, and y 118 is the middle of the line, so this point
    // lies inside its picture.
    EXPECT_THAT(Screenshot().at(120, 118), IsColor(kBlue));

    // A file that cannot be parsed must still leave a text with some width, and its name in the
    // log.
    number.setFntFile(files().getWritablePath() + "damaged.fnt");
    EXPECT_GT(number.getContentWidth(), 0);
    EXPECT_TRUE(logged("damaged.fnt"));
}

TEST_F(TextTest, MalformedMarkupShowsAsText) {
    // What cannot be read as markup stays as written: an unknown tag, a tag whose quote never
    // closes, the unknown "&x". Tags left open end with the text, and closing the font also gets
    // past the bold still open inside it.
    const std::pair<const char*, const char*> cases[] = {
        {"<font color='#ff0000' size=30>甲<b>乙</font>丙", "甲乙丙"},
        {"<u>open to the end", "open to the end"},
        {"1<2 and 3>2", "1<2 and 3>2"},
        {"<font color='#f>甲</font>", "<font color='#f>甲</font>"},
        {"<script>&lt;&amp;&x<br/>", "<script><&&x\n"},
        {"<", "<"},
    };
    for (const auto& [markup, shown] : cases) EXPECT_EQ(visibleText(*make<RichText>(markup)), shown);
}

TEST_F(TextTest, RichTextFlowsRunsAndNodesAndEveryPieceOfALinkActs) {
    auto& rich = show<RichText>({100, 100}, "甲乙丙<a href='go'>丁戊己</a>", TextStyle{.size = 20});
    const auto icon = make<Widget>();
    icon->setContentSize({50, 40});
    rich.pushNode(icon);
    rich.setContentSize({80, 0});
    std::vector<std::string> followed;
    rich.onLink({this, [&](const std::string& href) { followed.push_back(href); }});

    // Four characters fit in 80, so the link breaks after 丁. 戊己 take 40 of the second line, and
    // the icon's 50 no longer fit beside them, so it gets a third line as high as itself.
    EXPECT_EQ(rich.getContentSize(), (Size{80, 24 + 24 + 40}));
    EXPECT_EQ(icon->getBoundingBox(), (Rect{0, 0, 50, 40}));
    // The box spans y 100 to 188, with the first line from 164 up and the second from 140. The
    // taps hit 甲, outside the link, then 丁 and 戊, its two pieces, so the link is followed twice.
    for (const Vec2 point : {Vec2{110, 176}, {170, 176}, {110, 152}}) tap(point);
    EXPECT_THAT(followed, ElementsAre("go", "go"));
    EXPECT_EQ(rich.clone()->getBoundingBox(), rich.getBoundingBox());
}

TEST_F(TextTest, ATextShowsMarkupWhereItsPlainTextWouldStand) {
    auto& text = show<Text>({300, 300}, "甲乙丙", 20);
    text.setAnchorPoint({1, 0.5});
    const Rect plain = text.getGlobalFixedBoundingBox();
    text.setRichText("甲<font color='#ff0000'>乙</font>丙");
    EXPECT_NEAR(text.getRichText()->getGlobalFixedBoundingBox().x, plain.x, 1e-6);
    EXPECT_EQ(visibleText(text), "甲乙丙");
    // A string without tags needs no child: the rich text goes, and the string becomes the text's
    // own.
    text.setRichText("丁");
    EXPECT_TRUE(text.getChildren().empty());
    EXPECT_EQ(text.getString(), "丁");
}

TEST_F(TextTest, AFieldEditsAtItsCaret) {
    auto& field = show<TextField>({100, 100}, "请输入");
    field.setMaxLength(6);
    std::string events;
    field.setEventCallBack({this, [&](TextFieldEvent event) { events += char('0' + int(event)); }});
    EXPECT_EQ(visibleText(field), "请输入");

    tap({110, 110});
    inputDispatcher().textInput("云路");
    press(Key::Left);
    // A composition shows at the caret but is not yet part of the string, so Backspace must not
    // delete 云 meanwhile.
    inputDispatcher().composition("zhi");
    press(Key::Backspace);
    EXPECT_EQ(visibleText(field), "云zhi路");
    EXPECT_EQ(field.getString(), "云路");
    inputDispatcher().textInput("之");
    // Shift and Home select from the caret back to the start, so the cut takes 云之 and leaves 路.
    press(Key::Home, true);
    shortcut('x');
    press(Key::End);
    // Each paste adds two characters to 路. The third finds room for one of them under the limit of
    // 6, and the fourth adds nothing and sends no event.
    for (int i = 0; i < 4; ++i) shortcut('v');
    EXPECT_EQ(field.getString(), "路云之云之云");

    // The tap sets the caret after the first character, so Delete takes the 云 that follows it.
    tap({123, 110});
    press(Key::Delete);
    EXPECT_EQ(field.getString(), "路之云之云");
    tap({500, 500});
    inputDispatcher().textInput("x");
    // Read in order: 0 for the tap that focuses, 2 for each of two inputs, 3 for the cut, 2 for
    // each of three pastes, 3 for Delete and 1 for the tap outside. The last input reaches no
    // field and leaves no digit.
    EXPECT_EQ(events, "022322231");
}

TEST_F(TextTest, APasswordIsNeitherShownNorCopiedAndALongTextScrolls) {
    auto& field = show<TextField>({100, 100});
    field.setPasswordEnabled(true);
    field.attachWithIME();
    inputDispatcher().textInput("pw\n");
    shortcut('a');
    shortcut('c');
    EXPECT_EQ(visibleText(field), "●●●");
    EXPECT_EQ(inputDispatcher().getClipboardText(), "");

    // The earlier select-all still holds, so this replaces the password. However long the text,
    // the caret must stay at the field's right edge.
    inputDispatcher().textInput(std::string(60, 'x'));
    EXPECT_NEAR(field.getCaretRect().right(), 300, 0.01);
    field.removeFromParent();
    // A field that leaves the stage while focused must give up the input, or later typing would go
    // to a node that is gone.
    EXPECT_EQ(inputDispatcher().getTextInputClient(), nullptr);
}

TEST_F(TextTest, AFieldAtRestCutsNothingItWasMadeToHold) {
    // A box of 28 with 8 on each side, at font size 20: two digits fit, three do not.
    struct Case {
        std::string_view placeholder, text;
        int maxLength;
        bool multiline, cut;
    };
    const Case cases[] = {
        {"", "194", 3, false, true},    {"", "19", 3, false, false},
        {"1-400", "", 3, false, true},  {"", "1940", 0, false, false},  // of no set length: it scrolls
        {"", "1940", 40, false, false},                                 // a message of up to 40 scrolls too
        {"", "194", 3, true, false},                                    // it wraps
    };
    for (const Case& c : cases) {
        auto& field = show<TextField>({100, 100}, c.placeholder, 20);
        // The width of 44 less 8 on each side gives the 28 that the cases count on.
        field.setContentSize({44, 40});
        field.setPadding({0, 8, 0, 8});
        field.setMaxLength(c.maxLength);
        field.setMultiline(c.multiline);
        field.setString(c.text);
        EXPECT_EQ(field.overflows(), c.cut) << c.placeholder << c.text;
        field.attachWithIME();
        EXPECT_FALSE(field.overflows()) << "typing into it scrolls";
        field.removeFromParent();
    }
}

TEST_F(TextTest, Specimen) {
    director().setFrameSize({640, 1136});  // a sheet laid out on the phone's coordinates
    show<LayerColor>({}, kPaper).setContentSize(director().getVisibleSize());
    const Color gold = Color::rgb(0xF7E2A4), umber = Color::rgb(0x4A2C14);
    const TextStyle styles[] = {
        {.size = 18, .color = kInk},
        {.size = 22, .color = kInk},
        {.size = 22, .color = kInk, .bold = true, .underline = true},
        {.size = 26, .outlineSize = 2, .outlineColor = kInk},
        {.size = 26, .color = kInk, .shadowOffset = {2, -2}, .shadowColor = {0, 0, 0, 60}, .letterSpacing = 4},
        {.size = 26, .glowColor = Color::rgb(0x2F8A7C)},
        {.size = 36, .color = gold, .bottomColor = Color::rgb(0xD3A446), .outlineSize = 3, .outlineColor = umber},
    };
    double y = 1130;
    // The step is taken before each label is placed, so the first stands at 1074 and the seventh
    // at 738, above the texts that follow.
    for (const TextStyle& style : styles) show<Label>({20, y -= 56}, "云路漫漫，战力+12,345 Cloudroad", style);

    for (const TextOverflow overflow : {TextOverflow::Wrap, TextOverflow::Shrink, TextOverflow::Ellipsis}) {
        auto& text =
            show<Text>({20.0 + 205 * int(overflow), 560}, "通关「碧游宫」第10层，可得VIP3礼包（限一次）。", 22, kInk);
        // Each mode has a column 205 from the next, 190 of it text. Wrapping gets an open height,
        // while the other two must make the same text fit into 56.
        text.setTextBox({.area = {190, overflow == TextOverflow::Wrap ? 0.0 : 56.0}, .overflow = overflow});
        EXPECT_FALSE(text.overflows());
    }
    show<RichText>({20, 420},
                   "消耗<font color='#b23a2c' size='30'>500</font>仙玉，即可<outline color='#2f8a7c' size='2'><font "
                   "color='#ffffff'>立即完成</font></outline>修炼。详情请见<a href='help'>修炼说明</a>。",
                   TextStyle{.color = kInk})
        .setContentSize({400, 0});
    auto& field = show<TextField>({20, 340});
    field.setTextColor(kInk);
    field.attachWithIME();
    field.insertText("道友请");
    // The composition is left open, so the picture shows it beside the text already entered.
    inputDispatcher().composition("liu bu");
    saveShot("text-specimen");
}

}  // namespace

/*
 * Checks the helpers that colour, fill, size, dim, cover and clip widgets, along with number
 * rolling, the keyboard's lift and screen captures. The tests call a helper on a small node tree
 * and read the nodes back, after step or wait where the effect needs frames to pass. KeyboardPhone
 * plays the phone's native side and supplies the keyboard height that moves the scene. The
 * spotlight and the stencil are judged by screenshot pixels, since node properties would not prove
 * what is drawn.
 */
#include "ui/common/text_ext.h"

#include "engine/input/InputDispatcher.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/Files.h"
#include "engine/platform/NativeBridge.h"
#include "engine/platform/Platform.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Pictures.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/RichText.h"
#include "support/GameTest.h"
#include "support/Screenshots.h"
#include "types/Palette.h"
#include "ui/common/Actor.h"
#include "ui/common/uiext.h"

namespace {

using testing::ElementsAre;

class TextExtTest : public GameTest {};
class UiExtTest : public GameTest {};

/// A phone that only has a keyboard.
struct KeyboardPhone : NativeSide {
    // Every native call gets the height as its answer, whatever its name, so a test opens or
    // closes the keyboard by changing that one field.
    std::optional<Value> call(std::string_view, std::string_view, const Value&) override { return Value(height); }
    bool exePatchFile(int, const std::string&, const std::string&, const std::string&) override { return false; }
    Ref<WebView> createWebView() override { return {}; }
    Ref<VideoPlayer> createVideoPlayer() override { return {}; }
    int height = 500;
};

TEST_F(TextExtTest, TheLayoutsSchemeWinsOverTheCallers) {
    const Ref<Node> root =
        layoutLoader().loadText(R"(<Node><Text name="plain"/><Text name="second" ext="C2"/></Node>)");
    const auto shown = [&](const char* name, Color color, ColorScheme scheme) {
        changeColor(root->at<Text>(name), color, scheme);
        return root->at<Text>(name).getTextColor();
    };
    EXPECT_EQ(shown("plain", palette::WHITE, ColorScheme::C1), palette::WHITE);
    // C2 turns white into {50, 52, 73}. The label named second gets this even when the caller
    // passes C1, because its layout says C2. A colour such as {1, 2, 3} passes through C2
    // unchanged.
    EXPECT_EQ(shown("plain", palette::WHITE, ColorScheme::C2), (Color{50, 52, 73}));
    EXPECT_EQ(shown("second", palette::WHITE, ColorScheme::C1), (Color{50, 52, 73}));
    EXPECT_EQ(shown("second", {1, 2, 3}, ColorScheme::C2), (Color{1, 2, 3}));
}

TEST_F(TextExtTest, ColourCodesBecomeElements) {
    const auto label = make<Text>("", 20, palette::BLACK);
    // Brackets mark red and angle brackets an emoji. A coloured run yields one element per
    // character, so bc gives (b)(c), and a lone # ends the colour. A # that starts no code stays
    // in the text, as in No#1.
    const std::pair<const char*, const char*> cases[] = {
        {"a#Rbc#d", "a(b)(c)d"}, {"#001x", "<001>x"}, {"a#R开", "a(开)"}, {"No#1", "No#1"}, {"#", "#"}};
    for (const auto& [content, expected] : cases) {
        std::string spelt;
        for (const RichTextElement& e : parseTable(*label, content)) {
            spelt += formatText(e.type == E_CONTENT_TYPE::EMOJI ? "<%s>"
                                : e.color == palette::RED       ? "(%s)"
                                                                : "%s",
                                e.content);
        }
        EXPECT_EQ(spelt, expected);
    }
}

TEST_F(TextExtTest, ALabelChangesBetweenPlainAndRichWithoutDrifting) {
    auto& label = stage().emplace<Text>("", 20);
    label.setContentSize({130, 30});
    // The second round starts from the shrunken 20 by 30 label. It only reaches 130 by 60 again if
    // the width set at first is remembered rather than read from the current size.
    for (int round = 0; round < 2; ++round) {
        changeString(label, "产量提升#G两成#以上");
        EXPECT_TRUE(label.isRich());
        EXPECT_EQ(visibleText(label), "产量提升两成以上");
        // Eight characters of 20 need 160, more than the width of 130, so the text takes two lines
        // of 30.
        EXPECT_EQ(label.getContentSize(), (Size{130, 60}));
        changeString(label, "#R短#");
        EXPECT_EQ(label.getContentSize(), (Size{20, 30}));
    }
    // With oneLine the text is cut to fit instead of wrapped. Rich text ends in three dots, plain
    // text in ……, and a string without codes makes the label plain again.
    changeString(label, "产量提升#G两成#以上", {.oneLine = true});
    EXPECT_EQ(visibleText(label), "产量提...");
    changeString(label, "一二三四五六七八九十百", {.oneLine = true});
    EXPECT_EQ(visibleText(label), "一二三四五……");
    EXPECT_FALSE(label.isRich());
}

TEST_F(TextExtTest, ThePhonesKeyboardLiftsTheSceneUntilItCloses) {
    director().setFrameSize({640, 1136});  // its figures are the phone's
    KeyboardPhone phone;
    platform().setTarget(Platform::Target::Android);
    nativeBridge().setNativeSide(&phone);
    Scene& scene = *director().getRunningScene();
    auto& field = onEvent(scene.emplace<TextField>());
    field.setContentSize({200, 40});
    field.align({0, 0}, {100, 100});
    const size_t children = scene.getChildren().size();

    // The keyboard closes in two ways: by a touch away from the field, or by the system, seen as a
    // height of 0. Both must detach the field, bring the scene back to 0 and remove the one node
    // that was added meanwhile.
    for (const bool bySystem : {false, true}) {
        phone.height = 500;
        field.attachWithIME();
        wait(1);
        EXPECT_NEAR(scene.getPositionY(), 420, 1e-6);
        EXPECT_EQ(scene.getChildren().size(), children + 1);
        if (bySystem) {
            phone.height = 0;
        } else {
            inputDispatcher().touchBegan(0, {300, 900});
            inputDispatcher().touchEnded(0, {300, 900});
        }
        wait(0.5);
        EXPECT_FALSE(field.isAttached());
        EXPECT_NEAR(scene.getPositionY(), 0, 1e-6);
        EXPECT_EQ(scene.getChildren().size(), children);
    }
}

TEST_F(UiExtTest, ARollingNumberNeverPassesItsTarget) {
    auto& label = stage().emplace<Text>("0");
    // Collects each distinct text over 70 frames. Frames that change nothing are left out, so the
    // result shows the steps and not their timing.
    const auto roll = [&](int64_t target) {
        scrollToNum(label, target);
        std::string seen = label.getString();
        for (int frame = 0; frame < 70; ++frame) {
            const std::string before = label.getString();
            step();
            if (label.getString() != before) seen += " " + label.getString();
        }
        return seen;
    };
    EXPECT_EQ(roll(3), "0 1 2 3");
    // The step grows with the distance: 0 to 3 goes by ones, 3 to 98 by tens. The last step is cut
    // from 10 to 5 so that 98 is not passed.
    EXPECT_EQ(roll(98), "3 13 23 33 43 53 63 73 83 93 98");
    EXPECT_EQ(roll(96), "98 96");
}

TEST_F(UiExtTest, BoxesFitTheirContent) {
    auto& board = stage().emplace<Widget>();
    auto& label = board.emplace<Text>(std::string(60, 'i'), 20);
    label.setContentSize({500, 20});
    txtAdapteSize(label, 412, 20);
    EXPECT_EQ(label.getBoundingBox(), (Rect{20, 20, 412, 60}));
    // The board grows around the label by the margin of 20 on both sides: 412 + 40 = 452 wide and
    // 60 + 40 = 100 high.
    EXPECT_EQ(board.getContentSize(), (Size{452, 100}));

    pictures().add("wide.png", Picture::fromImage(Image(200, 100)));
    pictures().add("tall.png", Picture::fromImage(Image(100, 200)));
    auto& icon = board.emplace<ImageView>();
    icon.setContentSize({100, 100});
    fitIconSize(icon, "wide.png");
    // The default fit keeps the whole picture inside the box, so 200 by 100 is halved. Fill keeps
    // the proportions too but lets the height run past the box.
    EXPECT_EQ(icon.getContentSize(), (Size{100, 50}));
    fitIconSize(icon, "tall.png", IconFit::Fill);
    EXPECT_EQ(icon.getContentSize(), (Size{100, 200}));
    EXPECT_EQ(createRichText("甲乙.24.#ff0000|ab")->getContentSize(), (Size{68, 20}));
}

TEST_F(UiExtTest, DimmingReachesNestedActors) {
    auto& card = stage().emplace<Widget>();
    // The actor sits below a plain Node, not directly in the card, so the dimming has to go down
    // through all levels to reach it.
    auto& actor = card.emplace<Node>().emplace<Actor>("uieffect/emoji/001/skeleton");
    setWidgetIsDark(card, true);
    wait(0.1);
    EXPECT_EQ(card.getColor(), (Color{102, 102, 102}));
    EXPECT_EQ(actor.getGrayNum(), 0.6);
    setWidgetIsDark(card, false, true);
    EXPECT_EQ(card.getColor(), Color());
    EXPECT_EQ(actor.getGrayNum(), 1);
}

TEST_F(UiExtTest, TheSpotlightAndTheStencilShowInThePixels) {
    pictures().add("red.png", Picture::fromImage(Image(100, 100, {255, 0, 0})));
    pictures().add("hole.png", Picture::fromImage(Image(40, 40, {255, 255, 255})));
    // The white backdrop makes both effects visible: it turns to 80 outside the spotlight and
    // shows through where the stencil cuts the image away.
    stage().emplace<LayerColor>(Color()).setContentSize(director().getVisibleSize());
    auto& panel = stage().emplace<Node>();
    panel.setPosition(200, 300);
    auto& image = panel.emplace<ImageView>("red.png");
    image.setName("imgCard");

    addHollowCover(image);
    const Screenshot covered;
    EXPECT_THAT(covered.at(240, 340), IsColor({255, 0, 0}));
    EXPECT_THAT(covered.at(400, 400), IsColor({80, 80, 80}));
    removeHollowCover();

    clipNode(image, panel, "hole.png");
    // After clipping, the name imgCard leads to a wrapper and the image is its clipChild. Code
    // that looks up imgCard no longer gets the image itself.
    EXPECT_EQ(panel.seekObjectByPath("imgCard/clipChild"), &image);
    const Screenshot clipped;
    EXPECT_THAT(clipped.at(210, 310), IsColor({255, 0, 0}));
    EXPECT_THAT(clipped.at(240, 340), IsColor({255, 255, 255}));
}

TEST_F(UiExtTest, ACaptureReportsItsFailure) {
    std::vector<bool> written;
    const auto hear = [&](const std::optional<std::string>& path) {
        // A path must be reported exactly when the file exists, and no path when writing failed.
        written.push_back(path && files().isRealFile(*path));
        EXPECT_EQ(bool(path), written.back());
    };
    files().write("blocked", "a file where a folder should be");
    captureScreenSnapshootToFile({this, hear}, files().getWritablePath() + "shot.png");
    // A plain file named blocked stands where the folder would have to be, so this capture cannot
    // be written.
    captureScreenSnapshootToFile({this, hear}, files().getWritablePath() + "blocked/shot.png");
    step();
    EXPECT_THAT(written, ElementsAre(true, false));
}

}  // namespace

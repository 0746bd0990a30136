#include "engine/render/ClippingNode.h"
#include "engine/render/Damage.h"
#include "engine/render/DrawNode.h"
#include "engine/render/GlContext.h"
#include "engine/render/LayerColor.h"
#include "engine/render/ProgramState.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "support/EngineTest.h"
#include "support/Screenshots.h"

namespace {

/// How many pixels of two pictures differ: all of them where their sizes differ.
size_t pixelsThatDiffer(const Image& a, const Image& b) {
    if (a.pixels.size() != b.pixels.size()) return std::max(a.pixels.size(), b.pixels.size());
    size_t differ = 0;
    for (size_t p = 0; p < a.pixels.size(); ++p) differ += a.pixels[p] != b.pixels[p];
    return differ;
}

/// The most that a channel of a pixel of one picture differs from the same of the other.
int largestDifference(const Image& a, const Image& b) {
    int largest = 0;
    for (size_t p = 0; p < std::min(a.pixels.size(), b.pixels.size()); ++p) {
        const Color x = a.pixels[p], y = b.pixels[p];
        largest =
            std::max({largest, std::abs(x.r - y.r), std::abs(x.g - y.g), std::abs(x.b - y.b), std::abs(x.a - y.a)});
    }
    return largest;
}

/// A translucent backdrop of 200 × 200 whose pixels all differ from their neighbours.
Image patternedBackdrop() {
    Image backdrop(200, 200);
    for (int i = 0; i < 200 * 200; ++i)
        backdrop.pixels[size_t(i)] = {uint8_t(i % 200), uint8_t(i / 200), uint8_t(i % 200 ^ i / 200), 200};
    return backdrop;
}

/// Draws the next frame whole into `target` and gives the draw calls it handed to GL.
std::vector<DrawnCall> drawWhole(Texture& target) {
    std::vector<DrawnCall> calls;
    renderer().logDrawCalls(&calls);
    renderer().invalidate();
    renderer().drawFrameInto(target);
    renderer().logDrawCalls(nullptr);
    return calls;
}

/// The pixels of `calls` drawn from anything but a texture of `target`'s size: not copied from a layer or canvas.
double pixelsNotCopied(const std::vector<DrawnCall>& calls, const Texture& target) {
    double drawn = 0;
    for (const DrawnCall& call : calls) drawn += call.texture->getWidth() != target.getWidth() ? call.pixels : 0;
    return drawn;
}

/// Draws the last frame again whole, without a layer (a frame drawn into another target between drops it), and gives
/// how many of its pixels differ from what `target` holds.
size_t pixelsThatDifferWithoutTheLayer(Texture& target, Texture& elsewhere) {
    const Image layered = target.read();
    renderer().drawFrameInto(elsewhere);
    renderer().drawFrameInto(target);
    EXPECT_FALSE(renderer().getStats().fromLayer);
    return pixelsThatDiffer(target.read(), layered);
}

constexpr Color kBlack{0, 0, 0}, kWhite, kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kGray{128, 128, 128};

Ref<Picture> plain(Color color, int side = 20) {
    return Picture::fromImage(Image(side, side, color));
}

/// 20 × 20: red and green above, blue and white below.
Ref<Picture> quarters() {
    Image image(20, 20);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) image.at(x, y) = y < 10 ? (x < 10 ? kRed : kGreen) : (x < 10 ? kBlue : kWhite);
    }
    return Picture::fromImage(image);
}

class Drawing : public EngineTest {
protected:
    Drawing() {
        director().setDesignSize({200, 200});
        director().setFrameSize({200, 200});
    }

    template <class T>
    T& put(Node& parent, const Ref<T>& node, Rect box) {
        node->align({0, 0}, box.origin());
        node->setContentSize(box.size());
        return parent.add(node);
    }
    Sprite& sprite(const Ref<Picture>& picture, Rect box) { return put(stage(), make<Sprite>(picture), box); }
    LayerColor& fill(Node& parent, Color color, Rect box = kAll) { return put(parent, make<LayerColor>(color), box); }
    /// A green fill of `box` that shows only through a square of side `shown` at its corner.
    ClippingNode& maskedFill(Rect box, double shown) {
        auto& clip = put(stage(), make<ClippingNode>(), box);
        const Ref<DrawNode> stencil = make<DrawNode>();
        stencil->drawSolidRect({0, 0, shown, shown}, kWhite);
        clip.setStencil(stencil);
        fill(clip, kGreen, {0, 0, box.width, box.height});
        return clip;
    }

    static constexpr Rect kAll{0, 0, 200, 200};
};

TEST_F(Drawing, PicturesStandUprightAndFlipAndShareRegions) {
    sprite(quarters(), {0, 0, 20, 20});
    sprite(quarters(), {20, 0, 20, 20}).setFlippedX(true);
    sprite(quarters(), {40, 0, 20, 20}).setFlippedY(true);
    sprite(quarters()->region({10, 10, 10, 10}), {60, 0, 10, 10});
    const Screenshot shot;
    EXPECT_EQ(shot.count({0, 10, 10, 10}, kRed), 100);
    EXPECT_EQ(shot.count({20, 10, 10, 10}, kGreen), 100);
    EXPECT_EQ(shot.count({40, 10, 10, 10}, kBlue), 100);
    EXPECT_EQ(shot.count({60, 0, 10, 10}, kGreen), 100);
}

TEST_F(Drawing, ChildrenDrawInZOrderAndInheritTintOpacityAndGray) {
    Sprite& parent = sprite(plain(kWhite), {0, 0, 20, 20});
    parent.setColor({255, 255, 0});
    parent.setOpacity(128);
    put(parent, make<Sprite>(plain({0, 255, 255})), {20, 0, 20, 20});
    LayerColor& layer = fill(parent, {0, 0, 0, 0}, {40, 0, 20, 20});
    fill(layer, kWhite, {0, 0, 20, 20});
    Sprite& cover = sprite(plain(kRed), {0, 50, 20, 20});
    fill(cover, kGreen, {10, 0, 20, 20}).setLocalZOrder(-1);
    cover.setGray(true);
    const Screenshot shot;
    EXPECT_THAT(shot.at(30, 10), IsColor({0, 128, 0}));
    EXPECT_THAT(shot.at(50, 10), IsColor({128, 128, 0}));
    EXPECT_THAT(shot.at(15, 60), IsColor({76, 76, 76}));
    EXPECT_THAT(shot.at(25, 60), IsColor({150, 150, 150}));
}

TEST_F(Drawing, BlendModes) {
    const std::pair<BlendMode, Color> cases[] = {{BlendMode::Normal, {192, 64, 64}},
                                                 {BlendMode::Additive, {255, 128, 128}},
                                                 {BlendMode::Multiply, {128, 64, 64}},
                                                 {BlendMode::Screen, {192, 128, 128}}};
    fill(stage(), kGray);
    Sprite& top = sprite(plain(kRed.withAlpha(128)), kAll);
    for (const auto& [mode, expected] : cases) {
        top.setBlendMode(mode);
        EXPECT_THAT(Screenshot().at(5, 5), IsColor(expected)) << int(mode);
    }
}

TEST_F(Drawing, EffectsAndSeveralTexturesShareOneDrawCall) {
    struct Styled : Node {
        DrawState style;
        void draw(Renderer& renderer, const DrawState& state) override {
            style.transform = state.transform;
            renderer.fillRect({0, 0, 20, 20}, kRed, style);
        }
    };
    sprite(plain(kBlue, 500), kAll);
    sprite(plain(kGreen, 500), {180, 180, 20, 20});
    sprite(plain(kGray), {0, 0, 20, 20}).setBrightness(0.2);
    sprite(plain(kRed), {20, 0, 20, 20}).setBlendMode(BlendMode::Additive);
    put(stage(), make<Styled>(), {40, 0, 20, 20}).style.hue = 120;
    put(stage(), make<Styled>(), {60, 0, 20, 20}).style.flash = 0.5;
    renderer().rehearseFrame();
    EXPECT_EQ(renderer().getStats().drawCalls, 1);

    const Screenshot shot;
    EXPECT_EQ(renderer().getStats().drawCalls, 1);
    EXPECT_THAT(shot.at(10, 10), IsColor({204, 204, 204}));
    EXPECT_THAT(shot.at(30, 10), IsColor({255, 0, 255}));
    EXPECT_THAT(shot.at(50, 10), IsColor(kGreen));
    EXPECT_THAT(shot.at(70, 10), IsColor({255, 128, 128}));
    EXPECT_THAT(shot.at(100, 100), IsColor(kBlue));
    EXPECT_THAT(shot.at(190, 190), IsColor(kGreen));
}

TEST_F(Drawing, ABatchOfSeveralTexturesGivesTheSamePixelsDrawnTextureByTexture) {
    // Five textures of their own, whose pictures overlap in turns, tinted, translucent, grey, brightened and added.
    std::vector<Ref<Picture>> pictures;
    for (int t = 0; t < 5; ++t) {
        Image image(16, 16);
        for (int i = 0; i < 16 * 16; ++i)
            image.pixels[size_t(i)] = {uint8_t(50 * t + i % 16 * 8), uint8_t(i / 16 * 16), uint8_t(255 - 40 * t),
                                       uint8_t(120 + 30 * t)};
        const Ref<Texture> texture = make<Texture>(16, 16);
        texture->upload(image, 0, 0, 0);
        pictures.push_back(Picture::fromTexture({16, 16}, texture));
    }
    for (int i = 0; i < 60; ++i) {
        Sprite& drawn = sprite(pictures[size_t(i * 3 % 5)], {double(i % 10 * 17), double(i / 10 * 29), 30, 30});
        drawn.setColor({255, uint8_t(255 - i * 3), uint8_t(128 + i)});
        drawn.setOpacity(uint8_t(255 - i * 2));
        if (i % 7 == 0) drawn.setGray(true);
        if (i % 11 == 0) drawn.setBlendMode(BlendMode::Additive);
        if (i % 13 == 0) drawn.setBrightness(0.3);
    }
    renderer().rehearseFrame();
    const int calls = renderer().getStats().drawCalls;
    ASSERT_LT(calls, 20) << "the pictures did not share batches";

    const auto draw = [&](bool software) {
        glContext::assumeSoftware(software);
        Image image = renderer().captureScreen();
        EXPECT_EQ(renderer().getStats().drawCalls, calls);
        glContext::assumeSoftware({});
        return image;
    };
    const Image together = draw(false), apart = draw(true);
    ASSERT_EQ(together.pixels.size(), apart.pixels.size());
    EXPECT_EQ(pixelsThatDiffer(together, apart), 0u);
}

TEST_F(Drawing, ABatchThatRunsOutOfTexturesOrVerticesGoesOn) {
    for (int i = 0; i < 10; ++i) sprite(plain({uint8_t(20 * i), 0, 0}, 401), {0, 0, 401, 401}).setPositionX(10 * i);
    const Ref<Picture> dot = plain(kGreen, 1);
    for (int i = 0; i < 17'000; ++i) sprite(dot, {double(i % 200), double(100 + i / 200), 1, 1});
    const Screenshot shot;
    for (int i = 0; i < 10; ++i) EXPECT_THAT(shot.at(10 * i + 5, 5), IsColor({uint8_t(20 * i), 0, 0}));
    EXPECT_EQ(shot.count(kAll, kGreen), 17'000);
}

TEST_F(Drawing, FramesCountTheirPixelsAndSpareLargePicturesTheirMarginsAndMixedBatches) {
    fill(stage(), kBlue);
    fill(stage(), kGreen, {0, 0, 200, 100}).setOpacity(128);
    renderer().rehearseFrame();
    EXPECT_DOUBLE_EQ(renderer().getStats().overdraw(), 1.5);

    // A picture of the whole screen that shows a square in its middle only.
    Image framed(200, 200, Color{0, 0, 0, 0});
    for (int y = 80; y < 120; ++y) {
        for (int x = 80; x < 120; ++x) framed.at(x, y) = kRed;
    }
    sprite(Picture::fromImage(framed), kAll);
    const Screenshot shot;
    EXPECT_EQ(shot.count(kAll, kRed), 40 * 40);
    EXPECT_EQ(shot.count({0, 100, 200, 100}, kBlue), 200 * 100 - 40 * 20);
    EXPECT_LT(renderer().getStats().overdraw(), 1.5 + 0.1) << "the transparent margins were drawn";

    // Two large pictures of textures of their own do not share the program of several textures.
    stage().removeAllChildren();
    sprite(plain(kBlue, 500), kAll);
    sprite(plain(kGreen, 500), kAll).setOpacity(100);
    renderer().rehearseFrame();
    EXPECT_EQ(renderer().getStats().drawCalls, 2);

    // What an opaque picture over the whole screen hides is not drawn.
    stage().removeAllChildren();
    fill(stage(), kRed);
    sprite(plain(kGreen, 300), {0, 0, 100, 100});
    sprite(plain(kBlue, 300), kAll);
    fill(stage(), kWhite, {0, 0, 100, 100}).setOpacity(128);
    const Screenshot covered;
    EXPECT_THAT(covered.at(150, 150), IsColor(kBlue));
    EXPECT_THAT(covered.at(50, 50), IsColor({128, 128, 255}, 2));
    EXPECT_NEAR(renderer().getStats().overdraw(), 1.25, 0.01);

    // What an opaque panel hides is not drawn, though it shares a batch with what shows beside the panel.
    stage().removeAllChildren();
    fill(stage(), kRed);
    fill(stage(), kGreen, {20, 20, 40, 40});
    fill(stage(), kBlue, {150, 150, 100, 100});
    fill(stage(), kWhite, {10, 10, 160, 160});
    const Screenshot panel;
    EXPECT_THAT(panel.at(5, 5), IsColor(kRed));
    EXPECT_THAT(panel.at(100, 100), IsColor(kWhite));
    EXPECT_THAT(panel.at(180, 180), IsColor(kBlue));
    EXPECT_EQ(renderer().getStats().drawCalls, 1);
    EXPECT_NEAR(renderer().getStats().overdraw(), (40'000 + 50 * 50 + 160 * 160) / 40'000., 0.01);

    // A nine-sliced panel whose centre is opaque hides what lies under the centre, and not what its corners show.
    stage().removeAllChildren();
    Image rounded(16, 16, kWhite);
    for (int i = 0; i < 16 * 16; ++i) {
        if (std::min(i % 16, 15 - i % 16) + std::min(i / 16, 15 - i / 16) < 3)
            rounded.at(i % 16, i / 16) = {0, 0, 0, 0};
    }
    fill(stage(), kRed);
    fill(stage(), kGreen, {50, 50, 100, 100});
    fill(stage(), kBlue, {10, 10, 20, 20});
    sprite(Picture::fromImage(rounded, {4, 4, 4, 4}), {10, 10, 180, 180}).setScale9Enabled(true);
    const Screenshot sliced;
    EXPECT_THAT(sliced.at(100, 100), IsColor(kWhite));
    EXPECT_THAT(sliced.at(10.5, 10.5), IsColor(kBlue));
    EXPECT_NEAR(renderer().getStats().overdraw(), (40'000 + 400 + 180 * 180) / 40'000., 0.01);

    // Two shades of one colour over the whole screen shade once where nothing lies between them.
    stage().removeAllChildren();
    fill(stage(), kWhite);
    fill(stage(), {0, 0, 0, 153}, {-50, -50, 300, 300});
    fill(stage(), kRed, {50, 50, 100, 100});
    fill(stage(), {0, 0, 0, 153});
    const Screenshot shaded;
    EXPECT_THAT(shaded.at(10, 10), IsColor({41, 41, 41}, 2));
    EXPECT_THAT(shaded.at(100, 100), IsColor({102, 0, 0}, 2));
    EXPECT_NEAR(renderer().getStats().overdraw(), 1 + 0.25 + 0.25 + 1, 0.01);
}

TEST_F(Drawing, RepeatedAndTurnedOpaquePicturesHideWhatLiesWhollyUnderThem) {
    fill(stage(), kRed);
    sprite(plain(kBlue, 30), kAll).setTiled(true);
    const Screenshot repeated;
    EXPECT_THAT(repeated.at(100, 100), IsColor(kBlue));
    EXPECT_NEAR(renderer().getStats().overdraw(), 1, 0.01);

    // A turned box hides the square within it, and not the colour that shows beside it.
    stage().removeAllChildren();
    fill(stage(), kRed);
    fill(stage(), kGreen, {90, 90, 20, 20});
    Node& turned = stage().add(make<Node>());
    turned.setPosition(100, 100);
    turned.setRotation(30);
    put(turned, make<Sprite>(plain(kBlue, 30)), {-60, -60, 120, 120}).setTiled(true);
    const Screenshot slanted;
    EXPECT_THAT(slanted.at(100, 100), IsColor(kBlue));
    EXPECT_THAT(slanted.at(5, 5), IsColor(kRed));
    EXPECT_EQ(slanted.count({95, 95, 10, 10}, kGreen), 0);
    EXPECT_NEAR(renderer().getStats().overdraw(), (40'000 + 120 * 120) / 40'000., 0.01);
}

// Each scene is drawn once from pictures that know where they are transparent or opaque, and once from regions of
// them, which do not, so that nothing is left out; the two frames must agree in every pixel.
TEST_F(Drawing, WhatIsLeftOutForTransparentOrHiddenPixelsChangesNoPixel) {
    const Image backdrop = patternedBackdrop();
    // Two peaks over an opaque foot across the whole width, with soft edges.
    Image hills(200, 160, Color{0, 0, 0, 0});
    for (int x = 0; x < 200; ++x) {
        const int peak = std::max(0, 50 - std::min(std::abs(x - 35), std::abs(x - 165)) * 2);
        for (int y = 80 - peak; y < 160; ++y) {
            const bool edge = y < 80 - peak + 3;
            hills.at(x, y) = {uint8_t(x), 90, uint8_t(y), uint8_t(edge ? 120 : 255)};
        }
    }
    Image tile(30, 30);
    for (int i = 0; i < 30 * 30; ++i) tile.pixels[size_t(i)] = {uint8_t(i % 30 * 8), 40, uint8_t(i / 30 * 8)};
    const Ref<Picture> back = Picture::fromImage(backdrop), front = Picture::fromImage(hills);
    const Ref<Picture> tiles = Picture::fromImage(tile);
    const auto whole = [](const Ref<Picture>& picture) {
        return picture->region({0, 0, picture->getSize().width, picture->getSize().height});
    };

    struct Drawn {
        Image image;
        double pixels;
    };
    const auto draw = [&](bool knowing, bool turned) {
        stage().removeAllChildren();
        sprite(knowing ? back : whole(back), kAll);
        sprite(knowing ? front : whole(front), {0, 0, 200, 160});
        if (turned) {
            Node& holder = stage().add(make<Node>());
            holder.setPosition(100, 100);
            holder.setRotation(37);
            put(holder, make<Sprite>(knowing ? tiles : whole(tiles)), {-150, -150, 300, 300}).setTiled(true);
        }
        Image image = renderer().captureScreen();
        return Drawn{std::move(image), renderer().getStats().pixelsDrawn};
    };
    for (const bool turned : {false, true}) {
        SCOPED_TRACE(turned ? "under a turned opaque repeat" : "under opaque and transparent bands");
        const Drawn plain = draw(false, turned), trimmed = draw(true, turned);
        ASSERT_EQ(trimmed.image.pixels.size(), plain.image.pixels.size());
        EXPECT_EQ(pixelsThatDiffer(trimmed.image, plain.image), 0u);
        if (turned) {
            // All of the backdrop and the hills lie under the repeat, which covers the screen and more.
            EXPECT_NEAR(trimmed.pixels, 40'000, 400);
        } else {
            // The backdrop behind the opaque foot is left out, though it is one quad that shows above the foot.
            EXPECT_LT(trimmed.pixels, plain.pixels - 200 * 60);
        }
    }
}

TEST_F(Drawing, AStillBeginningOfTheFrameIsCopiedFromALayerThatGivesTheSamePixels) {
    // A translucent backdrop, a still picture and a moving one on its page, which share one batch, and a mask.
    const Image backdrop = patternedBackdrop();
    Sprite& back = sprite(Picture::fromImage(backdrop), kAll);
    sprite(quarters(), {30, 30, 50, 50}).setOpacity(150);
    Sprite& moving = sprite(plain({200, 40, 90, 140}), {0, 120, 40, 40});
    maskedFill({100, 0, 100, 100}, 60);

    // Each step moves the sprite; some change what lies under it, which the layer then no longer holds.
    struct Step {
        double x;
        std::optional<Color> backdropTint;
        bool fromLayer;
    };
    const std::vector<Step> steps{{0.5, {}, false}, {1.5, {}, false},  {3, {}, true},
                                  {7.25, {}, true}, {9, kGray, false}, {11, {}, false},
                                  {13, {}, true},   {20, {}, true},    {24, {}, true}};
    const auto take = [&](const Step& step) {
        moving.setPositionX(step.x);
        if (step.backdropTint) back.setColor(*step.backdropTint);
    };
    const Ref<Texture> target = make<Texture>(200, 200), elsewhere = make<Texture>(200, 200);
    std::vector<Image> layered;
    for (const Step& step : steps) {
        take(step);
        renderer().drawFrameInto(*target);
        EXPECT_EQ(renderer().getStats().fromLayer, step.fromLayer) << "at " << step.x;
        layered.push_back(target->read());
    }
    back.setColor(kWhite);
    for (size_t i = 0; i < steps.size(); ++i) {
        // A frame into another target comes between, so that nothing is copied from a layer.
        take(steps[i]);
        renderer().drawFrameInto(*elsewhere);
        renderer().drawFrameInto(*target);
        ASSERT_FALSE(renderer().getStats().fromLayer);
        const Image drawn = target->read();
        ASSERT_EQ(drawn.pixels.size(), layered[i].pixels.size());
        EXPECT_EQ(pixelsThatDiffer(drawn, layered[i]), 0u) << "at " << steps[i].x;
    }
}

TEST_F(Drawing, WhatStaysTheSameAboveAMovingPictureIsCopiedFromTheLayerToo) {
    // A translucent backdrop, a moving picture, and above it a still picture beside its way, one across its way and a
    // masked fill beside it.
    const Image backdrop = patternedBackdrop();
    sprite(Picture::fromImage(backdrop), kAll);
    Sprite& moving = sprite(plain({200, 40, 90, 140}), {0, 120, 40, 40});
    Sprite& beside = sprite(quarters(), {100, 20, 80, 80});
    beside.setOpacity(150);
    sprite(plain({40, 90, 200, 160}), {20, 110, 30, 60}).setOpacity(120);
    maskedFill({120, 120, 60, 60}, 30);

    // Each step moves the picture; one also tints the still one beside it, which the layer then no longer holds.
    struct Step {
        double x;
        bool tint, fromLayer;
    };
    const std::vector<Step> steps{{0.5, false, false}, {1.5, false, false}, {3, false, true},  {7.25, false, true},
                                  {9, true, true},     {11, false, true},   {13, false, true}, {20, false, true}};
    // What a steady frame hands to GL beside the layer's copy: the moving picture, the one across its way, and the
    // mask and its fill, but not the backdrop nor the picture beside the way.
    constexpr double kTarget = 200 * 200, kBeside = 80 * 80, kMoving = 40 * 40 + 30 * 60 + 30 * 30 + 60 * 60;
    const Ref<Texture> target = make<Texture>(200, 200), elsewhere = make<Texture>(200, 200);
    std::vector<Image> layered;
    for (const Step& step : steps) {
        moving.setPositionX(step.x);
        if (step.tint) beside.setColor(kGray);
        const std::vector<DrawnCall> calls = drawWhole(*target);
        EXPECT_EQ(renderer().getStats().fromLayer, step.fromLayer) << "at " << step.x;
        double handed = 0;
        for (const DrawnCall& call : calls) handed += call.target == target.get() ? call.pixels : 0;
        // Once tinted, the picture beside the way is drawn each frame again, under nothing that moves.
        if (step.fromLayer) EXPECT_LT(handed, kTarget + kMoving + (step.x >= 9 ? kBeside : 0) + 200) << "at " << step.x;
        layered.push_back(target->read());
    }
    beside.setColor(kWhite);
    for (size_t i = 0; i < steps.size(); ++i) {
        // A frame into another target comes between, so that nothing is copied from a layer.
        moving.setPositionX(steps[i].x);
        if (steps[i].tint) beside.setColor(kGray);
        renderer().drawFrameInto(*elsewhere);
        renderer().drawFrameInto(*target);
        ASSERT_FALSE(renderer().getStats().fromLayer);
        const Image drawn = target->read();
        EXPECT_EQ(pixelsThatDiffer(drawn, layered[i]), 0u) << "at " << steps[i].x;
    }
}

TEST_F(Drawing, WhatMovedOnceUnderAStillPictureIsForgottenWhileSomethingAboveItGoesOnMoving) {
    // A backdrop, a picture that moves for a few frames and then stops, one that never stops beside the way, a large
    // still one over the first, and a small one above that which never stops moving where the first one moved.
    const Image backdrop = patternedBackdrop();
    sprite(Picture::fromImage(backdrop), kAll);
    Sprite& early = sprite(plain(kBlue), {20, 20, 60, 60});
    Sprite& aside = sprite(plain(kGreen), {170, 0, 20, 20});
    sprite(quarters(), {20, 20, 120, 120}).setOpacity(150);
    Sprite& late = sprite(plain(kRed), {40, 40, 20, 20});
    constexpr int kEarlyFrames = 10, kFrames = 90;
    constexpr double kMoving = 2 * 20 * 20, kStill = 120 * 120;
    const Ref<Texture> target = make<Texture>(200, 200), elsewhere = make<Texture>(200, 200);
    double handed = 0;
    for (int frame = 0; frame < kFrames; ++frame) {
        if (frame < kEarlyFrames) early.setPositionX(20 + frame);
        late.setPositionX(40 + frame % 3);
        aside.setPositionY(frame % 3);
        handed = pixelsNotCopied(drawWhole(*target), *target);
    }
    // Two spans of frames after the first one stopped, the still picture lies in the layer, and only those that move
    // are drawn beside the layer's copy.
    EXPECT_TRUE(renderer().getStats().fromLayer);
    EXPECT_LT(handed, kMoving + kStill / 4);
    EXPECT_EQ(pixelsThatDifferWithoutTheLayer(*target, *elsewhere), 0u);
}

TEST_F(Drawing, WhatOnlyMeetsAPictureOverAMovingOneAlongAnEdgeIsCopiedFromTheLayer) {
    // A backdrop, a moving picture, a translucent one over it, one that meets that one along its top edge, as the
    // bands of a large picture meet, and one over the last.
    const Image backdrop = patternedBackdrop();
    sprite(Picture::fromImage(backdrop), kAll);
    Sprite& moving = sprite(plain(kRed), {10, 10, 20, 20});
    sprite(quarters(), {0, 0, 200, 100}).setOpacity(150);
    sprite(quarters(), {0, 100, 200, 100}).setOpacity(150);
    sprite(plain(kBlue), {50, 150, 60, 40}).setOpacity(200);
    constexpr int kFrames = 8;
    constexpr double kMoving = 20 * 20, kOver = 200 * 100;
    const Ref<Texture> target = make<Texture>(200, 200), elsewhere = make<Texture>(200, 200);
    double handed = 0;
    for (int frame = 0; frame < kFrames; ++frame) {
        moving.setPositionX(10 + frame);
        handed = pixelsNotCopied(drawWhole(*target), *target);
    }
    // Beside the layer's copy only the moving picture and the one over it are drawn.
    EXPECT_TRUE(renderer().getStats().fromLayer);
    EXPECT_LT(handed, kMoving + kOver + kOver / 4);
    EXPECT_EQ(pixelsThatDifferWithoutTheLayer(*target, *elsewhere), 0u);
}

TEST_F(Drawing, AFrameThatIsMostlyNewStillCopiesItsStillBeginning) {
    // A still backdrop under a translucent picture over most of the screen that moves every frame.
    const Image backdrop = patternedBackdrop();
    sprite(Picture::fromImage(backdrop), kAll);
    Sprite& veil = sprite(quarters(), {0, 0, 180, 180});
    veil.setOpacity(140);
    constexpr int kFrames = 6;
    const Ref<Texture> target = make<Texture>(200, 200), elsewhere = make<Texture>(200, 200);
    std::vector<Image> layered;
    for (int frame = 0; frame < kFrames; ++frame) {
        veil.setPositionX(frame * 3.5);
        renderer().drawFrameInto(*target);
        EXPECT_EQ(renderer().getStats().fromLayer, frame >= 2) << "frame " << frame;
        layered.push_back(target->read());
    }
    for (int frame = 0; frame < kFrames; ++frame) {
        // A frame into another target comes between, so that nothing is copied from a layer.
        veil.setPositionX(frame * 3.5);
        renderer().drawFrameInto(*elsewhere);
        renderer().drawFrameInto(*target);
        const Image whole = target->read();
        EXPECT_EQ(pixelsThatDiffer(whole, layered[size_t(frame)]), 0u) << "frame " << frame;
    }
}

TEST_F(Drawing, AFramePaintedAnewWhereItDiffersEqualsOnePaintedWhole) {
    const Image backdrop = patternedBackdrop();
    const Ref<Picture> back = Picture::fromImage(backdrop), spot = plain({200, 40, 90, 140});
    struct Step {
        const char* change;
        /// The most of the screen that it paints anew, once the canvas holds the last frame.
        double renewed;
    };
    const std::vector<Step> steps{
        {"the first frame", 1},
        {"a move, which paints the canvas whole", 1},
        {"another move", 0.1},
        {"a move under a picture", 0.15},
        {"a change of order", 0.15},
        {"a picture hidden", 0.2},
        {"a picture shown", 0.2},
        {"a mask that moves", 0.15},
        {"nothing", 0},
        {"a picture added", 0.05},
        {"the backdrop tinted", 1},
        {"a move over the tinted backdrop", 1},
        {"a picture taken away", 0.05},
        {"the veil and a move", 1},
        {"a move", 1},
        {"a last move", 0.1},
    };
    // Plays the steps, each frame painted whole or where it differs from the last.
    const auto play = [&](bool whole) {
        // A translucent backdrop, two translucent pictures that overlap, a masked fill and a moving picture, under a
        // translucent veil over the whole screen that makes everything below it worth keeping.
        stage().removeAllChildren();
        Sprite& backdrop = sprite(back, kAll);
        Sprite& first = sprite(quarters(), {20, 20, 60, 60});
        Sprite& second = sprite(plain({40, 90, 200, 160}), {50, 50, 60, 60});
        first.setOpacity(170);
        Node& stencil = *maskedFill({120, 10, 60, 60}, 30).getStencil();
        Sprite& moving = sprite(spot, {0, 140, 30, 30});
        Node& veil = fill(stage(), Color{20, 30, 60, 90});
        veil.setLocalZOrder(10);
        Ref<Sprite> added;
        const std::vector<std::function<void()>> changes{
            [] {},
            [&] { moving.setPositionX(4); },
            [&] { moving.setPositionX(9.5); },
            [&] { moving.setPosition(30, 40); },
            [&] { second.setLocalZOrder(-1); },
            [&] { first.hide(); },
            [&] { first.show(); },
            [&] { stencil.setPosition(20, 25); },
            [] {},
            [&] {
                added = make<Sprite>(spot);
                put(stage(), added, {150, 150, 10, 10});
            },
            [&] { backdrop.setColor(kGray); },
            [&] { moving.setPositionY(100); },
            [&] { added->removeFromParent(); },
            [&] {
                veil.setOpacity(120);
                moving.setPositionX(70);
            },
            [&] { moving.setPositionX(72); },
            [&] { moving.setPositionX(75.5); },
        };
        const Ref<Texture> target = make<Texture>(200, 200);
        std::vector<Image> frames;
        for (size_t i = 0; i < steps.size(); ++i) {
            changes[i]();
            if (whole) renderer().invalidate();
            renderer().drawFrameInto(*target);
            EXPECT_LE(renderer().getStats().renewed, whole ? 1 : steps[i].renewed) << "after " << steps[i].change;
            if (whole) EXPECT_EQ(renderer().getStats().renewed, 1);
            frames.push_back(target->read());
        }
        return frames;
    };
    const std::vector<Image> kept = play(false), painted = play(true);
    for (size_t i = 0; i < steps.size(); ++i) {
        ASSERT_EQ(kept[i].pixels.size(), painted[i].pixels.size());
        EXPECT_EQ(pixelsThatDiffer(kept[i], painted[i]), 0u) << "after " << steps[i].change;
    }
}

TEST_F(Drawing, ManyBoxesPaintedAnewEachUnderItsScissorEqualAFramePaintedWhole) {
    // Spots in pairs that overlap, translucent, and in one batch, scattered over a larger screen with bars across
    // them, under a translucent veil and beside a masked fill; each frame half of them move, in more places than there
    // are boxes, which then merge.
    constexpr double kSide = 640;
    director().setDesignSize({kSide, kSide});
    director().setFrameSize({kSide, kSide});
    const Image backdrop = patternedBackdrop();
    const Ref<Picture> back = Picture::fromImage(backdrop), spot = quarters();
    // The spots of each pair on textures of their own, some grey, so that their batch is drawn in runs.
    const Ref<Texture> other = make<Texture>(20, 20);
    other->upload(Image(20, 20, {40, 90, 200, 160}), 0, 0, 0);
    const Ref<Picture> otherSpot = Picture::fromTexture({20, 20}, other);
    const auto play = [&](bool whole) {
        stage().removeAllChildren();
        sprite(back, {0, 0, kSide, kSide});
        std::vector<Sprite*> spots;
        for (int row = 0; row < 12; ++row) {
            for (int column = 0; column < 12; ++column) {
                for (const double offset : {0.0, 3.5}) {
                    Sprite& one =
                        sprite(offset > 0 ? otherSpot : spot, {column * 52 + 5 + offset, row * 52 + 3 + offset, 7, 7});
                    one.setOpacity(offset > 0 ? 160 : 220);
                    if ((row + column) % 5 == 0) one.setGray(true);
                    spots.push_back(&one);
                }
            }
        }
        // Thin bars across the spots' boxes, each of them over fewer tiles than there are boxes.
        for (int bar = 0; bar < 3; ++bar) sprite(spot, {40.0 + bar * 90, 100.0 + bar * 156, 260, 6}).setOpacity(120);
        maskedFill({300, 300, 60, 60}, 35);
        fill(stage(), Color{20, 30, 60, 90}, {10, 150, 600, 200}).setLocalZOrder(10);
        const Ref<Texture> target = make<Texture>(int(kSide), int(kSide));
        std::vector<Image> frames;
        for (int frame = 0; frame < 8; ++frame) {
            for (size_t i = size_t(frame) % 2; i < spots.size(); i += 2)
                spots[i]->setPositionX(spots[i]->getPositionX() + (frame % 4 < 2 ? 1.5 : -1));
            if (whole) renderer().invalidate();
            renderer().drawFrameInto(*target);
            if (!whole && frame >= 2) EXPECT_LT(renderer().getStats().renewed, 0.75) << "frame " << frame;
            frames.push_back(target->read());
        }
        return frames;
    };
    const std::vector<Image> kept = play(false), painted = play(true);
    for (size_t i = 0; i < kept.size(); ++i) {
        ASSERT_EQ(kept[i].pixels.size(), painted[i].pixels.size());
        EXPECT_EQ(pixelsThatDiffer(kept[i], painted[i]), 0u) << "frame " << i;
    }
}

TEST_F(Drawing, SpotsThatMoveApartGoToGLTogetherAndEqualAFramePaintedWhole) {
    // Over a backdrop, one spot of a texture of its own and then spots of another, apart and translucent, with more
    // pixels than one batch of two textures takes; a bar that stays lies over four of them, and a translucent panel
    // over the last one, which keeps the panel out of the layer. Each frame every spot moves, within a box of its own
    // that the backdrop alone reaches into besides, or the bar, or the panel.
    constexpr double kSide = 640;
    director().setDesignSize({kSide, kSide});
    director().setFrameSize({kSide, kSide});
    const Ref<Picture> back = Picture::fromImage(patternedBackdrop()), spot = quarters();
    const Ref<Texture> other = make<Texture>(20, 20);
    other->upload(Image(20, 20, {40, 90, 200, 160}), 0, 0, 0);
    const Ref<Picture> otherSpot = Picture::fromTexture({20, 20}, other);
    glContext::assumeSoftware(true);
    const auto play = [&](bool whole) {
        stage().removeAllChildren();
        sprite(back, {0, 0, kSide, kSide});
        // Far enough apart that their boxes do not merge.
        std::vector<Sprite*> spots{&sprite(otherSpot, {610, 300, 12, 12})};
        for (int i = 0; i < 16; ++i) spots.push_back(&sprite(spot, {40.0 + i % 4 * 160, 40.0 + i / 4 * 150, 70, 70}));
        spots.push_back(&sprite(spot, {300, 600, 30, 30}));
        for (Sprite* one : spots) one->setOpacity(200);
        sprite(spot, {30, 60, 600, 8}).setOpacity(120);
        fill(stage(), Color{250, 240, 220, 180}, {0, 590, kSide, 50});
        const Ref<Texture> target = make<Texture>(int(kSide), int(kSide));
        std::vector<Image> frames;
        for (int frame = 0; frame < 8; ++frame) {
            for (Sprite* moving : spots) moving->setPositionX(moving->getPositionX() + (frame % 4 < 2 ? 1.5 : -1));
            if (whole) renderer().invalidate();
            std::vector<DrawnCall> calls;
            renderer().logDrawCalls(&calls);
            renderer().drawFrameInto(*target);
            renderer().logDrawCalls(nullptr);
            frames.push_back(target->read());
            if (whole || frame < 5) continue;
            const FrameStats& stats = renderer().getStats();
            EXPECT_TRUE(stats.fromLayer && stats.renewed < 0.4) << "frame " << frame;
            // The spots in boxes that need no scissor in one run of each texture, though they are in two batches,
            // and each of the five boxes under the bar or the panel in one.
            EXPECT_LE(std::ranges::count_if(
                          calls, [&](const DrawnCall& call) { return call.texture->getWidth() != target->getWidth(); }),
                      2 + 5)
                << "frame " << frame;
        }
        return frames;
    };
    const std::vector<Image> kept = play(false), painted = play(true);
    glContext::assumeSoftware({});
    for (size_t i = 0; i < kept.size(); ++i) {
        ASSERT_EQ(kept[i].pixels.size(), painted[i].pixels.size());
        EXPECT_EQ(pixelsThatDiffer(kept[i], painted[i]), 0u) << "frame " << i;
    }
}

TEST_F(Drawing, StillPicturesOverMovingOnesAreBlendedFromTheOverlayWithinRounding) {
    // Over a backdrop, two spots that move in corners apart, under a translucent panel over the lower one and two
    // smaller panels of a texture of their own, so in a batch of their own, one over each spot; some steps change a
    // panel too.
    const Ref<Picture> back = Picture::fromImage(patternedBackdrop()), spot = plain({200, 40, 90, 140});
    const Ref<Texture> other = make<Texture>(20, 20);
    other->upload(Image(20, 20, {40, 90, 200, 160}), 0, 0, 0);
    const Ref<Picture> otherPanel = Picture::fromTexture({20, 20}, other);
    struct Step {
        const char* change;
        /// Whether the frame blends the overlay.
        bool overlaid;
    };
    const std::vector<Step> steps{
        {"the first frame", false},
        {"a move", false},
        {"another move, after which the panels are still", true},
        {"a move", true},
        // It leaves the overlay, which is painted anew where it lay, and joins it again once still.
        {"a small panel starts moving", true},
        {"it moves again", true},
        {"it stops", true},
        {"a move", true},
        {"a move, after which it is still again", true},
        // The panel put on top is new over the large one, which leaves it whole: the overlay is forgotten, and the
        // small panels alone do not pay for one at once.
        {"the small panels change order", false},
        {"a move", false},
        {"the large panel hidden, after which the small panels alone pay for one", true},
        {"a move", true},
        {"the large panel shown under them", true},
        {"a move", true},
        {"a move, after which it joins", true},
        {"a last move", true},
    };
    constexpr double kSpot = 40;
    // Each frame kept on the canvas, painted whole, or drawn as it is, a frame into another target coming between, so
    // that it comes from no layer.
    enum class Way { kept, whole, alone };
    double handed = 0;
    TextureLayout layout;
    const auto play = [&](Way way) {
        stage().removeAllChildren();
        sprite(back, kAll);
        Sprite& low = sprite(spot, {10, 10, kSpot, kSpot});
        Sprite& high = sprite(spot, {140, 140, kSpot, kSpot});
        Sprite& large = sprite(quarters(), {0, 0, 200, 120});
        large.setOpacity(150);
        Sprite& lower = sprite(otherPanel, {0, 0, 70, 70});
        Sprite& upper = sprite(otherPanel, {130, 130, 70, 70});
        lower.setOpacity(180);
        upper.setOpacity(130);
        int moves = 0;
        const auto move = [&] {
            ++moves;
            low.setPositionX(10 + moves * 1.5);
            high.setPositionY(140 - moves * 1.25);
        };
        const auto andThen = [&](std::function<void()> change) {
            return [=] {
                move();
                change();
            };
        };
        const std::vector<std::function<void()>> changes{
            [] {},
            move,
            move,
            move,
            andThen([&] { upper.setPositionX(128); }),
            andThen([&] { upper.setPositionX(126.5); }),
            move,
            move,
            move,
            andThen([&] { lower.setLocalZOrder(1); }),
            move,
            andThen([&] { large.hide(); }),
            move,
            andThen([&] { large.show(); }),
            move,
            move,
            move,
        };
        const Ref<Texture> target = make<Texture>(200, 200, layout), elsewhere = make<Texture>(200, 200);
        std::vector<Image> frames;
        for (size_t i = 0; i < steps.size(); ++i) {
            changes[i]();
            if (way == Way::whole) renderer().invalidate();
            if (way == Way::alone) renderer().drawFrameInto(*elsewhere);
            std::vector<DrawnCall> calls;
            renderer().logDrawCalls(&calls);
            renderer().drawFrameInto(*target);
            renderer().logDrawCalls(nullptr);
            if (way == Way::kept) handed = pixelsNotCopied(calls, *target);
            EXPECT_EQ(renderer().getStats().fromOverlay, way != Way::alone && steps[i].overlaid)
                << "after " << steps[i].change;
            frames.push_back(target->read());
        }
        return frames;
    };
    // Into a texture of its own rows, and into one that keeps its pixels as the window does, top row first, so that
    // the layer, the canvas and the overlay do too; with copies between framebuffers and with copies drawn.
    struct Target {
        const char* name;
        TextureLayout layout;
        bool blit;
    };
    const TextureLayout windowLike{.windowByteOrder = glContext::hasWindowByteOrder(), .topRowFirst = true};
    for (const Target& into :
         {Target{"a texture", {}, true}, Target{"as the window", windowLike, true},
          Target{"a texture, drawn over", {}, false}, Target{"as the window, drawn over", windowLike, false}}) {
        SCOPED_TRACE(into.name);
        layout = into.layout;
        glContext::assumeBlit(into.blit);
        const std::vector<Image> kept = play(Way::kept), painted = play(Way::whole), alone = play(Way::alone);
        glContext::assumeBlit({});
        // At the last step only the spots are drawn: the backdrop is copied from the layer, and the panels over the
        // spots blended from the overlay.
        EXPECT_LT(handed, 2 * kSpot * kSpot + 200);
        // Blending the panels over a clear texture, and that over the rest, gives each channel within a step of
        // blending them over the rest one by one; a pixel that the canvas keeps may be the one or the other.
        constexpr int kRounding = 1;
        for (size_t i = 0; i < steps.size(); ++i) {
            ASSERT_EQ(kept[i].pixels.size(), alone[i].pixels.size());
            EXPECT_LE(largestDifference(kept[i], painted[i]), kRounding) << "after " << steps[i].change;
            EXPECT_LE(largestDifference(kept[i], alone[i]), kRounding) << "after " << steps[i].change;
            if (!steps[i].overlaid)
                EXPECT_EQ(pixelsThatDiffer(painted[i], alone[i]), 0u) << "after " << steps[i].change;
        }
    }
}

TEST_F(Drawing, LightAddedUnderATranslucentPictureIsNotBlendedFromTheOverlay) {
    // Over a bright scene, two spots that move in corners apart. Over the lower one a HUD entry: a dark translucent
    // plate, a glow of added light over it and a translucent icon over the glow. Over the upper one a translucent panel
    // and a spark of light over it that nothing covers. Light added over a bright pixel saturates there, and what lies
    // over the glow then covers the saturated pixel: blended over a clear texture instead, the light and the pixel
    // under it would each be covered apart, and their sum would come out brighter than the frame drawn as it is.
    enum class Way { kept, alone };
    constexpr int kFrames = 8;
    const auto play = [&](Way way) {
        stage().removeAllChildren();
        fill(stage(), {225, 205, 185});
        const Ref<Picture> spot = plain({250, 240, 200});
        Sprite& low = sprite(spot, {20, 20, 40, 40});
        Sprite& high = sprite(spot, {140, 140, 40, 40});
        sprite(plain({30, 30, 40}), {0, 0, 100, 90}).setOpacity(76);
        Sprite& glow = sprite(plain({255, 150, 60}), {10, 10, 70, 70});
        glow.setBlendMode(BlendMode::Additive);
        glow.setOpacity(200);
        sprite(plain({60, 60, 200, 160}), {15, 15, 60, 60});
        sprite(plain({40, 90, 200}), {120, 120, 80, 80}).setOpacity(130);
        Sprite& spark = sprite(plain({255, 200, 120}), {140, 140, 40, 40});
        spark.setBlendMode(BlendMode::Additive);
        spark.setOpacity(220);
        const Ref<Texture> target = make<Texture>(200, 200), elsewhere = make<Texture>(200, 200);
        std::vector<Image> frames;
        bool overlaid = false;
        for (int i = 0; i < kFrames; ++i) {
            low.setPosition({20.0 + 1.5 * i, 20.0 + i});
            high.setPosition({140.0 - i, 140.0 - 1.25 * i});
            if (way == Way::alone) renderer().drawFrameInto(*elsewhere);
            renderer().drawFrameInto(*target);
            overlaid |= renderer().getStats().fromOverlay;
            frames.push_back(target->read());
        }
        EXPECT_EQ(overlaid, way == Way::kept);
        return frames;
    };
    const std::vector<Image> kept = play(Way::kept), alone = play(Way::alone);
    for (int i = 0; i < kFrames; ++i) {
        ASSERT_EQ(kept[i].pixels.size(), alone[i].pixels.size());
        EXPECT_LE(largestDifference(kept[i], alone[i]), 1) << "frame " << i;
    }
}

TEST(FrameDamage, PairingKeepsOrderAndLeavesUnpairedOnlyWhatChanged) {
    // Letters stand for items; items of one letter are the same. Unpaired items are in capitals.
    const auto pairing = [](std::string_view old, std::string_view now, size_t mostEdits) {
        const std::vector<uint64_t> oldKeys(old.begin(), old.end()), newKeys(now.begin(), now.end());
        const Pairing paired = pairInOrder(
            oldKeys, newKeys, [](size_t, size_t) { return true; }, mostEdits);
        std::string shown = std::string(old) + " " + std::string(now);
        for (size_t i = 0; i < old.size(); ++i) {
            if (!paired.oldPaired[i]) shown[i] = char(std::toupper(shown[i]));
        }
        for (size_t i = 0; i < now.size(); ++i) {
            if (!paired.newPaired[i]) shown[old.size() + 1 + i] = char(std::toupper(shown[old.size() + 1 + i]));
        }
        return shown;
    };
    struct Case {
        std::string_view old, now;
        size_t mostEdits;
        std::string_view expected;
    };
    const Case cases[] = {
        {"abcdef", "abcdef", 8, "abcdef abcdef"},
        {"abcdef", "abXdef", 8, "abCdef abXdef"},
        {"abcdef", "abcxdef", 8, "abcdef abcXdef"},
        {"abcdef", "acdef", 8, "aBcdef acdef"},
        // Two that swap places: one of them must be painted anew where both were.
        {"abcd", "acbd", 8, "aBcd acBd"},
        {"", "ab", 8, " AB"},
        // Beyond the edits searched for, pieces that each side holds once still pair in order.
        {"abcdefghij", "xaybzcwdvefghij", 2, "abcdefghij XaYbZcWdVefghij"},
        // One held once on both sides pairs, though more would pair around others.
        {"aaaab", "baaaa", 1, "AAAAb bAAAA"},
        // With none held once, the items at the same place pair.
        {"aabb", "bbaa", 1, "AABB BBAA"},
        // With no key in common, nothing pairs, in a short stretch and in a long one.
        {"abcxdef", "abcyzdef", 8, "abcXdef abcYZdef"},
        {"qabcdefghijq", "qklmnopqrstq", 1, "qABCDEFGHIJq qKLMNOPQRSTq"},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(pairing(test.old, test.now, test.mostEdits), test.expected) << test.old << " to " << test.now;
    }
    // And a search that pairs what the keys would: items whose keys agree but which are not the same stay apart.
    const std::vector<uint64_t> keys{1, 2, 3};
    const Pairing apart = pairInOrder(
        keys, keys, [](size_t old, size_t) { return old != 1; }, 8);
    EXPECT_EQ(apart.oldPaired, (std::vector<char>{1, 0, 1}));
    EXPECT_EQ(apart.newPaired, (std::vector<char>{1, 0, 1}));
}

TEST(FrameDamage, TilesMergeIntoAFewBoxesThatDoNotOverlap) {
    Damage damage(100, 64);
    damage.add({0, 0, 5, 5});
    damage.add({3, 3, 20, 8});
    damage.add({90, 60, 200, 200});
    // The tiles of the first two, and the last one's corner of the target.
    EXPECT_EQ(damage.boxes(), (std::vector<PixelBox>{{0, 0, 32, 16}, {80, 48, 100, 64}}));
    EXPECT_EQ(damage.area(), 32 * 16 + 20 * 16);
    EXPECT_EQ(damage.markedArea(), damage.area());
    // More spots than boxes: some merge, and the merged boxes take in what they overlap.
    constexpr int kSpots = int(Damage::kMostBoxes) * 5 / 2;
    Damage scattered(kSpots * 24, 1000);
    for (int i = 0; i < kSpots; ++i) scattered.add({i * 24, (i * 37) % 900, i * 24 + 5, (i * 37) % 900 + 5});
    const std::vector<PixelBox> boxes = scattered.boxes();
    EXPECT_EQ(boxes.size(), Damage::kMostBoxes);
    for (int i = 0; i < kSpots; ++i) {
        const PixelBox spot{i * 24, (i * 37) % 900, i * 24 + 5, (i * 37) % 900 + 5};
        EXPECT_TRUE(std::ranges::any_of(boxes, [&](const PixelBox& box) { return box.intersection(spot) == spot; }))
            << "spot " << i;
    }
    for (size_t i = 0; i < boxes.size(); ++i) {
        for (size_t j = i + 1; j < boxes.size(); ++j) EXPECT_TRUE(boxes[i].intersection(boxes[j]).isEmpty());
    }
    // One too many in a row, two of them a tile apart and the rest two: those two merge, which adds the fewest
    // pixels, and the others keep their order.
    constexpr int kInRow = int(Damage::kMostBoxes) + 1;
    Damage row(kInRow * 48, 16);
    std::vector<PixelBox> expected;
    for (int i = 0; i < kInRow; ++i) {
        const int left = i * 48 - (i >= 8 ? 16 : 0);
        row.add({left, 0, left + 16, 16});
        if (i != 7 && i != 8) expected.push_back({left, 0, left + 16, 16});
    }
    expected.push_back({7 * 48, 0, 7 * 48 + 48, 16});
    EXPECT_EQ(row.boxes(), expected);
    // However few, two boxes a tile apart become one where their common box adds fewer pixels than a box costs.
    for (const int64_t cost : {16 * 16, 16 * 16 + 1}) {
        Damage near(100, 64);
        near.setBoxCost(cost);
        near.add({0, 0, 16, 16});
        near.add({32, 0, 48, 16});
        near.add({80, 48, 96, 64});
        EXPECT_EQ(near.boxes().size(), cost > 16 * 16 ? 2u : 3u) << cost;
        EXPECT_EQ(near.area(), cost > 16 * 16 ? 48 * 16 + 16 * 16 : 3 * 16 * 16) << cost;
    }
}

TEST(FrameDamage, APieceFindsEachBoxThatItReachesIntoOnce) {
    // Two boxes side by side, one below them, and the target's clipped corner.
    Damage damage(100, 70);
    damage.add({0, 0, 32, 16});
    damage.add({48, 0, 64, 16});
    damage.add({0, 32, 64, 48});
    damage.add({96, 64, 100, 70});
    ASSERT_EQ(damage.boxes(),
              (std::vector<PixelBox>{{0, 0, 32, 16}, {48, 0, 64, 16}, {0, 32, 64, 48}, {96, 64, 100, 70}}));
    struct Case {
        PixelBox piece;
        std::vector<uint16_t> reached;
    };
    const Case cases[] = {
        {{2, 2, 6, 6}, {0}},
        // Over the gap between the first two, within a tile of each.
        {{30, 10, 50, 12}, {0, 1}},
        {{33, 0, 47, 16}, {}},
        // Over more tiles than there are boxes, and from outside the target.
        {{-50, -50, 200, 200}, {0, 1, 2, 3}},
        {{10, 14, 20, 40}, {0, 2}},
        {{99, 69, 130, 90}, {3}},
        {{0, 0, 0, 0}, {}},
    };
    std::vector<uint16_t> reached{7};
    for (const Case& test : cases) {
        damage.boxesReached(test.piece, reached);
        EXPECT_EQ(reached, test.reached) << test.piece.left << ", " << test.piece.bottom;
    }
    // Once more marked, the boxes are found anew.
    damage.add({32, 0, 48, 16});
    damage.boxesReached({30, 10, 50, 12}, reached);
    ASSERT_EQ(reached.size(), 1u);
    EXPECT_EQ(damage.boxes()[reached[0]], (PixelBox{0, 0, 64, 16}));
}

TEST_F(Drawing, ANineSliceKeepsItsBordersAndShrinksThemWhenItMust) {
    Image frame(12, 12, kRed);
    for (int i = 0; i < 8 * 8; ++i) frame.at(2 + i % 8, 2 + i / 8) = kGreen;
    const Ref<Picture> picture = Picture::fromImage(frame, {4, 4, 4, 4});
    sprite(picture, {0, 0, 100, 60}).setScale9Enabled(true);
    sprite(picture, {150, 0, 4, 60}).setScale9Enabled(true);
    const Screenshot shot;
    EXPECT_EQ(shot.count({0, 0, 110, 70}, kGreen), 96 * 56);
    EXPECT_EQ(shot.count({0, 0, 110, 70}, kRed), 100 * 60 - 96 * 56);
    EXPECT_EQ(shot.count({140, 30, 24, 1}, kBlack), 20);
    EXPECT_EQ(shot.count({140, 30, 24, 1}, kGreen), 2);
}

TEST_F(Drawing, ARepeatedPictureScrollsInsideItsBox) {
    sprite(quarters(), {10, 0, 50, 20}).setScrollSpeed({10, 0});
    wait(1);
    const Screenshot shot;
    EXPECT_EQ(shot.count(kAll, kGreen), 300);
    EXPECT_EQ(shot.count(kAll, kRed), 200);
    EXPECT_THAT(shot.at(15, 15), IsColor(kGreen));
}

TEST_F(Drawing, BoxClipsNestAndTurn) {
    Node& outer = put(stage(), make<Node>(), {10, 10, 50, 50});
    Node& inner = put(outer, make<Node>(), {30, 30, 50, 50});
    outer.setClippingEnabled(true);
    inner.setClippingEnabled(true);
    fill(inner, kRed, {-100, -100, 300, 300});
    fill(outer, kGreen, {-20, 0, 30, 10});
    Node& turned = put(stage(), make<Node>(), {100, 100, 40, 40});
    turned.setClippingEnabled(true);
    turned.setRotation(45);
    fill(turned, kBlue, {-100, -100, 300, 300});
    const Screenshot shot;
    EXPECT_EQ(shot.count(kAll, kRed), 400);
    EXPECT_EQ(shot.count({40, 40, 20, 20}, kRed), 400);
    EXPECT_EQ(shot.count(kAll, kGreen), 100);
    EXPECT_NEAR(shot.count(kAll, kBlue), 1600, 60);
}

TEST_F(Drawing, StencilsNestInvertAndHeedAlpha) {
    Image leftHalf(100, 100);
    for (int i = 0; i < 50 * 100; ++i) leftHalf.at(i % 50, i / 50) = kWhite;
    const Ref<Sprite> mask = make<Sprite>(Picture::fromImage(leftHalf));
    mask->setPosition(50, 50);
    auto& outer = stage().emplace<ClippingNode>(mask);
    auto& hole = outer.emplace<ClippingNode>(make<LayerColor>(kWhite, Size{20, 20}));
    hole.setInverted(true);
    fill(hole, kRed);
    fill(hole.emplace<ClippingNode>(make<LayerColor>(kWhite, Size{30, 30})), kGreen);
    fill(stage(), kBlue, {150, 150, 10, 10});
    EXPECT_EQ(Screenshot().count(kAll, kRed), 100 * 100 - 900);

    outer.setAlphaThreshold(0);
    const Screenshot shot;
    EXPECT_EQ(shot.count(kAll, kRed), 50 * 100 - 900);
    EXPECT_EQ(shot.count(kAll, kGreen), 900 - 400);
    EXPECT_EQ(shot.count(kAll, kBlue), 100);
    EXPECT_EQ(shot.count(kAll, kWhite), 0);
}

TEST_F(Drawing, ProgressShowsASectorOrABar) {
    auto& timer = stage().emplace<ProgressTimer>();
    timer.setPicture(quarters());
    timer.setPosition(10, 10);
    const auto shown = [&](double percent) {
        timer.setPercent(percent);
        const Screenshot shot;
        return std::vector{shot.count(kAll, kGreen), shot.count(kAll, kWhite), shot.count(kAll, kBlue),
                           shot.count(kAll, kRed)};
    };
    EXPECT_THAT(shown(75), testing::ElementsAre(100, 100, 100, 0));
    EXPECT_THAT(shown(250), testing::ElementsAre(100, 100, 100, 100));
    timer.setReverseDirection(true);
    EXPECT_THAT(shown(25), testing::ElementsAre(0, 0, 0, 100));
    timer.setType(ProgressTimer::Type::Bar);
    timer.setMidpoint({1, 0});
    EXPECT_THAT(shown(75), testing::ElementsAre(100, 100, 50, 50));
}

TEST_F(Drawing, ShapesCoverTheirAreaOnce) {
    auto& shapes = stage().emplace<DrawNode>();
    shapes.drawPolygon({{40, 10}, {40, 0}, {0, 0}, {0, 40}, {10, 40}, {10, 10}}, kRed.withAlpha(128));
    shapes.drawRect({60, 10, 40, 40}, kGreen.withAlpha(128), 4);
    shapes.drawSegment({50, 100}, {100, 100}, 10, kBlue);
    const Screenshot shot;
    EXPECT_EQ(shot.count(kAll, {128, 0, 0}), 700);
    EXPECT_EQ(shot.count(kAll, {0, 128, 0}), 44 * 44 - 36 * 36);
    EXPECT_NEAR(shot.count(kAll, kBlue, 127), 1000 + 314, 12);
}

// A mesh drawn many times over gives its extent, worked out once: it must be drawn just as one that gives none.
TEST_F(Drawing, AMeshDrawnWithItsExtentWorkedOutBeforeIsDrawnAlike) {
    class Mesh : public Node {
    public:
        Ref<Picture> picture = quarters();
        std::vector<MeshVertex> vertices{{{0, 0}, {0, 0}, {}},
                                         {{80, 10}, {1, 0}, {}},
                                         {{90, 70}, {1, 1}, kGray},
                                         {{20, 90}, {0, 1}, {}},
                                         {{45, 45}, {0.5, 0.5}, {}}};
        // Four triangles about the middle, and an index left over that makes none.
        std::vector<uint16_t> indices{4, 0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0, 2};
        std::optional<MeshExtent> extent;

    protected:
        void draw(Renderer& renderer, const DrawState& state) override {
            if (extent) return renderer.drawMesh(picture.get(), vertices, indices, *extent, state);
            renderer.drawMesh(picture.get(), vertices, indices, state);
        }
    };
    auto& mesh = stage().emplace<Mesh>();
    mesh.setPosition(30, 20);
    mesh.setRotation(15);
    const auto drawn = [&] {
        const Screenshot shot;
        const FrameStats& stats = renderer().getStats();
        return std::tuple(shot.image().pixels, stats.pixelsDrawn, stats.vertices);
    };
    const auto plainly = drawn();
    mesh.extent = MeshExtent::of(mesh.vertices, mesh.indices);
    EXPECT_EQ(mesh.extent->indexCount, 12u);
    // The four-sided shape that the triangles fill.
    EXPECT_DOUBLE_EQ(mesh.extent->area, 5700);
    EXPECT_TRUE(drawn() == plainly);
    EXPECT_GT(std::get<1>(plainly), 0);

    // An extent of another mesh, or of an index that names no vertex, is refused.
    const std::vector<MeshVertex> fewer(mesh.vertices.begin(), mesh.vertices.end() - 1);
    EXPECT_THROW(renderer().drawMesh(nullptr, fewer, mesh.indices, *mesh.extent, {}), Error);
    mesh.indices[0] = 5;
    EXPECT_THROW(MeshExtent::of(mesh.vertices, mesh.indices), Error);
}

// Most meshes are white, and take the node's tint as their colour: a white one under a tint must draw as one whose
// corners have that colour themselves, translucent or not.
TEST_F(Drawing, AWhiteMeshUnderATintDrawsAsOneOfThatColour) {
    class Quad : public Node {
    public:
        Color corners;

    protected:
        void draw(Renderer& renderer, const DrawState& state) override {
            renderer.drawQuad(picture.get(),
                              {{{{0, 0}, {0, 0}, corners},
                                {{60, 0}, {1, 0}, corners},
                                {{60, 60}, {1, 1}, corners},
                                {{0, 60}, {0, 1}, corners}}},
                              state);
        }
        Ref<Picture> picture = quarters();
    };
    for (const Color tint : {Color{200, 120, 40}, Color{90, 200, 255, 140}}) {
        auto& quad = stage().emplace<Quad>();
        quad.setPosition(20, 20);
        quad.setColor(tint);
        quad.setOpacity(tint.a);
        const Image tinted = Screenshot().image();
        quad.setColor(kWhite);
        quad.setOpacity(255);
        quad.corners = tint;
        EXPECT_EQ(pixelsThatDiffer(Screenshot().image(), tinted), 0u);
        quad.corners = kWhite;
        EXPECT_GT(pixelsThatDiffer(Screenshot().image(), tinted), 1000u);
        quad.removeFromParent();
    }
}

TEST_F(Drawing, ARenderTextureKeepsWhatWasDrawnAndErased) {
    const Ref<RenderTexture> canvas = make<RenderTexture>(Size{40, 40});
    canvas->clear(kRed);
    const Ref<Sprite> brush = make<Sprite>(quarters());
    brush->setPosition(10, 30);
    canvas->render(*brush);
    brush->setPosition(30, 10);
    canvas->render(*brush, BlendMode::Erase);
    EXPECT_EQ(canvas->toImage().at(30, 30).a, 0);
    fill(stage(), kGray);
    put(stage(), canvas, {100, 100, 40, 40});
    const Screenshot shot;
    EXPECT_THAT(shot.at(115, 135), IsColor(kGreen));
    EXPECT_THAT(shot.at(130, 110), IsColor(kGray));
    EXPECT_THAT(shot.at(110, 110), IsColor(kRed));
}

TEST_F(Drawing, ANodesProgramHasItsOwnUniformsAndABrokenOneFallsBack) {
    const auto mirror = make<ShaderProgram>("mirror", R"(uniform vec2 u_shift;
        vec4 shade(vec4 texel, vec4 tint) { return texelAt(pictureCoord() + u_shift) * tint; })");
    const auto shifted = make<ProgramState>(mirror);
    shifted->setUniformVec2("u_shift", {0.5, 0.5});
    sprite(quarters(), {0, 0, 20, 20}).setProgramState(shifted);
    sprite(quarters(), {20, 0, 20, 20}).setProgramState(make<ProgramState>(mirror));
    sprite(quarters(), {40, 0, 20, 20}).setProgramState(make<ProgramState>(make<ShaderProgram>("typo", "vec4 sh")));
    renderer().captureScreen();
    const Screenshot shot;
    EXPECT_THAT(shot.at(5, 5), IsColor(kGreen));
    EXPECT_THAT(shot.at(25, 5), IsColor(kBlue));
    EXPECT_THAT(shot.at(45, 5), IsColor(kBlue));
    EXPECT_THAT(takeErrors(), testing::ElementsAre(testing::HasSubstr("shader \"typo\"")));
}

TEST_F(Drawing, APictureIsPaintedWhenSeenAndAsFinelyAsItShows) {
    std::vector<int> widths;
    const auto paint = [&](int width, int height) {
        widths.push_back(width);
        return Image(width, height, kRed);
    };
    director().setFrameSize({400, 400});
    Sprite& icon = sprite(Picture::scalable({20, 20}, paint), {500, 0, 20, 20});
    renderer().captureScreen();
    icon.setPositionX(0);
    renderer().rehearseFrame();
    EXPECT_THAT(widths, testing::IsEmpty());

    for (const double scale : {1.0, 1.1, 0.8, 4.0, 3.9, 1.0, 0.25}) {
        icon.setScale(scale);
        renderer().captureScreen();
    }
    EXPECT_THAT(widths, testing::ElementsAre(40, 160, 10));
}

TEST_F(Drawing, PicturesComeBackAfterTheirPageMadeWay) {
    int loads = 0;
    Sprite& first = sprite(Picture::bitmap({20, 20}, [&] { return ++loads, Image(20, 20, kRed); }), {0, 0, 20, 20});
    renderer().captureScreen();
    first.hide();
    Sprite& other = sprite(nullptr, {});
    for (int i = 0; i < 160; ++i) {
        other.setPicture(plain(kGreen, 400));
        renderer().captureScreen();
        step();
    }
    first.show();
    first.setLocalZOrder(1);
    EXPECT_EQ(Screenshot().count(kAll, kRed), 400);
    EXPECT_EQ(loads, 2);
}

// A sprite keeps where its picture was found; whatever the store has done since, it shows its own pixels.
TEST_F(Drawing, ASpriteFindsItsPictureAnewWhenTheStoreHasChanged) {
    Sprite& icon = sprite(plain(kRed), {0, 0, 20, 20});
    Sprite& beside = sprite(plain(kBlue), {20, 0, 20, 20});
    // A rehearsal finds pictures without pixels.
    renderer().rehearseFrame();
    const auto shown = [](Color color, double density) {
        return Screenshot().count({0, 0, 20, 20}, color) == int(std::lround(400 * density * density));
    };
    EXPECT_TRUE(shown(kRed, 1));
    icon.setPicture(plain(kGreen));
    EXPECT_TRUE(shown(kGreen, 1));
    // Painted larger on a larger screen, and the pages held before are let go.
    director().setFrameSize({400, 400});
    for (int i = 0; i < 25; ++i) {
        renderer().captureScreen();
        step();
    }
    EXPECT_TRUE(shown(kGreen, 2));
    // Another picture painted at the sprite's density: the sprite still finds its own.
    beside.setScale(2);
    renderer().captureScreen();
    EXPECT_TRUE(shown(kGreen, 2));
}

// A sprite that has been drawn shows whatever its picture is now: another, none, and one again.
TEST_F(Drawing, ASpriteShowsThePictureThatItHasNow) {
    Sprite& frame = sprite(plain(kRed), {0, 0, 20, 20});
    // A nine-slice keeps its size without a picture.
    frame.setScale9Enabled(true);
    const auto count = [](Color color) { return Screenshot().count({0, 0, 20, 20}, color); };
    EXPECT_EQ(count(kRed), 400);
    frame.setPicture(plain(kBlue));
    EXPECT_EQ(count(kBlue), 400);
    frame.setPicture(nullptr);
    EXPECT_EQ(count(kBlue), 0);
    frame.setTexture("");
    EXPECT_EQ(count(kBlue), 0);
    frame.setPicture(plain(kGreen));
    EXPECT_EQ(count(kGreen), 400);
}

TEST_F(Drawing, TheCurtainCoversAChangeOfScene) {
    fill(stage(), kWhite);
    director().replaceScene(make<Scene>(), {1, kRed});
    wait(0.25);
    EXPECT_THAT(Screenshot().at(5, 5), IsColor({255, 128, 128}));
}

}  // namespace

TEST_F(Drawing, ReadingATextureBackLeavesItsPixelsAsTheyAre) {
    // A page of pictures is uploaded to, never drawn into: reading it back must not clear it, once or twice.
    Image image(3, 2);
    for (size_t p = 0; p < image.pixels.size(); ++p) image.pixels[p] = {uint8_t(40 * p), uint8_t(200 - 30 * p), 7, 255};
    Texture page(3, 2);
    page.upload(image, 0, 0, 0);
    EXPECT_FALSE(page.hasBeenTarget());
    EXPECT_EQ(pixelsThatDiffer(page.read(), image), 0u);
    EXPECT_EQ(pixelsThatDiffer(page.read(), image), 0u);
}

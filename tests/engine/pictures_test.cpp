#include "engine/render/Pictures.h"

#include "engine/core/MainThread.h"
#include "engine/platform/Files.h"
#include "engine/platform/Io.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "support/EngineTest.h"
#include "support/Screenshots.h"

namespace {

constexpr Color kRed{255, 0, 0}, kGreen{0, 255, 0};

struct Panels : PictureSource {
    Ref<Picture> findPicture(std::string_view path) override {
        if (!path.starts_with("panel")) return nullptr;
        return Picture::scalable({30, 30}, [](int w, int h) { return Image(w, h, kGreen); }, {10, 10, 10, 10});
    }
};

class PictureFiles : public EngineTest {
protected:
    PictureFiles() {
        files().addSearchPath(files().getWritablePath());
        pictures().setSource(std::make_shared<Panels>());
    }
};

TEST_F(PictureFiles, AFileWinsOverTheSourceAndKeepsItsSlices) {
    files().write("panel_own.png", Image(60, 30, kRed).encodePng());
    EXPECT_EQ(pictures().get("panel_own.png")->getSize(), (Size{60, 30}));
    EXPECT_EQ(pictures().get("panel_own.png")->getInsets(), (Insets{10, 20, 10, 20}));
    EXPECT_EQ(pictures().get("panel_own.png")->rasterize().at(3, 3), kRed);
    EXPECT_EQ(pictures().get("panel.png")->rasterize(2).at(59, 59), kGreen);
    EXPECT_FALSE(pictures().find("other.png"));
}

TEST_F(PictureFiles, ADamagedFileIsNamedAndDrawsNothing) {
    files().write("cut.png", Image(60, 30, kRed).encodePng().substr(0, 50));
    files().write("text.png", "not a picture");
    EXPECT_FALSE(pictures().find("text.png"));
    stage().emplace<Sprite>("cut.png");
    EXPECT_THAT(Screenshot().at(5, 5), IsColor({0, 0, 0}));
    EXPECT_TRUE(logged("text.png: not a PNG or JPEG picture"));
    EXPECT_TRUE(logged("cut.png: damaged picture"));
}

TEST_F(PictureFiles, ABackgroundLoadHasThePixelsReadyWhenItCallsBack) {
    files().write("sky.png", Image(8, 8, kRed).encodePng());
    int done = 0;
    for (const char* path : {"sky.png", "panel.png", "none.png"})
        pictures().loadInBackground(path, {this, [&] { ++done; }});
    EXPECT_EQ(done, 0);
    io().settle();
    EXPECT_EQ(done, 3);
    files().removeFile("sky.png");
    EXPECT_EQ(pictures().get("sky.png")->rasterize().at(0, 0), kRed);
}

/// A recipe's picture, painted on whatever thread, that tells where it was painted.
struct Recipes : PictureSource {
    std::vector<bool> paintedOnMainThread;
    bool letters = false;

    Ref<Picture> findPicture(std::string_view path) override {
        if (!path.starts_with("recipe")) return nullptr;
        Ref<Picture> picture = Picture::scalable({100, 100}, [this](int w, int h) {
            paintedOnMainThread.push_back(onMainThread());
            if (letters && !onMainThread()) fail("lettering is set on the main thread only");
            return Image(w, h, kGreen);
        });
        if (path != "recipe_of_code.png") picture->setPaintableAside();
        return picture;
    }
};

class PaintingAhead : public EngineTest {
protected:
    PaintingAhead() {
        pictures().setSource(recipes);
        director().setFrameSize({200, 200});
    }

    /// Loads the picture in the background, and then draws it in a frame: how many pictures that frame painted.
    int paintedWhenShown(std::string_view path) {
        bool done = false;
        pictures().loadInBackground(path, {this, [&] { done = true; }});
        // Other work may forget what nothing shows, while it is being painted.
        pictures().removeUnused();
        io().settle();
        EXPECT_TRUE(done);
        // What called back holds it now.
        const Ref<Picture> held = pictures().find(path);
        stage().emplace<Sprite>(path).setPosition(50, 50);
        renderer().drawFrameInto(*target);
        const int painted = renderer().getStats().picturesPainted;
        EXPECT_THAT(Screenshot().at(50, 50), IsColor(kGreen));
        return painted;
    }

    std::shared_ptr<Recipes> recipes = std::make_shared<Recipes>();
    Ref<Texture> target = make<Texture>(200, 200);
};

TEST_F(PaintingAhead, ARecipeLoadedInTheBackgroundIsPaintedThereAndOnlyUploadedWhenShown) {
    // Nothing has been drawn yet, so nobody waits for pixels: it is painted where it is first drawn.
    EXPECT_EQ(paintedWhenShown("recipe_first.png"), 1);
    EXPECT_EQ(paintedWhenShown("recipe_sheet.png"), 0);
    EXPECT_THAT(recipes->paintedOnMainThread, testing::ElementsAre(true, false));
    // Shown already, it is not painted again.
    EXPECT_EQ(paintedWhenShown("recipe_sheet.png"), 0);
    EXPECT_EQ(recipes->paintedOnMainThread.size(), 2u);
}

TEST_F(PaintingAhead, WhatMayNotBePaintedAsideIsPaintedWhereItIsDrawn) {
    renderer().drawFrameInto(*target);
    EXPECT_EQ(paintedWhenShown("recipe_of_code.png"), 1);
    // A recipe that sets text fails on the worker, quietly, and is painted again where it is drawn.
    recipes->letters = true;
    EXPECT_EQ(paintedWhenShown("recipe_lettered.png"), 1);
    EXPECT_THAT(recipes->paintedOnMainThread, testing::ElementsAre(true, false, true));
}

}  // namespace

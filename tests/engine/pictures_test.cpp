#include "engine/render/Pictures.h"

#include "engine/platform/Files.h"
#include "engine/platform/Io.h"
#include "engine/render/Sprite.h"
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

}  // namespace

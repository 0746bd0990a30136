/*
 * Loads sample layouts and lays families of pictures out on sheets, saving the results through
 * saveShot to be looked at. The art is installed before each test, so that layouts and pictures()
 * can draw on the recipes. The tests themselves check that the layouts leave no unexpected
 * findings and that each family has pictures.
 */
#include "engine/art/ArtSource.h"
#include "engine/art/Brushwork.h"
#include "engine/core/Findings.h"
#include "engine/layout/LayoutLoader.h"
#include "support/EngineTest.h"
#include "support/Screenshots.h"
#include "support/Tour.h"

namespace {

class ArtSheets : public EngineTest {
protected:
    ArtSheets() { installArt(); }

    /// On the tour, draws the pictures whose paths begin like that side by side.
    static void saveSheet(std::string_view name, std::string_view prefix, Size cell, int columns) {
        std::vector<std::string> paths = ArtCatalogue::standard().names(ArtCatalogue::kPicture);
        std::erase_if(paths, [&](const std::string& path) { return !path.starts_with(prefix); });
        EXPECT_FALSE(paths.empty()) << prefix;
        // The check above holds on any run; the drawing is done only when there is a tour folder.
        if (tourFolder().empty()) return;

        // Rounds up, so that a last row that is not full gets its place: 25 paths in 12 columns
        // need 3 rows.
        const int rows = (int(paths.size()) + columns - 1) / columns;
        Image sheet(columns * int(cell.width), rows * int(cell.height), Color::rgb(0xe6d9ba));
        for (int index = 0; index < int(paths.size()); ++index) {
            const Image image = pictures().get(paths[index])->rasterize();
            // Leaves a margin of 2 on each side and never enlarges: in a 100x100 cell an image of
            // 192x96 is halved, while one of 64x64 keeps its size.
            const double factor = std::min({1.0, (cell.width - 4) / image.width, (cell.height - 4) / image.height});
            const Image fitted =
                art::transformed(image, {factor, 0, 0, factor, 2, 2}, int(cell.width), int(cell.height));
            // fitted is as large as a cell, so its width and height are the steps of the grid.
            art::blend(sheet, fitted, art::Blend::Over, index % columns * fitted.width,
                       index / columns * fitted.height);
        }
        saveShot(name, sheet);
    }
};

}  // namespace

TEST_F(ArtSheets, TheKitComposesScreensFromPicturesThatExist) {
    // Earlier findings are set aside so that these layouts are judged by their own, and put back
    // at the end. The check uses EXPECT, which lets the test go on to that line after a failure.
    Findings earlier = std::exchange(findings(), {});
    for (const std::string name : {"page", "dialog", "title"}) {
        stage().removeAllChildren();
        stage().addChild(layoutLoader().load("tests/engine/art/" + name));
        step();
        saveShot("art-kit-" + name);
    }
    for (const auto& [name, pixels] : {std::pair{"tall", Size{640, 1386}}, {"tablet", Size{852, 1136}}}) {
        director().setFrameSize(pixels);
        stage().removeAllChildren();
        stage().addChild(layoutLoader().load("tests/engine/art/page"));
        step();
        saveShot(std::string("art-kit-") + name);
    }
    findings().erase("layout opened");
    EXPECT_THAT(findings(), testing::IsEmpty());
    findings() = std::move(earlier);
}

TEST_F(ArtSheets, IconsAndScenery) {
    saveSheet("art-icons", "icon/", {100, 100}, 12);
    saveSheet("art-goods", "uires/icon/goods/", {100, 100}, 12);
    saveSheet("art-frames", "uires/attendant/bd_tx", {100, 100}, 10);
    saveSheet("art-scenery", "scenery/", {310, 502}, 6);
}

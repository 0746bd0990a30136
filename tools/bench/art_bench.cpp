#include "Bench.h"
#include "engine/art/ArtSource.h"
#include "engine/art/RecipePainter.h"

namespace {

double millisecondsToPaint(std::string_view path, int width, int height) {
    const ArtCatalogue& catalogue = ArtCatalogue::standard();
    const Recipe recipe = catalogue.find(ArtCatalogue::kPicture, path).value();
    // A large picture is painted through the caches that neighbours on the machine share: the rounds go on until two
    // agree.
    return 1000 * steadyLeasts({[&] {
               return secondsPerCall([&] { RecipePainter(catalogue, width, height).paint(recipe); });
           }})[0];
}

}  // namespace

BENCH(Art) {
    ArtSource source(ArtCatalogue::standard());
    // The catalogue itself: the source keeps each answer, so that only a path's first question costs this.
    const ArtCatalogue& catalogue = ArtCatalogue::standard();
    reportFigure("look up a recipe",
                 1e6 * secondsPerCall([&] { catalogue.find(ArtCatalogue::kPicture, "uires/icon/goods/10.png"); }), 100,
                 "us");
    reportFigure("paint an icon", millisecondsToPaint("icon/chest.png", 96, 96), 3, "ms");
    reportFigure("paint a backdrop", millisecondsToPaint("scenery/dawn.png", 688, 1120), 200, "ms");
    reportFigure("synthesise a music loop", 1000 * secondsPerCall([&] { source.findSound("bgm/login.mp3"); }), 250,
                 "ms");
}

/*
 * Answers requests for pictures, fonts and sounds by looking up a recipe in the catalogue and
 * wrapping it in what the engine's services expect. Pictures and sounds are handed out as
 * functions that do the work when called, each with its own copy of the recipe. installArt
 * connects one shared source to the picture, font, audio and file services, the last of which asks
 * provides() whether a path has a recipe.
 */
#include "engine/art/ArtSource.h"

#include "engine/art/ArtSyntax.h"
#include "engine/art/RecipePainter.h"
#include "engine/art/Synthesizer.h"
#include "engine/platform/Files.h"

Ref<Picture> ArtSource::findPicture(std::string_view path) {
    const auto recipe = catalogue_.find(ArtCatalogue::kPicture, path);
    if (!recipe) return nullptr;
    const Size size = catalogue_.sizeOf(*recipe);
    const Insets insets = catalogue_.insetsOf(*recipe);
    // The recipe is copied, but the catalogue is held by reference and must outlive the pictures
    // made from it.
    const auto paint = [&catalogue = catalogue_, recipe = *recipe](int width, int height) {
        return RecipePainter(catalogue, width, height).paint(recipe);
    };
    // With a density the picture is a bitmap of fixed resolution: 40 by 20 units at density 2 are
    // painted as 80 by 40 pixels, fractions being cut off. Without one this value goes unused and
    // the painter is given the width and height on each call.
    const Size pixels = size * recipe->params.number("density");
    Ref<Picture> picture = recipe->params.has("density")
                               ? Picture::bitmap(
                                     size, [=] { return paint(int(pixels.width), int(pixels.height)); }, insets)
                               : Picture::scalable(size, paint, insets);
    // The catalogue never changes once read, so a recipe may be painted on any thread but for its text.
    picture->setPaintableAside();
    return picture;
}

std::optional<PictureFont> ArtSource::findFont(std::string_view path) const {
    const auto recipe = catalogue_.find("font", path);
    if (!recipe) return std::nullopt;
    return art::at(recipe->origin, [&] {
        const ArtParams& params = recipe->params;
        TextStyle style{.size = params.number("font", 28),
                        .color = catalogue_.color(params.text("c", "#ffffff")),
                        .bold = true,
                        .outlineSize = params.number("edge"),
                        .outlineColor = catalogue_.color(params.text("edgeColor", "#000000")),
                        .shadowOffset = {0, -params.number("drop")},
                        .letterSpacing = params.number("spacing")};
        // The bottom colour is set only when the recipe names one.
        if (params.has("c2")) style.bottomColor = catalogue_.color(params.text("c2"));
        return PictureFont{style};
    });
}

std::optional<SoundSamples> ArtSource::findSound(std::string_view path) const {
    const Audio::Making making = soundMaking(path);
    return making ? making() : std::nullopt;
}

Audio::Making ArtSource::soundMaking(std::string_view path) const {
    auto recipe = catalogue_.find("sound", path);
    if (!recipe) return {};
    if (const std::string* name = recipe->params.find("tune")) {
        // The sound's own parameters go along as arguments and override the tune's, so a sound
        // with "tune=win gain=0.5" gets the tune "win" with its gain replaced.
        const auto tune = catalogue_.find("tune", *name, recipe->params);
        if (!tune) fail("%s: unknown tune \"%s\"", recipe->origin, *name);
        // This comes last because `name` points into the parameters of the recipe that is replaced
        // here.
        recipe = tune;
    }
    // What is synthesised reads nothing but the recipe.
    return [recipe = *recipe] { return std::optional(synthesize(recipe)); };
}

bool ArtSource::provides(std::string_view path) const {
    // The catalogue never changes once read.
    if (const auto known = provided_.find(path); known != provided_.end()) return known->second;
    // A "no" is kept as well as a "yes", so a path without a recipe is searched for only once.
    return provided_.emplace(path, findsRecipeFor(path)).first->second;
}

bool ArtSource::findsRecipeFor(std::string_view path) const {
    // A skeleton's recipe stands for all three of its files, so that a model counts as installed.
    for (const std::string_view part : {".skel", ".atlas", ".png"}) {
        if (path.ends_with(part) && catalogue_.find("skeleton", path.substr(0, path.size() - part.size()))) return true;
    }
    // Without a skeleton these two can be nothing else, and a wide pattern of another kind must
    // not claim them. A ".png" goes on, since it may still be a picture.
    if (path.ends_with(".skel") || path.ends_with(".atlas")) return false;
    return std::ranges::any_of(
        std::initializer_list<std::string_view>{ArtCatalogue::kPicture, "font", "sound", "particles"},
        [&](std::string_view kind) { return catalogue_.find(kind, path).has_value(); });
}

void installArt() {
    const auto source = std::make_shared<ArtSource>(ArtCatalogue::standard());
    pictures().setSource(source);
    setPictureFontSource([source](std::string_view path) { return source->findFont(path); });
    // The audio and file functions hold only a plain reference to the source; the font function
    // above shares its ownership.
    audio().setSource({source.get(), [&art = *source](std::string_view path) { return art.soundMaking(path); }});
    files().addProvider({source.get(), [&art = *source](std::string_view path) { return art.provides(path); }});
}

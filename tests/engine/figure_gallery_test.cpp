/*
 * Draws contact sheets of the standard art, one cell per model, pose or effect, and checks on the
 * way that clips exist and that no two models share their parameters. A drawing test calls
 * beginSheet, then place once per cell, then saveShot; place moves a running count along, which
 * beginSheet sets back to zero. Skeletons pass through posed, which freezes them at a chosen
 * moment of a clip so that a sheet looks the same on each run.
 */
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonNode.h"
#include "engine/art/ArtSource.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "engine/text/Label.h"
#include "support/EngineTest.h"
#include "support/Screenshots.h"

namespace {

/// Contact sheets for the tour. A part or recipe that is missing fails them, with or without screenshots.
class FigureGallery : public EngineTest {
protected:
    static constexpr Size kSheet{1920, 1280};

    FigureGallery() {
        installArt();
        director().setDesignSize(kSheet);
        director().setFrameSize(kSheet);
    }

    void beginSheet(int columns, int rows, Color ground) {
        // Clears the previous sheet first, since its figures and captions would otherwise stay
        // under the new ones.
        stage().removeAllChildren();
        stage().emplace<LayerColor>(ground).setContentSize(kSheet);
        columns_ = columns;
        cell_ = {kSheet.width / columns, kSheet.height / rows};
        count_ = 0;
    }

    /// Puts the node into the next cell, `height` of the way up.
    void place(const Ref<Node>& node, double height, std::string_view caption) {
        // Cells fill from the top left, row by row, while y grows upwards. On a sheet of 8 by 5 a
        // cell is 240 by 256, so count 9 is column 1, row 1, and its foot lies at x 1.5 * 240 =
        // 360, y 1280 - 2 * 256 = 768.
        const Vec2 foot{(count_ % columns_ + 0.5) * cell_.width,
                        kSheet.height - (count_ / columns_ + 1) * cell_.height};
        stage().add(node).setPosition(foot + Vec2{0, cell_.height * height});
        Label& label = stage().emplace<Label>(caption, TextStyle{.size = 16, .color = Color::rgb(0x7a8094)});
        label.align({0.5, 0}, foot + Vec2{0, 2});
        // The count is not held against the number of rows, so a test has to begin a new sheet or
        // shorten its list in time.
        ++count_;
    }

    static Ref<SkeletonNode> posed(const SkeletonTemplate& source, std::string_view clip, double fraction) {
        const auto node = make<SkeletonNode>(source);
        EXPECT_TRUE(node->hasAnimation(clip)) << source.data->name << " lacks " << clip;
        // Played once and not looped, so that a fraction of 1, as Poses uses for "die", means the
        // end of the clip.
        node->setAnimation(0, clip, false);
        node->advanceAnimation(node->getAnimationDuration(clip) * fraction);
        node->pause();
        return node;
    }

    static SkeletonTemplate skin(std::string_view name, double scale) {
        return SkeletonTemplate::load(formatText("skin/%s", name), scale);
    }

    /// Those with a number; the others are only there to be built on.
    static std::vector<std::string> models() {
        std::vector<std::string> names = ArtCatalogue::standard().names("skin");
        // The first character decides. For an empty name that is the terminating null, which is no
        // digit, so it goes too.
        std::erase_if(names, [](const std::string& name) { return !std::isdigit(name[0]); });
        return names;
    }

    int columns_ = 1;
    int count_ = 0;
    Size cell_;
};

constexpr Color kPaper = Color::rgb(0xe9e6d6);
constexpr Color kNight = Color::rgb(0x2c3350);

TEST_F(FigureGallery, EveryModelStands) {
    // Must equal the 8 * 3 cells of the sheet begun below.
    constexpr size_t kPerSheet = 24;
    const auto names = models();
    for (size_t i = 0; i < names.size(); ++i) {
        if (i % kPerSheet == 0) beginSheet(8, 3, kPaper);
        place(posed(skin(names[i], 0.58), "idle", 0.1), 0.07, names[i]);
        // Saves when a sheet is full or the names run out: index 23 closes sheet 1, index 24 opens
        // sheet 2.
        if ((i + 1) % kPerSheet == 0 || i + 1 == names.size())
            saveShot(formatText("art-figures-%d", i / kPerSheet + 1));
    }
}

TEST_F(FigureGallery, NoTwoModelsAreAlike) {
    std::map<ArtParams::Entries, std::string> seen;
    for (const std::string& name : models()) {
        ArtParams::Entries looks = ArtCatalogue::standard().find("skin", name)->params.entries();
        // Works on a copy of the entries. Models that differ in nothing but "with" therefore count
        // as alike.
        looks.erase("with");
        const auto [earlier, added] = seen.emplace(looks, name);
        EXPECT_TRUE(added) << name << " looks like " << earlier->second;
    }
}

TEST_F(FigureGallery, HeadsAndCards) {
    auto names = models();
    // 14 * 7 cells hold 98 names; more would run off the sheet.
    names.resize(std::min<size_t>(names.size(), 98));
    for (const char* kind : {"head", "card"}) {
        beginSheet(14, 7, kPaper);
        for (const std::string& name : names) place(make<Sprite>(formatText("%s/%s", kind, name)), 0.55, name);
        saveShot(formatText("art-figure-%ss", kind));
    }
}

TEST_F(FigureGallery, Poses) {
    // Eight poses fill one row, and the five models below make the five rows.
    const std::pair<const char*, double> poses[] = {{"run", 0.1},  {"attack", 0.28}, {"attack", 0.48}, {"attack2", 0.5},
                                                    {"cast", 0.5}, {"hurt", 0.3},    {"die", 1},       {"win", 0.4}};
    beginSheet(8, 5, kPaper);
    for (const char* name : {"11", "12", "2107", "2202", "2312"}) {
        for (const auto& [clip, fraction] : poses) place(posed(skin(name, 0.36), clip, fraction), 0.1, clip);
    }
    saveShot("art-figure-poses");
}

TEST_F(FigureGallery, EffectsAndParticles) {
    beginSheet(8, 3, kNight);
    for (const auto& [name, rig] : standardRigs()) {
        if (rig.defaults.has("bounds") || std::set<std::string>{"effect", "picture", "curtain"}.contains(name))
            continue;
        const Recipe recipe{name, "gallery", {}, {{name, {}}}};
        const auto data = std::make_shared<SkeletonData>(recipe, standardRigs(), ArtCatalogue::standard());
        place(posed({data, name == "banner" ? 0.36 : 0.6}, "animation", 0.3), 0.4, name);
    }
    for (const char* name : {"qipao-01", "youli_choujiiang1", "youli_choujiiang2"}) {
        place(make<ParticleSystem>(formatText("particles/%s", name)), 0.2, name);
    }
    // Gives the particles a second to spread; the rigs were paused by posed and hold still
    // meanwhile.
    wait(1);
    saveShot("art-effects");
}

}  // namespace

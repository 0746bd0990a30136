/*
 * Reads the screen's measures from the director on each call, so they follow a change of design
 * size, and passes scene changes on to it. Pictures go through one shared store: loading a sheet
 * cuts a picture into regions and files them there under "#" names, and making a sprite looks its
 * source up in the same store. A sheet must therefore be loaded before a sprite asks for one of
 * its frames.
 */
#include "ui/common/display.h"

#include "engine/core/Findings.h"
#include "engine/core/Json.h"
#include "engine/core/Services.h"
#include "engine/platform/Files.h"
#include "engine/render/Pictures.h"
#include "engine/render/Sprite.h"
#include "util/string_util.h"

namespace display {
namespace {

struct SceneCount {
    int made = 0;
};

/// A sheet file is JSON: each frame's name with its box, `{"cart.png": [0, 0, 64, 48]}`.
void addSheet(const std::string& sheet, const std::string& image) {
    // A file that cannot be read counts as empty text, so it ends in the same note as malformed
    // JSON and adds no frames.
    const auto frames = tryParseJson(files().read(sheet).value_or(""));
    if (!frames) return noteUnresolved("sheet", sheet);
    const Ref<Picture> whole = pictures().get(image);
    for (const auto& [name, box] : frames->entries()) {
        // The prefix is part of the stored key: the frame "cart.png" is found as "#cart.png".
        pictures().add("#" + name.text(),
                       whole->region({box[0].asReal(), box[1].asReal(), box[2].asReal(), box[3].asReal()}));
    }
}

}  // namespace

Size size() {
    return director().getVisibleSize();
}
double width() {
    return size().width;
}
double height() {
    return size().height;
}
double cx() {
    return width() / 2;
}
double cy() {
    return height() / 2;
}
Vec2 center() {
    return size().center();
}
Size sizeInPixels() {
    return director().getFrameSize();
}
double fitScale() {
    return director().getFitScale();
}

void setAutoScale(Size designSize) {
    director().setDesignSize(designSize);
    // Printed after the change, because width() and height() depend on the design size just set.
    printInfo("display: %d x %d pixels show %.2f x %.2f units", sizeInPixels().width, sizeInPixels().height, width(),
              height());
}

Ref<Scene> newScene(std::string_view name) {
    Ref<Scene> scene = make<Scene>();
    scene->setName(formatText("%s:%d", name.empty() ? "<unknown-scene>" : name, ++service<SceneCount>().made));
    return scene;
}

// The name may be in any letter case. RANDOM has no choice to make here: it gives the same fade as
// FADE.
SceneFade wrapScene(std::string_view transition, double seconds, Color color) {
    const std::string name = string_util::upper(transition);
    if (name != "FADE" && name != "RANDOM") fail("display.wrapScene() - invalid transition %s", transition);
    return {seconds, color};
}

void runScene(const Ref<Scene>& scene, SceneFade transition) {
    director().replaceScene(scene, transition);
}
void pushScene(const Ref<Scene>& scene, SceneFade transition) {
    director().pushScene(scene, transition);
}
Scene* getRunningScene() {
    return director().getRunningScene();
}

// Without `done` the frames are ready on return; with it, only once `done` runs. The names are
// copied into the task because the views may be gone when a background load ends. `done` also runs
// after a sheet that could not be read.
void loadSpriteFrames(std::string_view sheet, std::string_view image, Task done) {
    const Task addFrames(&pictures(), [sheet = std::string(sheet), image = std::string(image), done] {
        addSheet(sheet, image);
        done();
    });
    done ? pictures().loadInBackground(image, addFrames) : addFrames();
}

Ref<Sprite> newSprite(std::string_view source) {
    const Ref<Picture> picture = pictures().find(source);
    if (!picture) fail("display.newSprite() - create sprite failure, source \"%s\"", source);
    return make<Sprite>(picture);
}

}  // namespace display

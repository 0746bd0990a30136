#pragma once

#include <optional>

#include "engine/scene/Director.h"

class Sprite;

/// The screen's measures in design units, and scene switching.
namespace display {

Size size();
double width();
double height();
double cx();
double cy();
Vec2 center();
Size sizeInPixels();
/// Pixels per design unit.
double fitScale();
/// Shows the whole design area at one scale; what a screen has beyond it is added to `size`.
void setAutoScale(Size designSize);

/// Named "name:number", where the number counts the scenes made so far.
Ref<Scene> newScene(std::string_view name = {});
/// The transition of that name ("FADE", or "RANDOM" for any); throws for another.
SceneFade wrapScene(std::string_view transition, double seconds = 0.2, Color color = {0, 0, 0});
void runScene(const Ref<Scene>& scene, SceneFade transition = {});
void pushScene(const Ref<Scene>& scene, SceneFade transition = {});
Scene* getRunningScene();

/// Makes a sheet's frames known by name. With `done`, its picture is loaded in the background.
void loadSpriteFrames(std::string_view sheet, std::string_view image, Task done = {});
/// From a path, or from "#" and a frame's name; throws when there is no such picture.
Ref<Sprite> newSprite(std::string_view source);

}  // namespace display

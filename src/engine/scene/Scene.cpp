/*
 * Gives a new scene the director's visible size as content size.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/Director.h"

Scene::Scene() {
    setContentSize(director().getVisibleSize());
}

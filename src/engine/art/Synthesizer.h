#pragma once

#include "engine/art/Recipe.h"
#include "engine/audio/Audio.h"

/// Plays a "sound" recipe, each layer an instrument with its notes (docs/art.md). Throws when the recipe is faulty.
SoundSamples synthesize(const Recipe& sound);

#pragma once

#include "engine/scene/Node.h"

/// Lines up every emoji in the panel, as "emoji1", "emoji2"... A tap reports the emoji as it is written in a text.
void fillEmojiGrid(Node& panel, Callback<void(const std::string& code)> chosen);

#pragma once

#include "engine/scene/Node.h"

/// Lines up every emoji in the panel, as "emoji1", "emoji2"... A tap reports the emoji as it is written in a text.
/// `scale` is each emoji's animation's; their places do not depend on it.
void fillEmojiGrid(Node& panel, Callback<void(const std::string& code)> chosen, double scale = 1);

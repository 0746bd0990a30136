#pragma once

#include <string>

#include "engine/core/Callback.h"
#include "engine/core/Geometry.h"

/// A comment for the barrage: the dungeon's own message, or a player's comment with the writer's name and rank.
struct BarrageMessage {
    bool isSysMsg = false;
    std::string content;
    std::string nick;
    /// The writer's cultivation rank, which colours the name.
    int dh = 0;
    int64_t id = 0;
};

/// One piece of a barrage line: a name, a character of text, an emoji or the system badge.
struct BarrageElement {
    /// `BAT_CONTENT_TYPE`.
    int type = 2;
    std::string content;
    /// The emoji's code.
    std::string path;
    Color color{255, 255, 255, 255};
    int fontSize = 26;
    /// Makes the piece a link.
    Task callBack;
};

/// A stretch of a comment: text, or an emoji's code.
struct BarragePiece {
    std::string text;
    bool emoji = false;
};

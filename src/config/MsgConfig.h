#pragma once

#include "config/ConfigTable.h"

/// How a result code reaches the player.
enum class MsgEvent { Silent = -1, Logged = 0, Toast = 1, Dialog = 2 };

/// One of the server's result codes.
struct MsgRow {
    int id = 0;
    MsgEvent event = MsgEvent::Silent;
    std::string text;
    FIELDS(id, event, text)
};

inline const ConfigTable<MsgRow> MsgConfig{"MsgConfig"};

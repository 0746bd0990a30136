#pragma once

#include "config/ConfigTable.h"

/// A command of the GM console's batch, which runs them all in id order.
struct GmCmdRow {
    int id = 0;
    /// A server command ("-…") or a local one ("+…"), used as written.
    std::string command;
    /// A note for whoever edits the table; the console shows none.
    std::string des;
    FIELDS(id, command, des)
};

inline const ConfigTable<GmCmdRow> GmCmdConfig{"GmCmdConfig"};

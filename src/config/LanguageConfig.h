#pragma once

#include "config/ConfigTable.h"
#include "engine/core/Format.h"

/// The template of a system message. "[1]", "[2]"... stand for its parameters; the contest log's use "%s" instead.
struct LanguageRow {
    int id = 0;
    std::string title;
    std::string content;
    /// The caption and target of a link after the message, if it has one.
    std::string link_content;
    std::vector<int> link_id;
    std::string icon;
    FIELDS(id, title, content, link_content, link_id, icon)

    std::string iconPath() const { return formatText("uire/tips/%s.png", icon); }
};

inline const ConfigTable<LanguageRow> LanguageConfig{"LanguageConfig"};

#pragma once

#include <map>
#include <regex>

#include "engine/core/Format.h"
#include "engine/platform/Files.h"
#include "util/string_util.h"

/// Replaces some rows of a shipped table, each found by its `field` (the id), and keeps all the others.
template <class Table>
void replaceRows(const Table& table, std::string_view field, const std::map<int, std::string>& rows) {
    const std::string original = files().read(table.file()).value_or("");
    std::string text;
    for (const std::string& line : string_util::split(original, "\n")) {
        const bool replaced = std::ranges::any_of(rows, [&](const auto& row) {
            return line.find(formatText(R"("%s": %s,)", field, row.first)) != std::string::npos;
        });
        if (!replaced) text += line + "\n";
    }
    for (const auto& [id, row] : rows) text += row + "\n";
    table.substitute(text);
}

/// A monster of `MonsterConfig` (the table given) with so many soldiers, its HP, and units of that level; its other
/// fields as shipped. The shipped exploration monsters, sized for a player past the opening, fall to any line-up.
template <class Table>
void strengthenMonster(const Table& monsters, int monsterId, int soldiers, int level) {
    const std::string shipped = files().read(monsters.file()).value_or("");
    std::smatch found;
    if (!std::regex_search(shipped, found, std::regex(formatText(R"(\{"id": %s,[^\n]*)", monsterId))))
        throw std::runtime_error(formatText("no monster %s", monsterId));
    std::string row = std::regex_replace(found.str(), std::regex(R"("soldier": \d+)"),
                                         formatText(R"("soldier": %s)", soldiers));
    row = std::regex_replace(row, std::regex(R"("lv": \d+)"), formatText(R"("lv": %s)", level));
    replaceRows(monsters, "id", {{monsterId, row}});
}

/// The speed functions, opened at those sections.
template <class Table>
void openSpeedsAt(const Table& gameSystems, int twice, int thrice) {
    const auto row = [](int id, const char* name, int section) {
        return section == 0 ? formatText(R"({"id": %s, "name": "%s", "condition": []})", id, name)
                            : formatText(R"({"id": %s, "name": "%s", "condition": [[6, 2, %s]]})", id, name, section);
    };
    replaceRows(gameSystems, "id", {{41, row(41, "二倍速战斗", twice)}, {42, row(42, "三倍速战斗", thrice)}});
}

/*
 * Turns the dungeon files into typed records and reads the few facts needed from the game server's
 * Erlang modules. The record loaders share one path: the name becomes a file path, the text
 * becomes a `Value`, and `fromValue` fills the struct, so a missing file comes back empty while a
 * malformed one throws. The server modules are not parsed as Erlang but searched for fixed text
 * patterns, so a change in how they are laid out has to be matched here. Nothing is cached, so
 * each call reads its file again.
 */
#include "config/MysteryDupData.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "config/ConfigCom.h"
#include "engine/core/Error.h"
#include "engine/core/Format.h"
#include "engine/core/Json.h"
#include "engine/platform/Files.h"
#include "protocol/record_text.h"

namespace {

// Reading happens outside the `try`, so absence stays an ordinary empty result. Parsing and field
// conversion happen inside it, because their errors do not know the file and get its path put in
// front here.
template <class T>
std::optional<T> loadRecord(std::string_view name) {
    const std::string file = mysteryDataFile(name);
    const std::optional<std::string> text = ConfigCom::readFile(file);
    if (!text) return std::nullopt;
    try {
        return fromValue<T>(parseMysteryData(*text));
    } catch (const std::exception& error) {
        fail("%s: %s", file, error.what());
    }
}

}  // namespace

const Value& MysteryInstruct::param(size_t index) const {
    // Static, so that the reference returned for a missing parameter stays valid after the call.
    static const Value absent;
    return index < params.size() ? params[index] : absent;
}

int MysteryInstruct::intParam(size_t index) const {
    return param(index).asInt(0);
}

std::string mysteryDataFile(std::string_view name) {
    return formatText("config/mystery/%s", name);
}

Value parseMysteryData(std::string_view text) {
    const size_t start = text.find_first_not_of(" \t\r\n");
    // Blank text has no first character and takes the module branch too.
    if (start == text.npos || text[start] != '{') {
        Value module = common_util::unserializeModule(text);
        if (module.isNil()) fail("not a module of data");
        return module;
    }
    return parseJson(text);
}

std::optional<MysteryDupConfig> loadMainDupConfig(int dungeonId) {
    return loadRecord<MysteryDupConfig>(formatText("mainDupConfig%d", dungeonId));
}

std::optional<MysteryAreaConfig> loadDupAreaConfig(int areaId) {
    return loadRecord<MysteryAreaConfig>(formatText("dupAreaConfig%d", areaId));
}

void forEachMysteryProcess(int dungeonId, FunctionRef<void(const MysteryAreaPlace&, const MysteryProcess&)> visit) {
    const std::optional<MysteryDupConfig> dungeon = loadMainDupConfig(dungeonId);
    if (!dungeon) return;
    for (const MysteryAreaPlace& place : dungeon->areaList) {
        // The area lives for one turn of the loop, so a visitor must copy what it wants to keep of
        // a process. An area without a file is skipped, but a damaged one throws and ends the walk
        // after earlier areas were already visited.
        const std::optional<MysteryAreaConfig> area = loadDupAreaConfig(place.id);
        if (!area) continue;
        for (const auto& [id, node] : area->tNodeList) {
            for (const MysteryProcess& process : node.process) visit(place, process);
        }
    }
}

std::vector<int> loadMysteryIdList(std::string_view name) {
    // A missing list reads as empty; a damaged one still throws.
    return loadRecord<std::vector<int>>(name).value_or(std::vector<int>{});
}

namespace {

/// The numbers of a list written as "[1,2, 3]".
std::vector<int> numbersIn(std::string_view list) {
    std::vector<int> numbers;
    for (size_t at = 0; at < list.size();) {
        const size_t start = list.find_first_of("-0123456789", at);
        if (start == list.npos) break;
        // Starting one past `start` accepts a leading minus and guarantees progress: "[12,-3]"
        // gives 12, then -3.
        size_t end = start + 1;
        while (end < list.size() && std::isdigit(static_cast<unsigned char>(list[end]))) ++end;
        numbers.push_back(std::atoi(std::string(list.substr(start, end - start)).c_str()));
        at = end;
    }
    return numbers;
}

/// Every clause "name(id)->\n    [list];" of the function, by id; the clause for any other id ("_") is left out.
std::map<int, std::vector<int>> clausesOf(std::string_view text, std::string_view function) {
    std::map<int, std::vector<int>> clauses;
    const std::string head = std::string(function) + "(";
    for (size_t at = text.find(head); at != text.npos; at = text.find(head, at + 1)) {
        const size_t idStart = at + head.size();
        const size_t idEnd = text.find(')', idStart);
        // Each search starts where the one before ended, and a search from `npos` finds nothing,
        // so one check after all three covers a failure at any step.
        const size_t open = text.find('[', idEnd);
        const size_t close = text.find(']', open);
        if (idEnd == text.npos || open == text.npos || close == text.npos) break;
        const std::string_view id = text.substr(idStart, idEnd - idStart);
        if (id.empty() || !std::ranges::all_of(id, [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
            continue;
        // A clause's list follows its head at once: "->", a line feed and the indent.
        if (text.substr(idEnd, open - idEnd).find_first_not_of(")-> \n") != std::string_view::npos) continue;
        // "get_nearpos(10001)->\n    [10002,10003];" stores 10001 with {10002, 10003}. An empty
        // list still makes an entry, and a repeated id keeps its last clause.
        clauses[std::atoi(std::string(id).c_str())] = numbersIn(text.substr(open + 1, close - open - 1));
    }
    return clauses;
}

std::optional<int> fieldOf(std::string_view text, std::string_view field) {
    const size_t at = text.find(std::string(field) + " = ");
    if (at == text.npos) return std::nullopt;
    // The 3 skips " = ". Twelve characters hold any int with its sign, and whatever follows the
    // number in that window is dropped by taking the first: "version = 7," gives 7.
    const std::vector<int> number = numbersIn(text.substr(at + field.size() + 3, 12));
    return number.empty() ? std::nullopt : std::optional(number.front());
}

}  // namespace

// The entry and the version are required, while a function without readable clauses just leaves
// its map empty.
std::optional<MysteryServerModule> parseMysteryServerModule(std::string_view text) {
    if (!text.starts_with("-module(data_mystery_dup")) return std::nullopt;
    const std::optional<int> enter = fieldOf(text, "enter_node");
    const std::optional<int> version = fieldOf(text, "version");
    if (!enter || !version) return std::nullopt;
    return MysteryServerModule{.enter_node = *enter,
                               .version = *version,
                               .nearpos = clausesOf(text, "get_nearpos"),
                               .logiccdns = clausesOf(text, "get_logiccdns")};
}

std::optional<MysteryServerModule> loadEditedServerModule(int dungeonId, const std::string& root) {
    // The file lookup decides which copy of the dungeon is in play, and the prefix test then tells
    // whether that copy is the editor's. `root` is joined without a separator, so it must end with
    // its own slash.
    const std::string played = files().fullPathForFilename(mysteryDataFile(formatText("mainDupConfig%d", dungeonId)));
    if (!played.starts_with(root + std::string(kDupEditeProject))) return std::nullopt;
    const std::optional<std::string> text = readWholeFile(root + formatText(kDupServerModule, dungeonId));
    return text ? parseMysteryServerModule(*text) : std::nullopt;
}

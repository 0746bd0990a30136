/*
 * Reads and writes the map template module as text and builds the paths that the developer tools
 * use. Loading looks in the layout project first and then among the installed files, and parse
 * turns the text into a table sorted by template id. The serise functions go the other way, nested
 * from the whole module down to blocks and placements, so the key names they write must stay those
 * that parse reads.
 */
#include "ui/slgMapEdite/SlgMapTemplate.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "protocol/record_text.h"
#include "util/platform_util.h"

namespace slg_tool_paths {

// Adds the closing slash when it is lacking, because the other paths here are appended directly.
// An empty root stays empty, which leaves those paths relative.
std::string storageRoot() {
    std::string root = platform_util::getStorageEx();
    if (!root.empty() && root.back() != '/') root += '/';
    return root;
}

std::string workspaceClientConfig() {
    return storageRoot() + "../../workspace/cfg/client/config/";
}

std::string workspaceServerData() {
    return storageRoot() + "../../workspace/cfg/server/data/";
}

std::string layoutProjectConfig() {
    return storageRoot() + "uiproject/res/config/";
}

std::string elementImage(std::string_view pathName) {
    return storageRoot() + "uiproject/res/SrcAtlas/atlas/slg/element/" + std::string(pathName) + ".png";
}

// A failure is only logged here, so the caller must act on the returned false.
bool writeWhole(const std::string& path, std::string_view text) {
    const bool written = files().write(path, text);
    if (!written) printError("could not write %s", path);
    return written;
}

}  // namespace slg_tool_paths

namespace slg_map_template {
namespace {

/// The entries of a table read as data, whether it came out as a list or a map.
template <class Visit>
void eachEntry(const Value& table, Visit visit) {
    // List items get keys counted from 1, as in Lua, so the first item is visited under key 1.
    for (size_t i = 0; i < table.items().size(); ++i) visit(Value(int64_t(i + 1)), table.items()[i]);
    for (const auto& [key, value] : table.entries()) visit(key, value);
}

}  // namespace

// Text that yields no table gives an absent result, while an empty table gives an empty result
// that is present.
std::optional<SlgMapTemplateTable> parse(std::string_view text) {
    const Value module = common_util::unserializeModule(text);
    if (!module.isList() && !module.isMap()) return {};
    SlgMapTemplateTable table;
    eachEntry(module, [&](const Value& key, const Value& row) {
        // A row under a non-numeric key, or one that is no table, is skipped without failing the
        // rest.
        if (!key.isNumber() || (!row.isMap() && !row.isList())) return;
        SlgMapTemplate& item = table[key.asInt()];
        // The id comes from the key in the module; the row's own id field is not read.
        item.id = key.asInt();
        eachEntry(row["block"], [&](const Value& tile, const Value& flag) {
            if (tile.isNumber() && flag.isNumber()) item.block[tile.asInt()] = flag.asInt();
        });
        for (const Value& placement : row["element"].items()) {
            item.element.push_back({.guid = placement["guid"].asInt(),
                                    .element_id = placement["element_id"].asInt(),
                                    .posX = placement["posX"].asReal(),
                                    .posY = placement["posY"].asReal()});
        }
    });
    return table;
}

std::string seriseConfigBlock(const std::map<int, int>& block) {
    std::string text = "{";
    for (const auto& [key, flag] : block) {
        // The last tile has the key 10 · 1000 + 10 = 10010, so 11001 is dropped. Flags of 0 are
        // dropped too, and a tile without an entry stands for them.
        if (key <= 10010 && flag != 0) text += formatText("[%d] = %d,", key, flag);
    }
    return text + "}";
}

std::string seriseConfigElement(const std::vector<SlgMapPlacement>& element) {
    std::string text = "{\n";
    for (size_t i = 0; i < element.size(); ++i) {
        const SlgMapPlacement& placement = element[i];
        // The position is counted from 1: a third placement with guid 0 is written as guid 3.
        const int guid = placement.guid > 0 ? placement.guid : int(i + 1);
        // Positions keep two decimals, so 53.126 is read back as 53.13.
        text += formatText("            {guid = %d,element_id = %d, posX = %.2f, posY = %.2f},\n", guid,
                           placement.element_id, placement.posX, placement.posY);
    }
    return text + "        }";
}

std::string seriseConfigItem(const SlgMapTemplate& item) {
    std::string text = formatText("M[%d] = \n", item.id);
    text += "    {\n";
    text += formatText("        id = %d,\n", item.id);
    text += "        block = " + seriseConfigBlock(item.block) + ",\n";
    text += "        element = " + seriseConfigElement(item.element) + ",\n";
    return text + "    }\n";
}

std::string seriseConfig(const SlgMapTemplateTable& table) {
    std::string text = "local M = {}\n";
    // The map iterates by rising id, so equal tables give equal text.
    for (const auto& [id, item] : table) text += seriseConfigItem(item);
    return text + "return M";
}

SlgMapTemplateTable load() {
    // Read afresh every time: the editor and the generator must see the last save, never a cached copy.
    std::optional<std::string> text = readWholeFile(slg_tool_paths::layoutProjectConfig() + std::string(kModule));
    // The installed module is tried only when the first file cannot be read. A first file that
    // reads but does not parse ends in an empty table.
    if (!text) text = files().read("config/" + std::string(kModule));
    if (!text) return {};
    std::optional<SlgMapTemplateTable> table = parse(*text);
    if (!table) {
        printError("%s is no module of map templates", kModule);
        return {};
    }
    return std::move(*table);
}

}  // namespace slg_map_template

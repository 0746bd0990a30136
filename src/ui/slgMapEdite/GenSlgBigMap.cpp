/*
 * Builds the whole world map from the template table and writes it as a client module and, outside
 * debug, an Erlang server module. generate lays down function buildings first, then area borders,
 * then the templates cell by cell; borders overwrite buildings, while templates fill only tiles
 * that have no flag yet. run ties the steps together: it generates, writes, and loads the written
 * client file back into the running game.
 */
#include "ui/slgMapEdite/GenSlgBigMap.h"

#include <cmath>

#include "Game.h"
#include "engine/core/Format.h"
#include "engine/platform/Files.h"
#include "types/SlgType.h"

namespace {

constexpr int kTemplateTiles = 10;
constexpr int kGridCells = 40;
constexpr int kLastKey = SlgMapGridCnt * 1000 + SlgMapGridCnt;

void placeFunctionBuildings(SlgWorldMap& world) {
    for (const int id : SlgFuncBuildingConfig.getIds()) {
        const SlgFuncBuildingRow* row = SlgFuncBuildingConfig.find(id);
        if (!row) continue;
        for (const SlgGrid& offset : row->block) {
            world.block[convetGridToKey(row->pos.x + offset.x, row->pos.y + offset.y)] =
                int(SLG_MAP_BLOCK_FLAG::funcBuiding);
        }
    }
}

void placeAreaBorders(SlgWorldMap& world) {
    const int border = int(SLG_MAP_BLOCK_FLAG::splitBlock);
    for (const int id : WorldAreaConfig.getIds()) {
        const WorldAreaRow* area = WorldAreaConfig.find(id);
        if (!area) continue;
        const auto [x1, y1] = area->start_pos;
        const auto [x2, y2] = area->end_pos;
        // Both corners are part of the border, and the start must not exceed the end, or the loops
        // do nothing. An area from (1, 1) to (3, 3) gets eight border tiles around (2, 2).
        for (int y = y2; y >= y1; --y) {
            world.block[convetGridToKey(x2, y)] = border;
            world.block[convetGridToKey(x1, y)] = border;
        }
        for (int x = x2; x >= x1; --x) {
            world.block[convetGridToKey(x, y1)] = border;
            world.block[convetGridToKey(x, y2)] = border;
        }
        // Only the special area has its inside filled; the strict bounds keep its own border
        // intact.
        if (id != SpeicialAreaId) continue;
        for (int x = x1 + 1; x < x2; ++x) {
            for (int y = y1 + 1; y < y2; ++y) world.block[convetGridToKey(x, y)] = int(SLG_MAP_BLOCK_FLAG::cloudBlock);
        }
    }
}

bool isBorder(const SlgWorldMap& world, int x, int y) {
    return world.getBlock(convetGridToKey(x, y)) == SLG_MAP_BLOCK_FLAG::splitBlock;
}

/// Whether a placement may stand on its anchor tile; a footprint that touches a border lifts its tiles' other flags.
bool passesPlacementTest(SlgWorldMap& world, int elementId, int key) {
    const SlgMapElementRow* row = SlgMapElementConfig.find(elementId);
    if (!row) return false;
    const SlgGrid anchor = convertKeyToGrid(key);
    // An element without a footprint is judged by its anchor tile alone.
    if (row->block.empty()) return !isBorder(world, anchor.x, anchor.y);
    const bool touchesBorder = std::ranges::any_of(
        row->block, [&](const SlgGrid& offset) { return isBorder(world, anchor.x + offset.x, anchor.y + offset.y); });
    if (!touchesBorder) return true;
    for (const SlgGrid& offset : row->block) {
        const int tile = convetGridToKey(anchor.x + offset.x, anchor.y + offset.y);
        // Border tiles keep their flag, so an area's outline stays closed even where an element is
        // refused.
        if (world.getBlock(tile) != SLG_MAP_BLOCK_FLAG::splitBlock) world.block.erase(tile);
    }
    return false;
}

void placeTemplate(SlgWorldMap& world, const SlgMapTemplate& item, int ox, int oy) {
    for (const auto& [local, flag] : item.block) {
        const int lx = int(std::floor(local / 1000.0));
        // Splits the local key and moves it by the cell's origin: 3007 is tile (3, 7), and with an
        // origin of (20, 10) it becomes 23017.
        const int key = (ox + lx) * 1000 + (oy + local - 1000 * lx);
        // Cells of the outer ring can give keys below the map: tile (1, 1) with an origin of (-10,
        // 0) gives -8999 and is dropped. A key already present wins, which protects buildings and
        // borders.
        if (key > 0 && key <= kLastKey && !world.block.contains(key)) world.block[key] = flag;
    }
    for (const SlgMapPlacement& placement : item.element) {
        const SlgElementPlacement placed{.element_id = placement.element_id,
                                         .posX = ox * SlgMapGridLen + placement.posX,
                                         .posY = oy * SlgMapGridLen + placement.posY};
        const int key = SlgWorldMap::placementKey(placed.posX, placed.posY);
        // The elements come after the template's flags, so a refused element can lift the flags
        // its footprint has just received. Several elements may share one key.
        if (passesPlacementTest(world, placed.element_id, key)) world.element[key].push_back(placed);
    }
}

}  // namespace

SlgWorldMap GenSlgBigMap::generate(const SlgMapTemplateTable& templates) {
    SlgWorldMap world;
    placeFunctionBuildings(world);
    placeAreaBorders(world);
    for (int tx = 0; tx <= kGridCells + 1; ++tx) {
        for (int ty = 0; ty <= kGridCells + 1; ++ty) {
            // The ring of cells just outside the grid takes template 0.
            const bool inGrid = tx >= 1 && tx <= kGridCells && ty >= 1 && ty <= kGridCells;
            const std::optional<int> id = inGrid ? slgMapConfigGrid(tx, ty) : 0;
            if (!id) continue;
            const auto item = templates.find(*id);
            if (item == templates.end()) continue;
            // Cell 1 starts at origin 0 and covers tiles 1 to 10; cell 40 starts at 390 and covers
            // 391 to 400.
            placeTemplate(world, item->second, kTemplateTiles * (tx - 1), kTemplateTiles * (ty - 1));
        }
    }
    return world;
}

std::string GenSlgBigMap::serverModule(const SlgWorldMap& world) {
    std::string text = "-module(data_world_map).\n\n-export([get/1, get_1/0, get_single/0]).\n\n";
    std::string blocked, single;
    for (const auto& [key, flag] : world.block) {
        text += formatText("get(%d)-> %d;\n\n", key, flag);
        // Other flags, such as borders and buildings, appear only in get/1. get_1 lists both block
        // kinds, and get_single only the second.
        if (flag != int(SLG_MAP_BLOCK_FLAG::block) && flag != int(SLG_MAP_BLOCK_FLAG::speciOneBlock)) continue;
        blocked += (blocked.empty() ? "" : ",") + std::to_string(key);
        if (flag == int(SLG_MAP_BLOCK_FLAG::speciOneBlock)) single += (single.empty() ? "" : ",") + std::to_string(key);
    }
    // Erlang tries clauses from the top, so the catch-all must come last; it also ends the
    // function when the world has no flags.
    text += "get(_)->\n\tundefined.\n\n";
    text += "get_1()->\n    [" + blocked + "].\n\n";
    return text + "get_single()->\n    [" + single + "].\n\n";
}

std::string GenSlgBigMap::clientModulePath(bool debug) {
    return (debug ? slg_tool_paths::layoutProjectConfig() : slg_tool_paths::workspaceClientConfig()) + "data_world_map";
}

std::string GenSlgBigMap::serverModulePath() {
    return slg_tool_paths::workspaceServerData() + "data_world_map.erl";
}

bool GenSlgBigMap::loadClientModule(const std::string& path) {
    std::optional<std::string> text = readWholeFile(path);
    // The text is parsed before it replaces the current configuration, so an unreadable file
    // leaves the map in use as it was.
    if (!text || !world_map::parse(*text)) return false;
    SlgWorldMapConfig.substitute(std::move(*text));
    funcSLgInitConfig();
    return true;
}

bool GenSlgBigMap::run(bool debug) {
    const SlgWorldMap world = generate(slg_map_template::load());
    std::vector<std::string> unwritten;
    const std::string client = clientModulePath(debug);
    if (!slg_tool_paths::writeWhole(client, world_map::write(world))) unwritten.push_back(client);
    if (!debug && !slg_tool_paths::writeWhole(serverModulePath(), serverModule(world))) {
        unwritten.push_back(serverModulePath());
    }
    // The new map is loaded only when the writes succeeded. A client file that fails to load is
    // reported in the same message as one that couldn't be written.
    if (unwritten.empty() && !loadClientModule(client)) unwritten.push_back(client);
    if (!unwritten.empty()) {
        std::string names;
        for (const std::string& path : unwritten) names += (names.empty() ? "" : "、") + path;
        Game.tipMsg("生成slg大地图数据失败，未能写入：" + names);
        return false;
    }
    Game.tipMsg("生成slg大地图数据成功，请提交数据");
    return true;
}

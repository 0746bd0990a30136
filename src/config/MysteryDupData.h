#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/FunctionRef.h"
#include "engine/core/Format.h"

// The exploration dungeons' data files under res/config/mystery/: one record to a file, read as data and never run.
// The dungeon editor (src/ui/dupEdite/) writes them; `DupEditeData.h` names these records as the editor does.
// Every node, process, condition and instruction of area A has a logic id counted from A * 10000 + 1.

/// A point of a road, in the coordinates of its area (of the dungeon, once loaded).
struct MysteryPoint {
    int x = 0;
    int y = 0;
    FIELDS(x, y)
    bool operator==(const MysteryPoint&) const = default;
};

/// The shape of a link that is not walked in a straight line.
struct MysteryRoad {
    /// A node of the same node's `nexts`.
    int endId = 0;
    /// The points between the two nodes, in walking order, without either node.
    std::vector<MysteryPoint> path;
    /// Always 0.
    int roadId = 0;
    FIELDS(endId, path, roadId)
};

/// What a logic process waits for; `params` as the kind's row of `mysteryConditionConfig` lists them.
struct MysteryCondition {
    int logicId = 0;
    int proId = 0;
    int posNode = 0;
    /// `MS_CONDITION_TYPE`, or 1 and 2.
    int type = 0;
    std::vector<Value> params;
    FIELDS(logicId, proId, posNode, type, params)
};

/// One step of a logic process; a value missing from the end of `params` reads as absent.
struct MysteryInstruct {
    int logicId = 0;
    int proId = 0;
    int posNode = 0;
    /// `MS_INSTRUCT_TYPE`, or 1 and 2.
    int type = 0;
    std::vector<Value> params;
    /// Milliseconds to wait after it before the next.
    int time = 0;
    /// 1: left out when its process is replayed.
    int skip = 0;
    FIELDS(logicId, proId, posNode, type, params, time, skip)

    /// The parameter at `index` (from 0), or nil past the end.
    const Value& param(size_t index) const;
    int intParam(size_t index) const;
};

/// A logic process: when all its conditions are met, its instructions run in order.
struct MysteryProcess {
    int logicId = 0;
    int posNode = 0;
    /// `MS_LOGIC_NODE_TYPE`.
    int type = 0;
    std::vector<MysteryCondition> cdns;
    std::vector<MysteryInstruct> inss;
    FIELDS(logicId, posNode, type, cdns, inss)
};

/// A map node with its links and processes.
struct MysteryNode {
    int logicId = 0;
    int x = 0;
    int y = 0;
    /// The nodes of the area whose `nexts` hold this one.
    std::vector<int> lasts;
    /// The nodes of the area that this one links to.
    std::vector<int> nexts;
    std::vector<MysteryRoad> tRoad;
    /// In creation order.
    std::vector<MysteryProcess> process;
    FIELDS(logicId, x, y, lasts, nexts, tRoad, process)
};

/// Where an area's background layer lies in the area, and its scale in percent.
struct MysteryMapInfo {
    int x = 0;
    int y = 0;
    double scale = 100;
    FIELDS(x, y, scale)
};

/// The record of file `dupAreaConfig<A>`.
struct MysteryAreaConfig {
    MysteryMapInfo mapInfo;
    /// Each [image id, x, y] in the background layer before `scale`.
    std::vector<std::vector<int>> bg;
    std::map<int, MysteryNode> tNodeList;
    FIELDS(mapInfo, bg, tNodeList)

    /// The picture of a background piece's image id.
    static std::string bgPath(int image) { return formatText("uires/mystery/map/%s.png", image); }
};

/// Where an area lies in a dungeon.
struct MysteryAreaPlace {
    int id = 0;
    int x = 0;
    int y = 0;
    /// The editor's extent of its background; not read at run time.
    int wid = 0;
    int hei = 0;
    FIELDS(id, x, y, wid, hei)
};

/// The record of file `mainDupConfig<N>`.
struct MysteryDupConfig {
    int id = 0;
    /// The editor's names; the catalogue names what players see.
    std::string name;
    int enterNodeId = 0;
    std::string passdes;
    /// Image "uires/mystery/map/%d.png".
    int farbg = 0;
    int version = 0;
    int wid = 0;
    int hei = 0;
    std::vector<MysteryAreaPlace> areaList;
    FIELDS(id, name, enterNodeId, passdes, farbg, version, wid, hei, areaList)

    /// The far background, which shows nothing for an id without a picture.
    std::string farBgPath() const { return formatText("uires/mystery/map/%d.png", farbg); }
};

/// "config/mystery/mainDupConfig6" and the like: a module of data, "local M = {...} return M", as the dungeon editor
/// writes it.
std::string mysteryDataFile(std::string_view name);
/// The table of a module of data; a text that begins with "{" is read as JSON, the form in which tests stand in
/// their own records. Throws on anything else.
Value parseMysteryData(std::string_view text);
/// Nothing without such a file; a damaged file is an `Error` that names it.
std::optional<MysteryDupConfig> loadMainDupConfig(int dungeonId);
std::optional<MysteryAreaConfig> loadDupAreaConfig(int areaId);
/// Each process of the dungeon's areas that have files, area by area, with the area's place in the dungeon; nothing
/// without the dungeon.
void forEachMysteryProcess(int dungeonId, FunctionRef<void(const MysteryAreaPlace&, const MysteryProcess&)> visit);
/// `mainDupIdsConfig` or `dupAreaIdsConfig`: the ids that the editor offers.
std::vector<int> loadMysteryIdList(std::string_view name);

/// Below the storage root: the resources of the layout project, where the dungeon editor writes the modules above
/// (config/mystery/<name>), and the game server's data modules that it writes beside them.
inline constexpr std::string_view kDupEditeProject = "uiproject/res/";
inline constexpr std::string_view kDupServerModule = "../../workspace/cfg/server/data/mystery/data_mystery_dup%d.erl";

/// What the game server's data module of a dungeon, data_mystery_dup<N>.erl, says: the entry, the revision, each
/// node's neighbours and each process's server-side conditions.
struct MysteryServerModule {
    int enter_node = 0;
    int version = 0;
    std::map<int, std::vector<int>> nearpos;
    std::map<int, std::vector<int>> logiccdns;
};
/// Absent for a text that is no such module.
std::optional<MysteryServerModule> parseMysteryServerModule(std::string_view text);
/// The server module that the dungeon editor wrote for the dungeon, when the dungeon being played is the one it wrote
/// (its module resolves to the layout project below `root`); absent otherwise.
std::optional<MysteryServerModule> loadEditedServerModule(int dungeonId, const std::string& root);

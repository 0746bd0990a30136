#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "config/MysteryDupData.h"

// The exploration dungeons' data files as the dungeon editor reads and writes them. The records are those that the
// engine loads (config/MysteryDupData.h), under the editor's names:
//
//   AreaData          one area: `mapInfo`, `bg` {picture, x, y} in drawing order, `tNodeList` by logic id
//   AreaNodeData      a node: `logicId` (its key), `x`, `y`, `lasts` (derived at each write), `nexts`, `tRoad`,
//   `process` AreaRoadData      the turning points of a link, stored on the node whose `nexts` holds it; at most 20
//   points LogicProcessData  `logicId`, `posNode`, `type` (MS_LOGIC_NODE_TYPE), `cdns`, `inss` ConditionData `logicId`,
//   `proId`, `posNode`, `type` (a row of mysteryConditionConfig), `params` InstructData      as a condition, with
//   `time` (milliseconds) and `skip` (0 or 1) mainDupConfig     one dungeon: `id`, `name`, `enterNodeId`, `passdes`,
//   `farbg`, `version`, `wid`, `hei`, `areaList`
//
// Every node, process, condition and instruction of area A takes its logic id from one counter of that area
// (`DupLogicIdCounter`), A * 10000 + 1 to A * 10000 + 9999, so the area of any id is id / 10000. A parameter is a
// number or a text, as the kind's `param_type` says ("i" or "s"); the writers write as many as it lists.

using AreaData = MysteryAreaConfig;
using AreaNodeData = MysteryNode;
using AreaRoadData = MysteryRoad;
using LogicProcessData = MysteryProcess;
using ConditionData = MysteryCondition;
using InstructData = MysteryInstruct;
using mainDupConfig = MysteryDupConfig;

/// The most turning points a road may have.
inline constexpr int kMaxRoadPoints = 20;
/// The logic ids of an area: A * 10000 + 1 to A * 10000 + kAreaLogicIds.
inline constexpr int kAreaLogicIds = 9999;

/// Hands out the logic ids of one area. Each is the highest id of the area so far plus 1, the first A * 10000 + 1.
class DupLogicIdCounter {
public:
    DupLogicIdCounter() = default;
    /// Starts from the highest logic id that the area holds.
    DupLogicIdCounter(int areaId, const AreaData& area);

    /// The next id; absent once the area's block is used up, so that no id falls into the next area's.
    std::optional<int> genNewDupLogicId();
    int areaId() const { return areaId_; }
    /// 0 while the area holds no logic id.
    int highest() const { return highest_; }

    /// The highest of the node keys and of the logic ids of every process, condition and instruction; 0 for none.
    static int highestLogicId(const AreaData& area);

private:
    int areaId_ = 0;
    int highest_ = 0;
};

/// Derives every node's `lasts` from the `nexts` of the others, and drops the links to nodes that are gone.
void deriveAreaLinks(AreaData& area);

/// A text between double quotes, with the escapes that make it read back the same.
std::string quoteDupText(std::string_view text);
/// The parameters as the kind's `param_type` lists them, separated by commas: an "i" in decimal (0 when it is not a
/// number), an "s" quoted. Values beyond the list are left out, missing ones written empty.
std::string renderDupParams(const std::vector<Value>& params, const std::vector<std::string>& paramType);

/// The text of dupAreaConfig<A>: one line, a line break and "return M". `lasts` is derived and dead links left out.
std::string seriseAreaConfig(const AreaData& area);
/// The text of dupAreaIdsConfig or mainDupIdsConfig.
std::string seriseIdList(const std::vector<int>& ids);
/// The text of mainDupConfig<N>: one line; the placements of areas that `areaExists` denies are left out.
std::string seriseDupConfig(const mainDupConfig& dungeon, const std::function<bool(int areaId)>& areaExists);
/// The text of the server's data_mystery_dup<N>.erl, from the areas that `loadArea` gives.
std::string seriseDupServerModule(const mainDupConfig& dungeon,
                                  const std::function<std::optional<AreaData>(int areaId)>& loadArea);
/// A dungeon id without a file reads as this.
mainDupConfig defaultDupConfig(int id);
/// `mapInfo` x 0, y 0, scale 100 stands in for a missing one: what readers take an area without it to be.
AreaData readAreaModule(std::string_view text);

/// Where the editors keep their files, below the storage root, and how they read them back: always from the file,
/// never from a cache. The module names config/mystery/<name> resolve there once the editor has opened, so that the
/// engine plays what the editor wrote.
namespace dup_files {

/// The storage root + "uiproject/res/config/mystery/": the layout project's configuration folder.
std::string moduleFolder();
/// The storage root + "../../workspace/cfg/server/data/mystery/".
std::string serverFolder();
std::string serverModulePath(int dungeonId);

/// Puts the layout project's resources first on the search path, and gives it the shipped modules when it has none.
void prepare();

/// Whether the module's file opens for reading.
bool exists(std::string_view module);
std::optional<std::string> read(std::string_view module);
/// Replaces the file whole; false when it could not be written.
bool write(std::string_view module, std::string_view text);
bool writeServerModule(int dungeonId, std::string_view text);
/// A missing file is no error.
void remove(std::string_view module);
void removeServerModule(int dungeonId);

std::string areaModule(int areaId);
std::string dupModule(int dungeonId);
inline constexpr std::string_view kAreaIds = "dupAreaIdsConfig";
inline constexpr std::string_view kDupIds = "mainDupIdsConfig";

/// An id list read afresh; empty when it is missing or unreadable.
std::vector<int> readIdList(std::string_view module);
/// An area read afresh; absent when its module is missing or unreadable.
std::optional<AreaData> readArea(int areaId);

}  // namespace dup_files

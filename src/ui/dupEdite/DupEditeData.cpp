/*
 * Turns dungeon and area data into Lua modules and into one Erlang module per dungeon, reads the
 * Lua modules back, and hands out logic ids. The serialisers only build text; the functions in
 * `dup_files` do the disk access and address Lua modules by bare name. Parameter lists in both
 * languages pass through `renderDupParams`, and the config tables, not the data, decide their
 * length and types. Back links are derived from the forward links when an area is serialised,
 * while the server module takes them as loaded, so the areas handed to it must already carry them.
 */
#include "ui/dupEdite/DupEditeData.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "config/MysteryConfig.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "ui/slgMapEdite/SlgMapTemplate.h"

namespace {

// `%.14g` drops trailing zeros, so 3.0 is written as `3` and 0.5 as `0.5`. The longest result,
// with sign, point and exponent, fits the 32 bytes.
std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.14g", value);
    return text;
}

// The separator depends on the text so far being non-empty, not on the index, so a leading item
// that renders as nothing gets no separator after it. The callers here always render at least a
// digit or a pair of braces.
template <class Item, class Write>
std::string joined(const std::vector<Item>& items, std::string_view separator, Write write) {
    std::string text;
    for (const Item& item : items) {
        if (!text.empty()) text += separator;
        text += write(item);
    }
    return text;
}

std::string joinedIds(const std::vector<int>& ids, std::string_view separator) {
    return joined(ids, separator, [](int id) { return std::to_string(id); });
}

// The reference stays valid after the call because it points to the config row or to the static
// empty list. An unknown type is logged and gives no parameter types, so its parameters are
// written as an empty list.
const std::vector<std::string>& conditionParams(int type) {
    static const std::vector<std::string> none;
    const MysteryConditionRow* row = mysteryConditionConfig.find(type);
    if (!row) printRelease("mysteryConditionConfig没有id：%d", type);
    return row ? row->param_type : none;
}

const std::vector<std::string>& instructParams(int type) {
    static const std::vector<std::string> none;
    const MysteryInstructRow* row = mysteryInstructConfig.find(type);
    if (!row) printRelease("mysteryInstructConfig没有id：%d", type);
    return row ? row->param_type : none;
}

// An unknown type counts as not for the server, so its condition is left out of the server module.
bool conditionForServer(int type) {
    const MysteryConditionRow* row = mysteryConditionConfig.find(type);
    return row && row->is_server == 1;
}

bool instructForServer(int type) {
    const MysteryInstructRow* row = mysteryInstructConfig.find(type);
    return row && row->is_server == 1;
}

}  // namespace

// ---- Logic ids

DupLogicIdCounter::DupLogicIdCounter(int areaId, const AreaData& area)
    : areaId_(areaId), highest_(highestLogicId(area)) {}

// Area 3 without any ids starts from 30000, so its first new id is 30001. Later ids go on from the
// highest one, and gaps left by deletions below it are not filled. At the end of the area's range
// the result is empty and the counter stays put, so callers must handle getting no id.
std::optional<int> DupLogicIdCounter::genNewDupLogicId() {
    if (highest_ == 0) highest_ = areaId_ * 10000;
    if (highest_ >= areaId_ * 10000 + kAreaLogicIds) return std::nullopt;
    return ++highest_;
}

// Nodes, processes, conditions and instructions share one number space, so all four levels must be
// scanned or a new id could repeat an existing one. A node counts by its map key. An area without
// nodes gives 0, which `genNewDupLogicId` takes as "not started".
int DupLogicIdCounter::highestLogicId(const AreaData& area) {
    int highest = 0;
    for (const auto& [key, node] : area.tNodeList) {
        highest = std::max(highest, key);
        for (const LogicProcessData& process : node.process) {
            highest = std::max(highest, process.logicId);
            for (const ConditionData& condition : process.cdns) highest = std::max(highest, condition.logicId);
            for (const InstructData& instruct : process.inss) highest = std::max(highest, instruct.logicId);
        }
    }
    return highest;
}

// ---- Writing

void deriveAreaLinks(AreaData& area) {
    // All back links are cleared before any is added, in a loop of their own: clearing inside the
    // next loop would wipe links that earlier nodes had just added.
    for (auto& [key, node] : area.tNodeList) node.lasts.clear();
    for (auto& [key, node] : area.tNodeList) {
        // Links to deleted nodes must go first, since `at` below throws on an absent key. With
        // nodes 1 and 2 and `nexts` of 1 being {2, 9}, node 1 keeps {2} and node 2 gets 1 in its
        // `lasts`.
        std::erase_if(node.nexts, [&](int next) { return !area.tNodeList.contains(next); });
        for (int next : node.nexts) area.tNodeList.at(next).lasts.push_back(key);
    }
}

// The four escapes mean the same in Lua and Erlang, so both writers can use this. Other bytes pass
// unchanged; `a"b` becomes `"a\"b"`.
std::string quoteDupText(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        switch (c) {
            case '"': quoted += "\\\""; break;
            case '\\': quoted += "\\\\"; break;
            case '\n': quoted += "\\n"; break;
            case '\r': quoted += "\\r"; break;
            default: quoted += c;
        }
    }
    return quoted + '"';
}

// The loop runs over the declared types, so surplus values are dropped and missing ones are filled
// in. Two numeric types with the single value 7 give `7,0`; a missing text gives `""`. That keeps
// every later parameter at its position.
std::string renderDupParams(const std::vector<Value>& params, const std::vector<std::string>& paramType) {
    std::string text;
    for (size_t i = 0; i < paramType.size(); ++i) {
        if (i > 0) text += ",";
        const Value value = i < params.size() ? params[i] : Value();
        if (paramType[i] == "s") {
            text += quoteDupText(value.isText() ? value.text() : value.isNumber() ? value.toString() : "");
        } else {
            text += value.isNumber() ? number(value.asReal(0)) : "0";
        }
    }
    return text;
}

std::string seriseAreaConfig(const AreaData& source) {
    // Works on a copy, because deriving the links changes `nexts` and `lasts` and the caller's
    // area must stay as it is.
    AreaData area = source;
    deriveAreaLinks(area);
    const std::string bg =
        joined(area.bg, ",", [](const std::vector<int>& piece) { return "{" + joinedIds(piece, ",") + "}"; });
    std::string text = formatText("local M={mapInfo={x=%d,y=%d,scale=%.2f},bg={%s},tNodeList={", area.mapInfo.x,
                                  area.mapInfo.y, area.mapInfo.scale, bg);
    for (const auto& [key, node] : area.tNodeList) {
        std::string nexts;
        // Leaves a comma after the last id, which Lua allows in a table.
        for (int next : node.nexts) nexts += std::to_string(next) + ",";
        const std::string roads = joined(node.tRoad, ",", [](const AreaRoadData& road) {
            const std::string path = joined(
                road.path, ",", [](const MysteryPoint& point) { return formatText("{x=%d,y=%d}", point.x, point.y); });
            return formatText("{endId=%d,path={%s},roadId=%d}", road.endId, path, road.roadId);
        });
        // `proId` and `posNode` inside conditions and instructions come from the enclosing process
        // and node, so they always match the place where the entry is written.
        const std::string processes = joined(node.process, ",", [&](const LogicProcessData& process) {
            const std::string cdns = joined(process.cdns, ",", [&](const ConditionData& condition) {
                return formatText("{logicId=%d,proId=%d,posNode=%d,type=%d,params={%s}}", condition.logicId,
                                  process.logicId, key, condition.type,
                                  renderDupParams(condition.params, conditionParams(condition.type)));
            });
            const std::string inss = joined(process.inss, ",", [&](const InstructData& instruct) {
                return formatText("{logicId=%d,proId=%d,posNode=%d,type=%d,params={%s},time=%d,skip=%d}",
                                  instruct.logicId, process.logicId, key, instruct.type,
                                  renderDupParams(instruct.params, instructParams(instruct.type)), instruct.time,
                                  instruct.skip);
            });
            return formatText("{logicId=%d,posNode=%d,type=%d,cdns={%s},inss={%s}}", process.logicId, key, process.type,
                              cdns, inss);
        });
        text += formatText("[%d]={logicId=%d,x=%d,y=%d,lasts={%s},nexts={%s},tRoad={%s},process={%s}},", key, key,
                           node.x, node.y, joinedIds(node.lasts, ","), nexts, roads, processes);
    }
    return text + "},}\nreturn M";
}

// The ids 3 and 5 give `{3,5,}`; an empty list gives `{}`.
std::string seriseIdList(const std::vector<int>& ids) {
    std::string text = "local M = {";
    for (int id : ids) text += std::to_string(id) + ",";
    return text + "}\nreturn M";
}

std::string seriseDupConfig(const mainDupConfig& dungeon, const std::function<bool(int areaId)>& areaExists) {
    std::string places;
    for (const MysteryAreaPlace& place : dungeon.areaList) {
        // Places whose area does not exist are left out of the text only; the dungeon passed in
        // keeps them.
        if (!areaExists(place.id)) continue;
        places +=
            formatText("{id = %d,x = %d,y = %d,wid = %d,hei = %d},", place.id, place.x, place.y, place.wid, place.hei);
    }
    return formatText(
        "local M = {id = %d,name = %s,enterNodeId = %d,passdes = %s,farbg = %d, version = %d, wid = %d,hei = %d,"
        "areaList = {%s},} return M",
        dungeon.id, quoteDupText(dungeon.name), dungeon.enterNodeId, quoteDupText(dungeon.passdes), dungeon.farbg,
        dungeon.version, dungeon.wid, dungeon.hei, places);
}

std::string seriseDupServerModule(const mainDupConfig& dungeon,
                                  const std::function<std::optional<AreaData>(int areaId)>& loadArea) {
    std::string text = formatText("-module(data_mystery_dup%d).\n\n", dungeon.id);
    text +=
        "-include(\"record/data_mystery_spec_record.hrl\").\n\n"
        "-export([get_baseinfo/0,get_nearpos/1,get_logiccdns/1,get_condition/1,get_instruct/1]).\n\n";
    text += formatText(
        "get_baseinfo()->\n    #mystery_base_info\n    {\n        enter_node = %d,\n        version = %d\n    }.\n\n",
        dungeon.enterNodeId, dungeon.version);
    // Erlang wants all clauses of a function together. The `get_nearpos` clauses go straight into
    // `text`, while those of the other three functions are collected here and appended after the
    // loop.
    std::string processes, conditions, instructs;
    for (const MysteryAreaPlace& place : dungeon.areaList) {
        const std::optional<AreaData> area = loadArea(place.id);
        if (!area) continue;
        for (const auto& [key, node] : area->tNodeList) {
            std::string near = joinedIds(node.lasts, ",");
            // The comma is added only when both lists hold something: lasts {1} and nexts {2,3}
            // give `[1,2,3]`, and lasts {1} alone gives `[1]`.
            if (!near.empty() && !node.nexts.empty()) near += ",";
            near += joinedIds(node.nexts, ",");
            text += formatText("get_nearpos(%d)->\n    [%s];\n\n", key, near);
            for (const LogicProcessData& process : node.process) {
                std::vector<int> serverConditions;
                for (const ConditionData& condition : process.cdns) {
                    // A skipped condition gets no clause and is also missing from the process's id
                    // list, so `get_logiccdns` never names an id that `get_condition` does not
                    // know.
                    if (!conditionForServer(condition.type)) continue;
                    conditions += formatText(
                        "get_condition(%d)->\n    #mystery_condition\n    {\n        logic_id = %d,\n        type = "
                        "%d,\n        params = [%s]\n    };\n\n",
                        condition.logicId, condition.logicId, condition.type,
                        renderDupParams(condition.params, conditionParams(condition.type)));
                    serverConditions.push_back(condition.logicId);
                }
                for (const InstructData& instruct : process.inss) {
                    if (!instructForServer(instruct.type)) continue;
                    // `logic_node` receives the id of the owning process, not the key of the map
                    // node.
                    instructs += formatText(
                        "get_instruct(%d)->\n    #mystery_instruct\n    {\n        logic_id = %d,\n        logic_node "
                        "= "
                        "%d,\n        type = %d,\n        params = [%s]\n    };\n\n",
                        instruct.logicId, instruct.logicId, process.logicId, instruct.type,
                        renderDupParams(instruct.params, instructParams(instruct.type)));
                }
                // Written even when no condition is for the server; the process then answers with
                // an empty list, which differs from `undefined` for an unknown process.
                processes += formatText("get_logiccdns(%d)->\n    [%s];\n\n", process.logicId,
                                        joinedIds(serverConditions, ", "));
            }
        }
    }
    // Each function ends with a catch-all clause closed by a full stop, while the generated
    // clauses end in semicolons. It must come last, as Erlang tries clauses in order, and it keeps
    // the module valid when no clause was generated.
    text += "get_nearpos(_)->\n    undefined.\n\n";
    text += processes + "get_logiccdns(_)->\n    undefined.\n\n";
    text += conditions + "get_condition(_)->\n    undefined.\n\n";
    text += instructs + "get_instruct(_)->\n    undefined.\n\n";
    return text;
}

mainDupConfig defaultDupConfig(int id) {
    return {.id = id, .wid = 100, .hei = 100};
}

// Exceptions from parsing or converting pass through to the caller; `readArea` catches them, and a
// direct caller has to do so itself.
AreaData readAreaModule(std::string_view text) {
    Value record = parseMysteryData(text);
    // A `bg` that is no list, or a missing `mapInfo`, reads as none.
    if (record.isMap() && !record["bg"].isNil() && !record["bg"].isList()) record.set("bg", Value::List{});
    return fromValue<AreaData>(record);
}

// ---- Files

namespace dup_files {

std::string moduleFolder() {
    return slg_tool_paths::layoutProjectConfig() + "mystery/";
}

std::string serverFolder() {
    return slg_tool_paths::workspaceServerData() + "mystery/";
}

std::string serverModulePath(int dungeonId) {
    return slg_tool_paths::storageRoot() + formatText(kDupServerModule, dungeonId);
}

void prepare() {
    const std::string resources = slg_tool_paths::storageRoot() + std::string(kDupEditeProject);
    // Copies only when neither id list can be read, so a workspace that has either one keeps its
    // modules.
    if (!exists(kDupIds) && !exists(kAreaIds)) {
        // A new workspace starts from the shipped modules.
        for (const std::string& file : files().listFiles("config/mystery/")) {
            const std::optional<std::string> text = files().read(file);
            if (text) files().write(resources + file, *text);
        }
    }
    // The check keeps repeated calls from adding the same search path again.
    if (std::ranges::find(files().getSearchPaths(), resources) == files().getSearchPaths().end()) {
        files().addSearchPath(resources, true);
    }
    // Runs on every call, so that file lookups remembered from before the copy or the new search
    // path are not reused.
    files().purgeCachedEntries();
}

// Reads the file to find out, so a module that is present but unreadable counts as absent.
bool exists(std::string_view module) {
    return readWholeFile(moduleFolder() + std::string(module)).has_value();
}

std::optional<std::string> read(std::string_view module) {
    return readWholeFile(moduleFolder() + std::string(module));
}

bool write(std::string_view module, std::string_view text) {
    return files().write(moduleFolder() + std::string(module), text);
}

bool writeServerModule(int dungeonId, std::string_view text) {
    return files().write(serverModulePath(dungeonId), text);
}

void remove(std::string_view module) {
    files().removeFile(moduleFolder() + std::string(module));
}

void removeServerModule(int dungeonId) {
    files().removeFile(serverModulePath(dungeonId));
}

// Gives the bare module name, such as `dupAreaConfig12`; `read`, `write` and `remove` put the
// folder in front.
std::string areaModule(int areaId) {
    return formatText("dupAreaConfig%d", areaId);
}

std::string dupModule(int dungeonId) {
    return formatText("mainDupConfig%d", dungeonId);
}

// An empty result can mean an empty, a missing or a malformed list; only the malformed one is
// logged.
std::vector<int> readIdList(std::string_view module) {
    const std::optional<std::string> text = read(module);
    if (!text) return {};
    try {
        return fromValue<std::vector<int>>(parseMysteryData(*text));
    } catch (const std::exception& error) {
        printRelease("%s: %s", module, error.what());
        return {};
    }
}

// A missing area gives no value silently, a malformed one gives no value and a log line, so one
// broken module does not stop a caller that goes through many areas.
std::optional<AreaData> readArea(int areaId) {
    const std::optional<std::string> text = read(areaModule(areaId));
    if (!text) return std::nullopt;
    try {
        return readAreaModule(*text);
    } catch (const std::exception& error) {
        printRelease("%s: %s", areaModule(areaId), error.what());
        return std::nullopt;
    }
}

}  // namespace dup_files

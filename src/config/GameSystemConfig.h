#pragma once

#include <functional>

#include "config/ConfigTable.h"
#include "types/AttrTriple.h"
#include "types/SystemFuncType.h"

/// Who opens a function.
enum class OpenedBy {
    /// As soon as its conditions hold and its pre-function is open.
    Client = 0,
    /// When the server lists it; the conditions only serve for texts.
    Server = 1,
    /// When the player has met the conditions and paid, and the server lists it.
    Activation = 2,
};

/// A function that opens as the player progresses: a screen, a mode, a building, a slot.
struct GameSystemRow {
    int id = 0;
    /// Where a jump leads; 0 for nowhere.
    E_SYSTEM_TYPE type{};
    /// The jump's default argument.
    int page = 0;
    std::string name;
    std::string desc;
    std::string icon;
    std::string name_picture;
    /// Guide groups that a jump starts instead of opening the screen.
    std::vector<int> guide_list;
    /// 1: no jump to it from the exploration scene.
    int no_jump = 0;
    AttrList condition;
    /// 1: a popup announces its opening.
    int need_tips = 0;
    OpenedBy from_server = OpenedBy::Client;
    AttrList active_cost;
    /// The function that must be open first; 0 for none.
    int pre_sys_id = 0;
    FIELDS(id, type, page, name, desc, icon, name_picture, guide_list, no_jump, condition, need_tips, from_server,
           active_cost, pre_sys_id)
};

inline const ConfigTable<GameSystemRow> GameSystemConfig{"GameSystemConfig"};

/// The function that stands for each type: the one whose id is the type's number, or else the lowest.
extern const Derived<std::map<E_SYSTEM_TYPE, int>> SystemIdByType;

/// The function that a screen, and each request that it sends, stand behind: a row named by its id, or by its type as
/// a jump names it.
struct SystemGate {
    SystemGate(int systemId) : id(systemId) {}
    SystemGate(E_SYSTEM_TYPE systemType) : type(systemType) {}

    /// The row to be open, or nothing for a type that no row has, which is open to all.
    std::optional<int> systemId() const;

    int id = 0;
    std::optional<E_SYSTEM_TYPE> type;
};

/// Where a function stands for a player, by the one rule that the client and the server follow.
enum class Opening {
    Open,
    /// No row has that id.
    Unknown,
    /// A condition of its row does not hold.
    Unmet,
    /// Its conditions hold, and the function that must open first has not.
    WaitsForPreFunction,
    /// Its conditions hold and its pre-function is open, and the server has not listed it yet: the server opens it
    /// when it next looks, and an activation when the player pays.
    Due,
};

/// What a side knows of the player, for `openingOf`.
struct FunctionStanding {
    /// The server has listed it as opened, by itself or on an activation.
    std::function<bool(int systemId)> listed;
    /// The player holds all of these.
    std::function<bool(const AttrList& conditions)> meets;
    /// The function is open: the rule for a pre-function.
    std::function<bool(int systemId)> open;
};

/// A function that the client opens is open once its conditions hold and its pre-function is open; one that the
/// server opens, or an activation, once the server lists it, whatever its conditions say now.
Opening openingOf(int systemId, const FunctionStanding& standing);

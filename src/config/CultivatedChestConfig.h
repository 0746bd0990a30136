#pragma once

#include <optional>

#include "config/ConfigTable.h"
#include "config/SystemParamConfig.h"
#include "engine/core/FunctionRef.h"
#include "types/AttrTriple.h"

/// The preview of a chest while a four-pick-one activity runs with `attendant` chosen.
struct ChestPickPreview {
    int content = 0;
    int attendant = 0;
    std::vector<int> drops;
    FIELDS(content, attendant, drops)
};

/// A world award chest that unlocks over time.
struct CultivatedChestRow {
    int id = 0;
    std::string name;
    /// 1 bronze, 2 silver, 3 gold: its animations and its name's colour.
    int quality = 0;
    /// Seconds to unlock once started, and the gold to open it at once with all of them left.
    int64_t need_time = 0;
    int64_t cost_gold = 0;
    /// {least, most}.
    std::vector<int64_t> silver_award;
    std::vector<int64_t> soul_fire_award;
    AttrTriple drop3;
    std::vector<ChestPickPreview> act_4pick1;
    std::vector<int> act_content_id;
    AttrTriple drop4;
    FIELDS(id, name, quality, need_time, cost_gold, silver_award, soul_fire_award, drop3, act_4pick1, act_content_id,
           drop4)

    /// The seconds left at `now` for a slot that ends at `endTime` (0 not started).
    int64_t timeLeft(int64_t endTime, int64_t now) const;
    /// The gold to open it now with `left` seconds to go.
    int64_t openPrice(int64_t left) const;
    /// The fourth thing that the chest shows and gives, with `chosen` the attendant of the four-pick-one (0 for none):
    /// the first drop shown by the first entry of `act_4pick1` for that attendant whose content is 0 or open (none when
    /// its drop shows nothing); else the first reward of the first open content of `act_content_id` that gives one (a
    /// page's go-to row gives nothing, so the next rule holds); else `drop4`.
    std::optional<AttrTriple> fourthDrop(int chosen, FunctionRef<bool(int content)> contentOpen) const;
};

inline const ConfigTable<CultivatedChestRow> CultivatedChestConfig{"CultivatedChestConfig"};

/// The parameter that names the VIP level from which the waiting chests start by themselves.
inline constexpr int kChestsStartThemselvesParam = 123;

/// Whether a player of that VIP level has the waiting chests started for them: the server starts the lowest waiting
/// one of the open slots whenever none runs, and the client asks for the chests until it sees one run.
inline bool chestsStartThemselves(int vipLevel) {
    return vipLevel >= systemParam<int>(kChestsStartThemselvesParam);
}

#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Callback.h"
#include "types/DeployType.h"
#include "ui/attendant/AttendantData.h"
#include "ui/talisman/TalismanData.h"

class delegateDeploy;

/// What a fight-starting screen tells the fight entry. It is shared, not copied: the entry writes `deploy_type` into
/// the caller's own record, the pre-fight record keeps it, and the battle view adds its two callbacks to it.
struct deployParams {
    /// Absent is a main-dungeon fight.
    std::optional<E_BATTLE_TYPE> battle_type;
    /// Written by `DeployCom`.
    std::optional<int> deploy_type;
    /// The daily group id in `DAILY_DUP`, the section of a computer opponent in the ladder, otherwise the section
    /// whose monster is the opponent.
    std::optional<int> dup_id;
    /// Daily difficulty, from 1.
    std::optional<int> hard_idx;
    std::optional<int> ghost_dup_id;
    std::optional<int> monster_dup_id;
    std::optional<int> monster_id;
    std::optional<int> troop_id;
    /// 0 is a computer opponent.
    std::optional<int64_t> player_id;
    std::optional<int> rank;
    /// The co-op mate to look at, and that mate's gender (1 male).
    std::optional<int> pos;
    std::optional<int> sex;
    /// The exploration monster to kill, what runs just before the request, and its answer.
    std::optional<int64_t> logicId;
    Task beginAck;
    Done cb;
    /// False keeps Fight from asking about empty positions or slots.
    bool show_has_empty_tips = true;
    /// Set by the battle view: the editor saved (the deployed attendants, talismans and its rules object), or closed.
    Callback<void(const AttendantList&, const std::vector<TalismanData>&, delegateDeploy&)> funcDeployCallBack;
    Task funcDestroyCallback;

    E_BATTLE_TYPE battleType() const { return battle_type.value_or(E_BATTLE_TYPE::NORMAL_DUP); }
};

using DeployParamsRef = std::shared_ptr<deployParams>;

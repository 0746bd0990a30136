#pragma once

#include "config/TalismanRules.h"

/// A talisman with what the tables say of it; own, another player's, or a preview. Records are replaced, never
/// changed, when an update arrives, so a view keeps the id and asks the model again.
struct TalismanData {
    int64_t id = 0;
    int tid = 0;
    int level = 0;
    /// The strengthen cap at this star.
    int max_level = 0;
    std::optional<int64_t> exp = {};
    int star = TalismanRules::MinStarLv;
    int skill = 0;
    E_COLOR_TYPE quality{};
    int chip_id = 0;
    int pos = 0;
    std::string name = {};
    int is_master = 0;
    std::string spine_ani = {};
    /// Empty when the template has no extra effects.
    std::string ex_spine_ani = {};
    int color = 1;
    bool is_lock = true;
    /// It sits in a world-map team other than the defence team.
    bool is_deploy = false;
    int t_soul_level = 0;
    std::vector<SoulWireEntry> t_soul_list = {};
    TypeSoulList type_soul_list = {};
    int64_t power = 0;

    int64_t expOr0() const { return exp.value_or(0); }
    /// The record that the server would send of it.
    TalismanWireRecord wire() const { return {id, tid, level, exp, star, is_lock ? 1 : 0, t_soul_level, t_soul_list}; }
};

using TalismanList = std::vector<TalismanData>;

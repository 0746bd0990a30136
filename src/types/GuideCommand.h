#pragma once

#include <string>
#include <string_view>

/// What a guide step asks other modules to do.
namespace GuideCommandKey {
inline constexpr std::string_view back_to_dongfu = "back_to_dongfu";
inline constexpr std::string_view close_all_view = "close_all_view";
inline constexpr std::string_view jump_to_item = "jump_to_item";
inline constexpr std::string_view one_key_upgrade_attendant = "one_key_upgrade_attendant";
inline constexpr std::string_view deploy_attendant_drog = "deploy_attendant_drog";
/// The home city scrolls to the building of the step's first `param`.
inline constexpr std::string_view homeview_move_tobuilding = "homeview_move_tobuilding";
/// Heard by nobody.
inline constexpr std::string_view myster_entry = "myster_entry";
/// The world map sets up the player's own mine or monster for the step.
inline constexpr std::string_view slg_private_mine = "slg_private_mine";
inline constexpr std::string_view slg_private_monster = "slg_private_monster";
/// The fight holds at its next step, or its own side's talisman attacks do, until resumed.
inline constexpr std::string_view pause_bat = "pause_bat";
inline constexpr std::string_view resume_bat = "resume_bat";
inline constexpr std::string_view pause_bat_tal_atk = "pause_bat_tal_atk";
inline constexpr std::string_view resume_bat_tal_atk = "resume_bat_tal_atk";
}  // namespace GuideCommandKey

/// The data of `ON_GUILDE_EXECUTE_COMMAND`.
struct GuideCommand {
    int guideId = 0;
    std::string cmdKey;
};

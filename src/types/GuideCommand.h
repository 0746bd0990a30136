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

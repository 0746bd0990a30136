#pragma once

#include <initializer_list>
#include <optional>
#include <string_view>

/// The forms of the HUD, by the place that it is shown over.
enum class E_HUD_VIEW_TYPE { MainView = 1, SlgView = 2, MysteryChapter = 4, MysteryScene = 5 };

/// The parts of the HUD. The privilege badge and the home/world switch share a value, and so always go together.
enum class E_HUD_NODE {
    FuncList = 1,
    TaskMain = 2,
    TaskCore = 3,
    TopInfo = 4,
    BottomListEntry = 5,
    TimeActivity = 6,
    Chat = 7,
    SLG = 9,
    SlgTeam = 10,
    EventPreview = 11,
    MysterySceneHud = 12,
    TopPlayerInfo = 13,
    RightBottomListEntry = 14,
    TopPlayerFightAb = 15,
    TopPlayerPrivile = 16,
    BtnChangeSlg = 16,
};

/// Whether that form of the HUD shows the part.
constexpr bool HUD_SHOW_CONFIG(E_HUD_VIEW_TYPE kind, E_HUD_NODE part) {
    using enum E_HUD_NODE;
    const auto among = [part](std::initializer_list<E_HUD_NODE> shown) {
        for (const E_HUD_NODE each : shown) {
            if (each == part) return true;
        }
        return false;
    };
    switch (kind) {
        case E_HUD_VIEW_TYPE::MainView:
            return among({FuncList, TaskMain, TaskCore, TopInfo, TopPlayerInfo, TopPlayerFightAb, TopPlayerPrivile,
                          BottomListEntry, RightBottomListEntry, Chat, SlgTeam, EventPreview});
        case E_HUD_VIEW_TYPE::SlgView:
            return among({TaskCore, TopInfo, BottomListEntry, RightBottomListEntry, Chat, SLG, SlgTeam, EventPreview,
                          BtnChangeSlg});
        case E_HUD_VIEW_TYPE::MysteryScene: return among({TopInfo, TopPlayerInfo, BottomListEntry, MysterySceneHud});
        case E_HUD_VIEW_TYPE::MysteryChapter: break;
    }
    return false;
}

/// The data of `NOTIFY_HUD`: whose red dots have changed.
namespace HudTopic {
inline constexpr std::string_view Task = "task";
inline constexpr std::string_view Mail = "mail";
inline constexpr std::string_view Activity = "activity";
inline constexpr std::string_view Shop = "shop";
inline constexpr std::string_view Bow = "bow";
}  // namespace HudTopic

/// The data of `ON_HUDVIEW_LOCK_CHANGE`.
struct HudLockChange {
    bool bLock = false;
    /// A tap on the locked HUD shows the string "hudview_lock_tips" with this number.
    std::optional<int> nLockTips = {};
};

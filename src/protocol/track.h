#pragma once

#include <optional>

// The action tracks that the game reports to the operator's tracking service: what the client sends, and all that the
// service counts.

enum class TRACK_SYS_ID { Story = 1, Guide = 2, Mystery = 3 };

/// What a track reports; the comments name its parameters.
enum class TRACK_TYPE {
    // Story.
    eStory_begin = 1,
    eStory_end = 2,
    // Guide group, step.
    eGuide_begin = 3,
    eGuide_end = 4,
    // Dungeon id, dungeon name.
    eMystery_enter = 5,
    eMystery_pasue = 6,
    eMystery_giveup = 7,
    eMystery_win = 8,
    eMystery_lose = 9,
    // Dungeon id, dungeon name, monster id, monster name, stars.
    eMystery_ack_mon = 10,
    // Dungeon id, dungeon name, object id, object name, result code.
    eMystery_trigger = 11,
};

/// The system that sends tracks of that type; none for a number that is no type. A type without its system does not
/// build.
constexpr std::optional<TRACK_SYS_ID> trackSystemOf(int type) {
    switch (TRACK_TYPE(type)) {
        case TRACK_TYPE::eStory_begin:
        case TRACK_TYPE::eStory_end: return TRACK_SYS_ID::Story;
        case TRACK_TYPE::eGuide_begin:
        case TRACK_TYPE::eGuide_end: return TRACK_SYS_ID::Guide;
        case TRACK_TYPE::eMystery_enter:
        case TRACK_TYPE::eMystery_pasue:
        case TRACK_TYPE::eMystery_giveup:
        case TRACK_TYPE::eMystery_win:
        case TRACK_TYPE::eMystery_lose:
        case TRACK_TYPE::eMystery_ack_mon:
        case TRACK_TYPE::eMystery_trigger: return TRACK_SYS_ID::Mystery;
    }
    return std::nullopt;
}

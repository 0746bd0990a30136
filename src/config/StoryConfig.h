#pragma once

#include <map>

#include "config/ConfigTable.h"
#include "engine/core/Format.h"
#include "types/GuideType.h"

/// A step of a story. Its id is its story × 100 + its place in the story.
struct StoryRow {
    int id = 0;
    int story_id = 0;
    StoryStepType type = StoryStepType::Dialog;
    /// Scene index × 10 + the view slot over which the step runs.
    int scene_id = 0;
    /// Text, a number or a list joined by "##" or ",", by `type`.
    Value content;
    /// 0: none (a Dialog step narrates), -1: no backdrop, else a picture's number.
    int bg = 0;
    /// A music name; "" leaves the music alone and the number 0 pauses it.
    Value bgm = Value("");
    int sound = 0;
    int sound2 = 0;
    double time = 0;
    int auto_next = 0;
    /// An attendant; 0 or "" for none, -1 for the protagonist.
    Value role_1_res = Value(0);
    Value role_2_res = Value(0);
    std::string role_1_name;
    std::string role_2_name;
    /// {animation, 1 for once}; empty for "idle" looping.
    Value action1 = Value::list();
    Value action2 = Value::list();
    std::string effect;
    int effect_loop = 0;
    int eff_adapt = 0;
    int server_record = 0;
    /// 0: the player may skip while this step is current.
    int skip = 0;
    int trigger_id = 0;
    FIELDS(id, story_id, type, scene_id, content, bg, bgm, sound, sound2, time, auto_next, role_1_res, role_2_res,
           role_1_name, role_2_name, action1, action2, effect, effect_loop, eff_adapt, server_record, skip, trigger_id)

    /// "" when the music stays as it is.
    std::string bgmPath() const;
    bool pausesMusic() const { return bgm.isNumber() && bgm.asInt() == 0; }
    std::string soundPath() const { return sound == 0 ? "" : formatText("sound/%s.mp3", sound); }
    std::string sound2Path() const { return sound2 == 0 ? "" : formatText("sound/%s.mp3", sound2); }
    std::string contentText() const;
    /// The content as a whole number, if it is one.
    std::optional<int> contentNumber() const;
    /// The figure of a side (1 left, 2 right): 0 for none, -1 for the protagonist.
    int roleRes(int side) const;
    const std::string& roleName(int side) const { return side == 1 ? role_1_name : role_2_name; }
    const Value& action(int side) const { return side == 1 ? action1 : action2; }
};

inline const ConfigTable<StoryRow> StoryConfig{"StoryConfig"};

std::map<int, std::vector<int>> groupStorySteps();
/// Story -> its steps, ascending.
inline const Derived<std::map<int, std::vector<int>>> storyList{groupStorySteps};
/// Empty for a story without rows.
const std::vector<int>& getStoryList(int storyId);

/*
 * Reads a story step's loosely typed cells as paths, text, whole numbers and figures, and groups
 * step ids by story. `groupStorySteps` builds `storyList`, in which `getStoryList` then looks a
 * story up.
 */
#include "config/StoryConfig.h"

#include <cmath>

std::string StoryRow::bgmPath() const {
    const std::string name = bgm.toString();
    return name.empty() || pausesMusic() ? "" : formatText("bgm/%s.mp3", name);
}

std::string StoryRow::contentText() const {
    return content.toString();
}

std::optional<int> StoryRow::contentNumber() const {
    const std::optional<double> number = content.toNumber();
    // 3.0 gives 3, while 2.5 gives nothing rather than being cut to 2.
    if (!number || *number != std::floor(*number)) return std::nullopt;
    return static_cast<int>(*number);
}

int StoryRow::roleRes(int side) const {
    const Value& res = side == 1 ? role_1_res : role_2_res;
    return res.isText() && res.text().empty() ? 0 : res.asInt();
}

std::map<int, std::vector<int>> groupStorySteps() {
    std::map<int, std::vector<int>> stories;
    for (const StoryRow& row : StoryConfig) stories[row.story_id].push_back(row.id);
    for (auto& [story, steps] : stories) std::ranges::sort(steps);
    return stories;
}

const std::vector<int>& getStoryList(int storyId) {
    // Static, because the reference handed out must outlive the call.
    static const std::vector<int> none;
    const auto found = storyList->find(storyId);
    return found == storyList->end() ? none : found->second;
}

#include "protocol/story.h"

#include "server/Feature.h"

namespace server {

struct StoryProgress {
    std::set<int> completed;
    /// 0 when none is under way.
    int current = 0;
    FIELDS(completed, current)
};

FEATURE(Story) {
    on(cmd::GetPlot, [](Player& p) {
        const StoryProgress& progress = p.state<StoryProgress>();
        return s2c_get_plot{progress.completed, progress.current};
    });
}

}  // namespace server

/*
 * Turns the sorted story ids into one button each; a tap starts that story with force, so a
 * completed one plays again, and closes the picker.
 */
#include "ui/guide/story/StorySel.h"

#include <algorithm>

#include "Game.h"
#include "engine/widget/Button.h"
#include "engine/widget/ListView.h"
#include "ui/common/widget_ext.h"
#include "ui/guide/story/StoryCom.h"

namespace {

constexpr size_t kPerRow = 5;
constexpr double kButtonGap = 110;

}  // namespace

StorySel::StorySel(BaseCom* ctrler) : UIer(ctrler) {
    loadLayout("ui/guide/storySelect");
    std::vector<int> stories = Game.storyCom->getAllStoryId();
    std::ranges::sort(stories);
    const std::vector<Button*> buttons =
        fillButtonRows(at<ListView>("panel/lv"), at("item"), stories.size(), kPerRow, kButtonGap);
    for (size_t i = 0; i < buttons.size(); ++i) {
        buttons[i]->setTitleString(std::to_string(stories[i]));
        // The id is captured by value, because the sorted list is gone once the constructor
        // returns.
        onClick(*buttons[i], [this, story = stories[i]] { onBtnClicked(story); });
    }
}

void StorySel::onBtnClicked(int storyId) {
    Game.storyCom->start(storyId, {}, true);
    destroy();
}

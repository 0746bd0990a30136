#include "ui/guide/story/StorySel.h"

#include <algorithm>

#include "Game.h"
#include "engine/widget/Button.h"
#include "engine/widget/ListView.h"
#include "ui/guide/story/StoryCom.h"

namespace {

constexpr size_t kPerRow = 5;
constexpr double kButtonGap = 110;

}  // namespace

StorySel::StorySel(BaseCom* ctrler) : UIer(ctrler) {
    loadLayout("ui/guide/storySelect");
    std::vector<int> stories = Game.storyCom->getAllStoryId();
    std::ranges::sort(stories);
    ListView& list = at<ListView>("panel/lv");
    Node& model = at("item");
    Node* row = nullptr;
    Node* previous = nullptr;
    for (size_t i = 0; i < stories.size(); ++i) {
        Button* button = nullptr;
        if (i % kPerRow == 0) {
            const Ref<Widget> copy = model.deepClone<Widget>();
            copy->setVisible(true);
            row = copy.get();
            list.pushBackCustomItem(copy);
            button = &row->at<Button>("btn");
        } else {
            Ref<Button> next = previous->deepClone<Button>();
            next->setPosition(previous->getPosition() + Vec2{kButtonGap, 0});
            button = &row->add(next);
        }
        button->setTitleText(std::to_string(stories[i]));
        onClick(*button, [this, story = stories[i]] { onBtnClicked(story); });
        previous = button;
    }
}

void StorySel::onBtnClicked(int storyId) {
    Game.storyCom->start(storyId, {}, true);
    destroy();
}

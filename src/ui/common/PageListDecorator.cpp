/*
 * Turns a scrolling list by whole pages with the buttons "btnPre" and "btnNext", which must
 * already be in the list's parent.
 */
#include "ui/common/PageListDecorator.h"

#include "engine/widget/ScrollView.h"
#include "ui/common/clicks.h"

PageListDecorator::PageListDecorator(Node& list) : Component(list) {
    bindClickFunc(list.getParent()->at("btnPre"), {this, [this] { turn(-1); }});
    bindClickFunc(list.getParent()->at("btnNext"), {this, [this] { turn(1); }});
}

void PageListDecorator::turn(int pages) {
    constexpr double kSeconds = 0.3;
    auto& list = node().as<ScrollView>();
    // The next page moves the content up or left: a list 600 wide goes from -600 to -1200.
    const Vec2 page =
        list.getDirection() == Dir::vertical ? Vec2{0, list.getContentHeight()} : Vec2{-list.getContentWidth(), 0};
    list.scrollTo(list.getInnerContainerPosition() + page * pages, kSeconds);
}

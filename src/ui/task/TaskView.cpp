/*
 * Builds a four-page task screen that shows one page at a time. A tab change reaches onTypeClicked
 * through the radio callback, which hides the panels, shows the chosen one and calls its page's
 * init, so a page is rebuilt whenever it is selected. A refresh takes the same path for the
 * current page, then redraws the tab badges from Game.taskDB.
 */
#include "ui/task/TaskView.h"

#include "Game.h"
#include "engine/widget/CheckBox.h"
#include "engine/widget/Text.h"
#include "types/GlobalEvent.h"
#include "ui/common/radioUtil/RadioDecorator.h"
#include "ui/slg/slgAward/CCSlgAwardBox.h"
#include "ui/task/AchTaskHandler.h"
#include "ui/task/DHTaskHandler.h"
#include "ui/task/DailyTaskHandler.h"
#include "ui/task/TaskCom.h"
#include "ui/task/TaskDB.h"

namespace {

constexpr const char* kPanels[] = {"panel/panDaoHang", "panel/panDaily", "panel/panAchieve", "panel/panSlgAwardBox"};

}  // namespace

TaskView::TaskView(BaseCom* ctrler, int page) : UIer(ctrler), com_(static_cast<TaskCom*>(ctrler)) {
    // Zero, the default argument, becomes page 2, the daily page.
    page_ = page == 0 ? kDailyPage : page;
    loadLayout("ui/task/taskView", ViewType::fullScr);
    onClick("panel/panHead/pan/btnClose", [this] { destroy(); });
    pages_[0] = std::make_unique<DHTaskHandler>(at(kPanels[0]), com_);
    pages_[1] = std::make_unique<DailyTaskHandler>(at(kPanels[1]), com_);
    pages_[2] = std::make_unique<AchTaskHandler>(at(kPanels[2]), com_);
    pages_[3] = std::make_unique<CCSlgAwardBox>(at(kPanels[3]), com_);
    // The DaoHang tab is hidden: the others move up one place each.
    Node& tabs = at("panel/panSelect");
    // Runs from the last tab down so that each reads its neighbour's old place: cb4 takes cb3's,
    // then cb3 takes cb2's. Going upwards would pile them all on cb1.
    for (int n = kPages; n >= 2; --n) {
        tabs.at(formatText("cb%d", n)).setPosition(tabs.at(formatText("cb%d", n - 1)).getPosition());
    }
    tabs.at("cb1").setVisible(false);
    RadioDecorator::decorate(tabs, {.callback = {this, [this](CheckBox& box, bool selected) {
                                                     if (!selected) return;
                                                     for (int n = 1; n <= kPages; ++n) {
                                                         if (box.getName() == formatText("cb%d", n)) onTypeClicked(n);
                                                     }
                                                 }}});
    initView();
}

void TaskView::initView() {
    selectPage(page_);
    initRedPoint();
}

void TaskView::selectPage(int page) {
    if (page < 1 || page > kPages) return;
    page_ = page;
    RadioDecorator& radio = at("panel/panSelect").component<RadioDecorator>();
    // When the tab is already selected, the handler is called directly, so the page is rebuilt
    // without relying on the radio to report a change.
    if (selected_ == page) {
        onTypeClicked(page);
    } else {
        radio.setRadioSelected(formatText("cb%d", page));
    }
}

void TaskView::refresh() {
    initView();
}

void TaskView::onTypeClicked(int page) {
    for (const char* panel : kPanels) at(panel).setVisible(false);
    selected_ = page;
    page_ = page;
    at(kPanels[page - 1]).setVisible(true);
    pages_[page - 1]->init();
}

void TaskView::initRedPoint() {
    const TaskDB& store = *Game.taskDB;
    // In tab order, so page n reads counts[n - 1]; the hidden first tab stays at 0.
    const int counts[] = {
        0,
        store.getCanSubmitNum(TaskType::Daily) + store.getBoxRedNum(),
        store.getCanSubmitNum(TaskType::Achieve) + store.getAchRedNum(),
        store.getSlgAwardBoxRedFlag(),
    };
    Node& tabs = at("panel/panSelect");
    for (int n = 1; n <= kPages; ++n) {
        Node* badge = tabs.at(formatText("cb%d", n)).find("pan");
        if (!badge) continue;
        badge->setVisible(counts[n - 1] > 0);
        badge->at<Text>("txt").setString(std::to_string(counts[n - 1]));
    }
}

void TaskView::notify(Topic topic, const EventData& data) {
    UIer::notify(topic, data);
    // Only the first and last pages are passed notifications here; a notify override in the other
    // two would not be reached by this function.
    pages_[0]->notify(topic, data);
    pages_[3]->notify(topic, data);
    if (topic == Topic(GlobalEvent::SLG_AWARD_BOX_RED_CHANGE)) initRedPoint();
}

/*
 * Fills a recharge activity's panel with two tabs, each showing the activity's records of one sub
 * type. Attaching it selects the first tab, and the tab callback stores the sub type and builds
 * that tab's list. Rows are cloned from templates that belong to the hub, so the hub must hold
 * them and outlive this component. Claims go to the server; the rows change when refresh reads the
 * store again.
 */
#include "ui/activity/SeriesRcg.h"

#include "Game.h"
#include "config/ActivityConfig.h"
#include "config/ActivityContentConfig.h"
#include "config/StringTable.h"
#include "data/AttrCom.h"
#include "engine/widget/CheckBox.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "ui/activity/ActivityCom.h"
#include "ui/common/UIer.h"
#include "ui/common/clicks.h"
#include "ui/common/decorator.h"
#include "ui/common/radioUtil/RadioDecorator.h"
#include "ui/recharge/RechargeCom.h"

namespace {

const Color kProgressColour = Color::rgb(0x556293);

}  // namespace

SeriesRcg::SeriesRcg(Node& panel, UIer& hub) : Component(panel), hub_(hub) {}

// Reuses the component that the panel already carries, so repeated calls do not stack up a second
// one. A reused component keeps the hub it was created with; the activity is set anew and the
// first tab selected.
SeriesRcg& SeriesRcg::decorate(Node& panel, UIer& hub, int activityId) {
    SeriesRcg* found = panel.findComponent<SeriesRcg>();
    SeriesRcg& series = found ? *found : panel.addComponent<SeriesRcg>(hub);
    series.init(activityId);
    return series;
}

void SeriesRcg::init(int activityId) {
    // Must be set before the radio is touched: selecting a tab leads to initCells, which picks the
    // records by this id.
    activityId_ = activityId;
    Node& tabs = node().at("panMid4").at("panCb");
    RadioDecorator::decorate(
        tabs, {.callback = {&node(), [this](CheckBox& tab, bool) { onCbClicked(tab.getName() == "cb1" ? 1 : 2); }}})
        .setRadioSelected(Value(1), true);
}

void SeriesRcg::onCbClicked(int subType) {
    subType_ = subType;
    initCells();
}

// Switches the activity but stays on the current tab. The red marks and the header texts are left
// alone; refresh and initSeries see to those.
void SeriesRcg::setId(int activityId) {
    activityId_ = activityId;
    initCells();
}

void SeriesRcg::refresh() {
    refreshRed();
    initCells();
}

// Drops records that have no content row. The cell builders rely on this, as they fetch the row
// with at() and make no check of their own.
std::vector<ActivityContent> SeriesRcg::recordsOf(int subType) const {
    std::vector<ActivityContent> records;
    for (const ActivityContent& record : Game.actCom->getDB().getActData(activityId_)) {
        const ActivityContentRow* content = ActivityContentConfig.find(record.content_id);
        if (content && content->sub_type == subType) records.push_back(record);
    }
    return records;
}

// Looks at both tabs, not just the open one, so a reward waiting behind the other tab is seen. A
// tab without records gets no mark.
void SeriesRcg::refreshRed() {
    Node& tabs = node().at("panMid4").at("panCb");
    for (const int subType : {1, 2}) {
        const std::vector<ActivityContent> records = recordsOf(subType);
        const bool red = std::ranges::any_of(
            records, [](const ActivityContent& record) { return record.state == ActState::CanSubmit; });
        tabs.at(subType == 1 ? "cb1" : "cb2").at("panRed").setVisible(red);
    }
}

// Works from its own argument and does not store it, so the cells still follow activityId_. An
// unknown activity leaves the header as it was.
void SeriesRcg::initSeries(int activityId) {
    const ActivityRow* activity = ActivityConfig.find(activityId);
    if (!activity) return;
    Node& header = node().at("panMid4");
    header.at<Text>("txtActName").setString(activity->name);
    header.at<Text>("txtContent").setString(activity->desc);
    const ActTimeText shown = Game.actCom->getShowTime(activityId, std::nullopt, true);
    // Both tabs' headers are filled here, so that changing tabs needs no more than a switch of
    // visibility in initCells.
    for (const char* name : {"pan1", "pan2"}) {
        Node& pan = header.at(name);
        pan.at<Text>("panTime/txtTime_").setString(stringCfgCom.content("act_time"));
        auto& time = pan.at<Text>("panTime/txtTime");
        time.setString(shown.text);
        time.setTextColor(shown.color);
        pan.at<ImageView>("imgBg").loadTexture(ActivityConfig.path(activityId, &ActivityRow::bgPath));
        pan.at("panTime").setPosition(activity->timePos());
    }
}

// Rebuilds the open tab's list alone. The hidden list keeps its old rows until its tab is chosen,
// which comes through here and replaces them.
void SeriesRcg::initCells() {
    Node& header = node().at("panMid4");
    Node& bottom = node().at("panBottom4");
    header.at("pan1").setVisible(subType_ == 1);
    header.at("pan2").setVisible(subType_ == 2);
    bottom.at("lv1").setVisible(subType_ == 1);
    bottom.at("lv2").setVisible(subType_ == 2);
    auto& list = bottom.at<ListView>(subType_ == 1 ? "lv1" : "lv2");
    list.removeAllItems();
    for (const ActivityContent& record : recordsOf(subType_)) {
        const Ref<Widget> cell = subType_ == 1 ? createTab1Cell(record) : createTab2Cell(record);
        cell->setVisible(true);
        list.pushBackCustomItem(cell);
    }
    list.doLayout();
}

Ref<Widget> SeriesRcg::createTab1Cell(const ActivityContent& record) {
    const int id = record.content_id;
    const ActivityContentRow& content = ActivityContentConfig.at(id);
    const Ref<Widget> cell = hub_.at("itemDailyLogin").deepClone<Widget>();
    cell->setTag(id);
    cell->at<Text>("txtTitle").setString(content.desc);
    auto& progress = cell->at<Text>("txtPgs");
    progress.setString(stringCfgCom.contentfmt("common_cur_progress", record.progress, content.totalStep()));
    progress.setTextColor(kProgressColour);
    cell->at<Text>("btnGo/txt").setString(Game.actCom->getGoLabel(id));
    cell->at("btnGo/img").setVisible(false);
    // The state names need care: Got is the one that shows the go button, CanSubmit the claim
    // button, and Finish the mark for a reward already taken. The second tab's cells follow the
    // same rule.
    cell->at("btnGo").setVisible(record.state == ActState::Got);
    cell->at("btnGet").setVisible(record.state == ActState::CanSubmit);
    cell->at("got").setVisible(record.state == ActState::Finish);
    cell->at("sellOut").setVisible(false);
    cell->at("txtRemain").setVisible(false);
    Game.actCom->updateActityItemDesBgStyle(cell->find("board"), id);
    Game.actCom->updateActityItemGotoBtnStyle(cell->find("btnGo"), id);
    Game.actCom->updateActityItemCountBgStyle(cell->find("panCountbg"), &progress, id);
    fillRewards(cell->at("panAlign"), record);
    bindButtons(*cell, id);
    return cell;
}

Ref<Widget> SeriesRcg::createTab2Cell(const ActivityContent& record) {
    const int id = record.content_id;
    const ActivityContentRow& content = ActivityContentConfig.at(id);
    const Ref<Widget> cell = hub_.at("itemRcg").deepClone<Widget>();
    cell->setTag(id);
    cell->at<Text>("txtTitle").setString(content.desc);
    cell->at<Text>("txtDesc").setString(content.desc2);
    // The goal is the second number of the value list, and 0 when the list is shorter. Progress 30
    // with a second number of 100 reads (30/100).
    const int64_t goal = content.value.size() > 1 ? content.value[1] : 0;
    cell->at<Text>("txtPgs").setString(formatText("(%s/%s)", record.progress, goal));
    cell->at("btnGo").setVisible(record.state == ActState::Got);
    cell->at("btnGet").setVisible(record.state == ActState::CanSubmit);
    cell->at("got").setVisible(record.state == ActState::Finish);
    fillRewards(cell->at("panAlign"), record);
    bindButtons(*cell, id);
    return cell;
}

void SeriesRcg::fillRewards(Node& row, const ActivityContent& record) {
    // The row comes from a cloned template, so whatever children it brought along are cleared
    // first.
    row.removeAllChildren();
    for (const AttrTriple& thing : ActivityContentConfig.at(record.content_id).award) {
        const Ref<Widget> item = hub_.at("itemRwd").deepClone<Widget>();
        item->setVisible(true);
        item->setAnchorPoint({0.5, 0.5});
        decorator::addToolAttr(*item, thing);
        item->at("ext").setVisible(false);
        row.addChild(item);
    }
    // The row may be a plain node or a list; a list has to be told to lay out its new items.
    if (auto* list = dynamic_cast<ListView*>(&row)) list->doLayout();
}

// The claim handler captures the content id by value and not the record, which belongs to a
// temporary list in initCells that is gone by the time of a press.
void SeriesRcg::bindButtons(Node& cell, int contentId) {
    bindClickFunc(cell.at("btnGo"), {&node(), [](Widget&, TouchType) { Game.rcgCom->openRcgView(); }});
    bindClickFunc(cell.at("btnGet"),
                  {&node(), [contentId](Widget&, TouchType) { Game.actCom->c2sGetReward(contentId); }});
}

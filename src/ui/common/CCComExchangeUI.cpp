/*
 * Shows a plan made in the constructor and sends its steps when the player confirms. The list
 * holds what is given up, then the itemEqual cell, then what is gained.
 */
#include "ui/common/CCComExchangeUI.h"

#include "Game.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "protocol/exchange.h"
#include "ui/common/decorator.h"
#include "ui/tool/ToolDB.h"
#include "ui/wards/WardsCom.h"

CCComExchangeUI::CCComExchangeUI(int tid, int64_t need, const std::string& tips, Task exchanged)
    : plan_(Game.toolDB->calcCanpuExchange(tid, need)), exchanged_(exchanged) {
    loadLayout("ui/common/CCcomExchange", ViewType::modal);
    at<Text>("labTips").setString(tips);
    onClick("btn2", &CCComExchangeUI::confirm);
    if (!plan_) return;
    listChanges(-1);
    at<ListView>("lv").appendItemAndResize(at("itemEqual").deepClone<Widget>());
    listChanges(1);
}

void CCComExchangeUI::listChanges(int direction) {
    for (const auto& [tid, after] : plan_.finalCounts) {
        const auto before = plan_.startCounts.find(tid);
        // An item absent at the start counts as 0. Going from 10 to 4 gives 6 for direction -1,
        // which is listed, and -6 for direction 1, which is skipped.
        const int64_t change = direction * (after - (before == plan_.startCounts.end() ? 0 : before->second));
        if (change <= 0) continue;
        const auto cell = at("itemExchangeCell").deepClone<Widget>();
        decorator::addToolAttr(*cell, AttrTriple::item(tid, change));
        at<ListView>("lv").appendItemAndResize(cell);
    }
}

void CCComExchangeUI::confirm() {
    // Without rows nothing is sent and the view stays open.
    if (plan_.rows.empty()) return;
    std::vector<ExchangeStep> steps;
    for (const CanpuConversion& row : plan_.rows) steps.push_back({row.material, row.target, row.targetCount});
    Game.wardsCom->reqToExchangeItem(steps, {this, [this] {
                                                 // exchanged_ is a member, so it has to run before
                                                 // the view is destroyed.
                                                 exchanged_();
                                                 destroy();
                                             }});
}

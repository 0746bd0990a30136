/*
 * Shows the moon boxes as a scrolling list, one row each. The constructor reads the player's jade
 * total first, because the sort and the rows' buttons both compare against that one number. A tap
 * on a claim button sends the request through the module. The module stores the reply and passes
 * it on as a topic, and the list is then sorted and filled anew, with the claimed box down among
 * the other claimed ones.
 */
#include "ui/mystery/CCMysteryAwardView.h"

#include <algorithm>

#include "Game.h"
#include "config/MysteryConfig.h"
#include "config/StringTable.h"
#include "engine/widget/Text.h"
#include "protocol/mystery.h"
#include "ui/common/decorator.h"
#include "ui/role/PlayerDB.h"

namespace {
constexpr double kRowGap = 5;
constexpr int kCells = 4;
}  // namespace

CCMysteryAwardView::CCMysteryAwardView(BaseCom* ctrler) : UIer(ctrler) {
    moon = Game.playerDB->getJadeTotal();
    bindWidgets();
    init();
}

void CCMysteryAwardView::bindWidgets() {
    loadLayout("ui/Mystery/CCMysteryAwardView", ViewType::partScr);
    onClick("panMain/btnClose", [this] { destroy(); });
}

void CCMysteryAwardView::init() {
    initScvList();
    updateView();
}

void CCMysteryAwardView::initScvList() {
    Node& model = at("panItem");
    rows_.attach(at("panMain/panContent/scv"), {model, kRowGap}, {this, &CCMysteryAwardView::updateListItem});
}

// With 10 moons, boxes needing 5 (claimed), 12, 8 and 10 come out as 8, 10, 12, 5. Boxes that tie
// on all three tests keep the order they came in, since the sort is stable.
std::vector<MoonAwardEntry> CCMysteryAwardView::sorted(std::vector<MoonAwardEntry> boxes, int64_t moons) {
    std::ranges::stable_sort(boxes, [moons](const MoonAwardEntry& a, const MoonAwardEntry& b) {
        const bool gotA = a.isGot.value_or(false);
        const bool gotB = b.isGot.value_or(false);
        if (gotA != gotB) return !gotA;
        const bool reachA = a.needMoon <= moons;
        const bool reachB = b.needMoon <= moons;
        if (reachA != reachB) return reachA;
        return a.needMoon < b.needMoon;
    });
    return boxes;
}

void CCMysteryAwardView::updateView() {
    updateListView();
}

void CCMysteryAwardView::updateListView() {
    rows_.setDataList(sorted(Game.mysteryCom->getMoonAwardList(), moon));
}

void CCMysteryAwardView::updateListItem(Node& row, const MoonAwardEntry& box) {
    row.at("imgGot").setVisible(false);
    row.at("btnGet").setVisible(false);
    row.at("btnGo").setVisible(false);
    if (box.isGot.value_or(false)) {
        row.at("imgGot").setVisible(true);
    } else if (box.needMoon <= moon) {
        row.at("btnGet").setVisible(true);
    } else {
        row.at("btnGo").setVisible(true);
    }
    Node& texts = row.at("panText");
    auto& need = texts.at<Text>("txtMoon");
    auto& count = texts.at<Text>("txtCount");
    need.setString(stringCfgCom.contentfmt("mystery_tips3", box.needMoon));
    count.setString(stringCfgCom.contentfmt("dup_award_tips3", moon, box.needMoon));
    // This is the right edge of the need text whatever its anchor: at x 100, width 80 and anchor
    // 0.5 it is 140. The width depends on the string, so the text has to be set before this.
    count.setPositionX(need.getPositionX() + need.getContentWidth() * (1 - need.getAnchorPoint().x));
    const int id = box.id;
    // Filling the row arms its claim button again. Until the next fill the insert below fails for
    // this id, so further taps send nothing.
    sent_.erase(id);
    onClick(row.at("btnGet"), [this, id] {
        if (!sent_.insert(id).second) return;
        Game.mysteryCom->reqGetMoonBoxAward(id);
    });
    onClick(row.at("btnGo"), [this] { destroy(); });
    const MysteryMoonAwardRow* content = MysteryMoonAwardConfig.find(id);
    const size_t awards = content ? content->award.size() : 0;
    for (int cell = 1; cell <= kCells; ++cell) {
        Node& item = row.at(formatText("panAward/itemAward%s", cell));
        // Cells count from 1 and the awards from 0. A box without a config row has 0 awards and
        // hides all its cells; awards past the fourth are not shown.
        const bool shown = size_t(cell) <= awards;
        item.setVisible(shown);
        if (shown) decorator::addToolAttr(item, content->award[size_t(cell - 1)]);
    }
}

void CCMysteryAwardView::notify(Topic topic, const EventData& data) {
    UIer::notify(topic, data);
    if (topic == Topic(cmd::MysteryMoonBox)) updateListView();
}

/*
 * Lists the contents of one activity as rows and compares the player's elite stars with what each
 * row needs. The constructor ties the scroll list to fillRow, and refresh then hands it the
 * records. An activity notice on the HUD event runs refresh again, which also forgets the claims
 * already sent. Claiming sends a request and leaves the row as it is until the list is filled
 * again.
 */
#include "ui/dungeon/CCDupAwardView.h"

#include "Game.h"
#include "config/ActivityContentConfig.h"
#include "config/StringTable.h"
#include "engine/widget/Text.h"
#include "types/GlobalEvent.h"
#include "types/HudType.h"
#include "ui/activity/ActivityCom.h"
#include "ui/common/decorator.h"
#include "ui/dungeon/DungeonCom.h"

namespace {
using DungeonRule::kProgressAwardActivity;
constexpr double kRowGap = 5;
constexpr int kCells = 4;
}  // namespace

CCDupAwardView::CCDupAwardView(BaseCom* ctrler) : UIer(ctrler) {
    loadLayout("ui/dungeon/CCDupAwardView", ViewType::partScr);
    onClick("panMain/panHead/btnClose", [this] { destroy(); });
    listenCustomEvent(GlobalEvent::NOTIFY_HUD, [this](const Event& event) {
        if (event.data.value().toString() == HudTopic::Activity) refresh();
    });
    rows_.attach(at("panMain/panContent/scv"), {at("panItem"), kRowGap}, {this, &CCDupAwardView::fillRow});
    refresh();
}

void CCDupAwardView::refresh() {
    claimed_.clear();
    rows_.setDataList(Game.actCom->getDB().getActData(kProgressAwardActivity));
}

Node* CCDupAwardView::seekGuideWidget(std::string_view path) {
    if (path != "claimable") return UIer::seekGuideWidget(path);
    Node* found = nullptr;
    at("panMain/panContent/scv").traverseChildren([&](Node& node) {
        if (node.getName() == "btnGet" && node.isVisible() && node.getParent() && node.getParent()->isVisible())
            found = &node;
        return !found;
    });
    return found;
}

void CCDupAwardView::fillRow(Node& row, const ActivityContent& record) {
    // All three are hidden first, so a row whose content has no configuration returns below with
    // none of them showing.
    row.at("imgGot").setVisible(false);
    row.at("btnGet").setVisible(false);
    row.at("btnGo").setVisible(false);
    const int stars = Game.dungeonCom->getDB().getTtlEliStar();
    const ActivityContentRow* content = ActivityContentConfig.find(record.content_id);
    if (!content) return;
    const int needed = content->value.empty() ? 0 : content->value.front();
    if (record.state == ActState::Finish) {
        row.at("imgGot").setVisible(true);
    } else if (record.state == ActState::CanSubmit && needed <= stars) {
        row.at("btnGet").setVisible(true);
    } else {
        row.at("btnGo").setVisible(true);
    }
    row.setTag(record.content_id);
    row.at<Text>("txtDupId").setString(content->desc);
    row.at<Text>("txtCount").setString(stringCfgCom.contentfmt("dup_award_tips4", stars, needed));
    const int id = record.content_id;
    claimed_.erase(id);
    const bool claimable = record.state == ActState::CanSubmit;
    onClick(row.at("btnGet"), [this, id, claimable] {
        if (!claimable) return destroy();
        // The insert fails on a second tap, so a content is requested once until its row is
        // refilled or the list refreshed.
        if (!claimed_.insert(id).second) return;
        Game.actCom->c2sGetReward(id);
    });
    onClick(row.at("btnGo"), [this] { destroy(); });
    for (int cell = 1; cell <= kCells; ++cell) {
        Node& item = row.at(formatText("itemAward%s", cell));
        // With two awards, cells 1 and 2 show and 3 and 4 are hidden; awards past the fourth are
        // not drawn.
        const bool shown = cell <= static_cast<int>(content->award.size());
        item.setVisible(shown);
        if (shown) decorator::addToolAttr(item, content->award[size_t(cell - 1)]);
    }
}

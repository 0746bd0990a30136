/*
 * Builds the award list from the floor config and the player's progress. One pass runs through
 * updateDataList, which filters, pads and sorts the entries, then build, which clones a template
 * row for each, and fillRow, which writes the row. Nothing is kept between passes, so the callback
 * of a claim runs build again and reads the progress afresh from Game.ghostDupDB.
 */
#include "ui/ghostDup/GhostFirstPassAwardUI.h"

#include <algorithm>

#include "Game.h"
#include "config/GhostDupConfig.h"
#include "engine/widget/Button.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "ui/common/decorator.h"
#include "ui/ghostDup/GhostDupCom.h"
#include "ui/ghostDup/GhostDupDB.h"
#include "ui/rank/RankCom.h"
#include "util/common_util.h"

namespace {

constexpr size_t kShownEntries = 10;

}  // namespace

GhostFirstPassAwardUI::GhostFirstPassAwardUI(GhostDupCom* ctrler) : UIer(ctrler) {
    loadLayout("ui/ghostDup/ghostFirstPassAwardUI");
    onClick("btnClose", [this] { destroy(); });
    onClick("btnRank", [] { Game.rankCom->openRankUI(E_RANK_TYPE::GHOST_DUP); });
    build();
}

std::vector<GhostFirstPassEntry> GhostFirstPassAwardUI::updateDataList() {
    std::vector<GhostFirstPassEntry> entries;
    for (const int id : GhostDupConfig.getIds()) {
        const GhostDupRow& floor = GhostDupConfig.at(id);
        if (!floor.first_thru.empty()) entries.push_back({id, floor.first_thru});
    }
    while (entries.size() < kShownEntries) entries.push_back({});
    const GhostDupDB& store = *Game.ghostDupDB;
    const auto key = [&store](const GhostFirstPassEntry& entry) {
        // The id is tested first, so the store is not asked about floor 0.
        const bool claimed = entry.id != 0 && store.checkFirstPassAwardGot(entry.id);
        const bool reached = entry.id <= store.getMaxPassDupID();
        // Tuples compare from the left and false sorts before true: among floors, unclaimed before
        // claimed, then reached before unreached, then the lower id. With floors 5, 10 and 15, a
        // best of 10 and 5 already claimed, the order is 10, 15, 5.
        return std::tuple{claimed, !reached, entry.id};
    };
    std::ranges::stable_sort(entries, [&key](const auto& a, const auto& b) { return key(a) < key(b); });
    return entries;
}

void GhostFirstPassAwardUI::build() {
    auto& list = at<ListView>("lv");
    // A rebuild would otherwise add its rows below the old ones.
    list.removeAllChildren();
    for (const GhostFirstPassEntry& entry : updateDataList()) {
        const Ref<Node> row = at("panRow").deepClone();
        fillRow(*row, entry);
        list.addChild(row);
    }
}

void GhostFirstPassAwardUI::fillRow(Node& row, const GhostFirstPassEntry& entry) {
    Node& content = row.at("panContent");
    content.setVisible(entry.id != 0);
    // A filler keeps its empty row but must stop here, because the config has no entry to look up
    // for floor 0.
    if (entry.id == 0) return;
    const GhostDupDB& store = *Game.ghostDupDB;
    content.at<Text>("labFloor").setString(formatText("第%s关", entry.id));
    content.at<ImageView>("imgIcon").loadTexture(
        formatText("uires/icon/goods/%s.png", GhostDupConfig.at(entry.id).award_icon));
    Node& awards = content.at("panAwards");
    for (const AttrTriple& award : entry.award) {
        const Ref<Node> cell = awards.at("cell").deepClone();
        decorator::initTinyIconAndTips(cell->at("imgIcon"), award);
        cell->at<Text>("labNum").setString(common_util::unitConvert(Value(award.num)));
        awards.addChild(cell);
    }
    const bool claimed = store.checkFirstPassAwardGot(entry.id);
    auto& claim = content.at<Button>("btnGet");
    claim.setVisible(!claimed);
    // An unclaimed floor shows the button before it is reached, but disabled: with a best of 10,
    // floor 10 can be claimed and floor 15 cannot.
    claim.changeEnabled(entry.id <= store.getMaxPassDupID());
    content.at("imgGot").setVisible(claimed);
    // The floor is copied into the handler because entry refers to an element of the list in
    // build, which is gone by the time of a click.
    onClick(claim, [this, floor = entry.id] {
        Game.ghostDupCom->reqToGetFirstPassAward(floor,
                                                 {this, [this](const std::vector<rec_ghost_award>&) { build(); }});
    });
}

/*
 * Holds the player's dungeon progress on the client and opens the screens that show it. Server
 * messages fill three pieces of state: the running dungeon's id, a record for each dungeon and the
 * set of claimed boxes. The queries work out locks, box states and moon totals from these on each
 * call, so nothing derived has to be kept in step. A box reply is stored first and sent on as a
 * topic afterwards, so that listeners who query the module see the new claims.
 */
#include "ui/mystery/CCMysteryCapterCom.h"

#include "Game.h"
#include "config/MysteryConfig.h"
#include "engine/core/Saturating.h"
#include "engine/widget/ImageView.h"
#include "protocol/mystery.h"
#include "types/HallBuildingType.h"
#include "ui/mainhall/CCBuildingCom.h"
#include "ui/mystery/CCMysteryAwardView.h"
#include "ui/mystery/CCMysteryCapterView.h"
#include "ui/mystery/CCMysteryDetailView.h"
#include "ui/mystery/CCMysteryHudGetJadeShow.h"
#include "ui/mystery/mysteryLogic/MysteryLogicCom.h"
#include "util/view_util.h"

GAME_MODULE(CCMysteryCapterCom)

CCMysteryCapterCom::CCMysteryCapterCom() {
    resetProgress();
    registerNetEvent();
}

// The running id is replaced by each message, while the records are merged: a dungeon missing from
// the list keeps the record it had.
void CCMysteryCapterCom::registerNetEvent() {
    registerNetHandler(
        cmd::MysteryShortInfo,
        [this](const s2c_mystery_short_info& info) {
            p_runningId = info.runing_id;
            for (const rec_mystery_info& entry : info.list) {
                p_mysteryInfo[entry.id] = {.id = entry.id,
                                           .score = entry.score,
                                           .thru = entry.thru > 0,
                                           .score_detail = {entry.score_detail.begin(), entry.score_detail.end()}};
            }
        },
        true, true);
}

// Every shown dungeon starts with an unpassed record instead of none. The difference matters,
// because a predecessor without a record counts as passed: without this seeding, later dungeons
// would look open until the server's report came.
void CCMysteryCapterCom::resetProgress() {
    p_runningId = 0;
    p_boxGotList.clear();
    p_mysteryInfo.clear();
    for (int id : *MysteryShowIds) p_mysteryInfo[id] = {.id = id};
}

void CCMysteryCapterCom::clear() {
    resetProgress();
    p_jumpMysteryId.reset();
}

void CCMysteryCapterCom::reqMysteryShortInfo() {
    request(cmd::MysteryShortInfo, {0});
}

void CCMysteryCapterCom::reqGetMoonBoxAward(int boxId) {
    request(cmd::MysteryMoonBox, {boxId}, [this](const s2c_mystery_moon_box& reply) {
        if (reply.code != 0) return;
        // The reply's whole list is added to the set, whatever box was asked for. The chapter map
        // relies on this when it opens and calls with the default id 0.
        p_boxGotList.insert(reply.got_list.begin(), reply.got_list.end());
        Game.notify(cmd::MysteryMoonBox, reply);
    });
}

// Walks the shown dungeons in order and stops after the first one not passed. With 1 passed and 2
// not, the result is 2 if the cave level allows it, else 1. The first shown dungeon is the
// fallback even when its own requirements are not met, and an empty list gives 0.
int CCMysteryCapterCom::getLastUnlockedId() const {
    const std::vector<int>& shown = *MysteryShowIds;
    if (shown.empty()) return 0;
    int last = shown.front();
    for (int id : shown) {
        const MysteryRow& row = MysteryConfig.at(id);
        const MysteryInfo* before = getMysteryInfo(row.pre_id);
        if (Game.ccBuildingCom->checkBuildingLv(int(E_BUILDING_TYPE::DONGFU), row.unlock) &&
            (!before || before->thru)) {
            last = id;
        }
        const MysteryInfo* own = getMysteryInfo(id);
        if (!own || !own->thru) break;
    }
    return last;
}

const MysteryInfo* CCMysteryCapterCom::getMysteryInfo(int dungeonId) const {
    const auto found = p_mysteryInfo.find(dungeonId);
    return found == p_mysteryInfo.end() ? nullptr : &found->second;
}

// An empty result means there is no record, which is not the same as false, a record of a dungeon
// not yet passed.
std::optional<bool> CCMysteryCapterCom::checkMysteryThru(int dungeonId) const {
    const MysteryInfo* info = getMysteryInfo(dungeonId);
    if (!info) return std::nullopt;
    return info->thru;
}

std::vector<MoonAwardEntry> CCMysteryCapterCom::getMoonAwardList() const {
    std::vector<MoonAwardEntry> boxes;
    for (const MysteryMoonAwardRow& row : MysteryMoonAwardConfig) {
        MoonAwardEntry entry{.id = row.id, .needMoon = row.moon};
        // An unclaimed box leaves the field empty instead of false, so readers have to go through
        // value_or(false).
        if (isBoxGot(row.id)) entry.isGot = true;
        boxes.push_back(entry);
    }
    return boxes;
}

bool CCMysteryCapterCom::checkBoxAwardRed() const {
    const int moons = getAllGainedMoonNum();
    return std::ranges::any_of(MysteryMoonAwardConfig,
                               [&](const MysteryMoonAwardRow& row) { return row.moon <= moons && !isBoxGot(row.id); });
}

int CCMysteryCapterCom::getAllGainedMoonNum() const {
    int moons = 0;
    for (const auto& [id, info] : p_mysteryInfo) moons = saturatingAdd(moons, info.score);
    return moons;
}

// Clears the panel first, so it can be called again on the same one. With 2 lit of 3, the third
// icon is grey; a `lit` at or above `count` leaves them all lit. Only the height is set in the
// loop, as the row is spread out once all the icons exist.
void CCMysteryCapterCom::initBuildingStar(Node& panel, int lit, int count, double scale) const {
    panel.removeAllChildren();
    common_util::Widgets moons;
    for (int i = 1; i <= count; ++i) {
        auto& moon = panel.emplace<ImageView>("uires/mystery/map_spirit/icon_mj1.png");
        moon.setScale(scale);
        moon.setAnchorPoint({0.5, 0.5});
        moon.setPositionY(panel.getContentSize().height / 2);
        if (i > lit) moon.setGray(true);
        moons.push_back(&moon);
    }
    common_util::compose_and_center_widgets(moons, panel);
}

void CCMysteryCapterCom::jumpToMysteryChapterView(const Value& /*parameter*/) {
    checkOpenMystery();
}

// With a dungeon running, the map is only the fallback: it opens when resumeDup returns false. The
// running id is tested at the call, the resuming is tried after the short delay.
void CCMysteryCapterCom::checkOpenMystery() {
    if (p_runningId == 0) {
        openMysteryCapterView();
        return;
    }
    doSthDelay(
        [this] {
            if (!Game.mysteryLogicCom->resumeDup()) openMysteryCapterView();
        },
        0.001);
}

void CCMysteryCapterCom::openMysteryCapterView() {
    make<CCMysteryCapterView>(this)->addToScene(UIZorder::UILayer);
}

void CCMysteryCapterCom::openMysteryDetailView(int dungeonId) {
    openView<CCMysteryDetailView>(this, dungeonId);
}

void CCMysteryCapterCom::openMysteryAwardView() {
    openView<CCMysteryAwardView>(this);
}

void CCMysteryCapterCom::openGetJadeShowView(int64_t jade) {
    openView<CCMysteryHudGetJadeShow>(jade);
}

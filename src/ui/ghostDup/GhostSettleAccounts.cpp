/*
 * Writes the result of a run into a modal layout, with static helpers that build each text from
 * Game.ghostDupDB and the given rank.
 */
#include "ui/ghostDup/GhostSettleAccounts.h"

#include "Game.h"
#include "config/StringTable.h"
#include "engine/widget/Text.h"
#include "ui/ghostDup/GhostDupCom.h"
#include "ui/ghostDup/GhostDupDB.h"
#include "ui/role/PlayerDB.h"

namespace {

constexpr double kCloseDelay = 0.5;

}  // namespace

GhostSettleAccounts::GhostSettleAccounts(GhostDupCom* ctrler, int rank) : UIer(ctrler) {
    loadLayout("ui/ghostDup/ghostSettleAccounts", ViewType::modal);
    at<Text>("labFloor").setString(formatText("第%s关", reachedFloor()));
    at<Text>("labRank").setString(rankText(rank));
    const std::string unlock = unlockText();
    at<Text>("labUnlock").setString(unlock);
    at("labUnlock").setVisible(!unlock.empty());
    onClick("btnClose", [this] {
        // The view stays for another half second after the click; the flag keeps a second click
        // from opening the tower and scheduling destroy again.
        if (closing_) return;
        closing_ = true;
        Game.ghostDupCom->openGhostDupUI();
        doSthDelay([this] { destroy(); }, kCloseDelay);
    });
}

int GhostSettleAccounts::reachedFloor() {
    const GhostDupDB& store = *Game.ghostDupDB;
    // The current floor is normally the one still to be passed, so a run standing at 8 reached 7;
    // after the maximum pass the current floor itself counts.
    return store.checkIsMaxPass() ? store.getCurGhostDupID() : store.getCurGhostDupID() - 1;
}

std::string GhostSettleAccounts::rankText(int rank) {
    return rank == 0 ? ">100" : std::to_string(rank);
}

std::string GhostSettleAccounts::unlockText() {
    const GhostDupDB& store = *Game.ghostDupDB;
    // The empty text makes the constructor hide the label.
    if (!store.isFinalPass() || store.isOver()) return {};
    const auto [next, need] = store.getNextOpenMaxPassIdAndNeedDh();
    if (store.isNextDupsOpened()) return stringCfgCom.contentfmt("ghost_dup_continue_desc", next);
    return stringCfgCom.contentfmt("ghost_dup_open_desc", Game.playerDB->getDHName(need.value_or(0)), next);
}

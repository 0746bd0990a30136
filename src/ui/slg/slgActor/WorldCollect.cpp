/*
 * Shows a gathering with two pooled soldiers and one of three progress readings, chosen by the
 * kind of mine and the troop's owner. updateInfo drops what belonged to the last gathering, stores
 * the record, places the soldiers and calls updateProgress, which finds the mine's row and starts
 * the timer for the readings that move. Each tick of updateFunc calls both the own and the
 * precious refresh, and the one that does not fit the mine returns at once. Soldiers are borrowed,
 * so they have to go back to the pool through clearActorSpine.
 */
#include "ui/slg/slgActor/WorldCollect.h"

#include "Game.h"
#include "config/WorldMapConfig.h"
#include "engine/core/Format.h"
#include "engine/render/Sprite.h"
#include "engine/widget/Text.h"
#include "lib/TimeEx.h"
#include "ui/common/Spine.h"
#include "ui/role/PlayerDB.h"
#include "ui/slg/SlgBaseCom.h"
#include "ui/slg/SlgMapCom.h"
#include "ui/slg/SlgMapObjPool.h"

namespace {
constexpr double kIconBoardScale = 0.9;
constexpr std::string_view kIconBoard = "uires/hud/board_zj03.png";
constexpr std::string_view kPreciousIcon = "icon_120.png";
constexpr std::string_view kAwardIcon = "icon_121.png";
}  // namespace

void WorldCollect::attachWidget() {
    MapActor::attachWidget();
    if (Node* plate = namePlate()) txtProgress_ = plate->find("txtProgress");
}

void WorldCollect::updateInfo(const WorldCollectRecord* record) {
    if (!record) return;
    // A team left over from the last record would show its share on this gathering.
    teamId_.reset();
    mine_ = nullptr;
    nextStep_ = 0;
    setData(*record);
    setActorSpine(kSoldier);
    if (const std::optional<std::string> action =
            getActionNameByType(int(SLG_SOLDIER_ATCION::Collect), getData()->soldier_lv)) {
        changeActorSpineAnimation(*action);
    }
    updateProgress();
}

void WorldCollect::setActorSpine(std::string_view effect, double /*offsetY*/) {
    // The name is the guard: a refresh with the same effect keeps the soldiers it has.
    if (effect == spineName()) return;
    clearActorSpine();
    setSpineName(effect);
    if (effect.empty() || !pool()) return;
    const double width = node().getContentWidth();
    for (int side = 0; side < 2; ++side) {
        const Ref<Node> soldier = pool()->getMapObjFromPool(SLG_MAP_POOL_OBJ_TYPE::Spine, {std::string(effect)});
        if (!soldier) continue;
        node().addChild(soldier, kSpineZ);
        auto* animated = dynamic_cast<Spine*>(soldier.get());
        if (animated) {
            animated->hideFirstFrame();
            animated->setFlippedX(side == 1);
        }
        soldier->setPosition(side == 0 ? 0 : width, kSoldierHeight);
        soldiers_.push_back(soldier);
    }
}

void WorldCollect::clearActorSpine() {
    setSpineName("");
    for (const Ref<Node>& soldier : std::exchange(soldiers_, {})) {
        // A soldier leaves this node before it goes back, so that the pool can hand it to another
        // actor.
        soldier->removeFromParent(false);
        if (pool()) pool()->retMapObjToPool(soldier);
    }
}

void WorldCollect::changeActorSpineAnimation(std::string_view animation) {
    for (const Ref<Node>& soldier : soldiers_) {
        if (auto* animated = dynamic_cast<Spine*>(soldier.get())) animated->changeAnimation(animation, true);
    }
}

void WorldCollect::showProgress(double percent, std::string_view text) {
    setProgressPercent(percent);
    if (auto* label = dynamic_cast<Text*>(txtProgress_.get())) label->setString(text);
}

void WorldCollect::updateProgress() {
    const WorldCollectRecord* record = getData();
    const WorldMineRecord* mine = record ? Game.slgMapCom->getWorldMineData(record->pos) : nullptr;
    if (!mine) return;
    mine_ = WorldMineConfig.find(mine->npc_id);
    if (!mine_) return;
    // Asked before the owner, so a precious mine shows its time for other players' troops too.
    if (mine_->mine_type == SLG_MINE_TYPE::Precious) {
        scheduleUpdate(kRefreshSeconds);
        initPreciousCollect();
    } else if (Game.playerDB->isPlayerSelf(record->player_id)) {
        teamId_ = Game.slgCom->checkPosIsMyCollect(record->pos);
        scheduleUpdate(kRefreshSeconds);
        updateSelfProgress();
    } else {
        updateOtherProgress();
    }
}

void WorldCollect::updateSelfProgress() {
    const WorldCollectRecord* record = getData();
    if (!record || !mine_ || mine_->mine_type == SLG_MINE_TYPE::Precious) return;
    if (!teamId_) {
        // The troop's own record may come after the gathering: a later refresh finds it.
        teamId_ = Game.slgCom->checkPosIsMyCollect(record->pos);
        return;
    }
    const SlgTeam team = Game.slgCom->getTeamInfo(*teamId_);
    // In another state the last reading stays on the plate. A share of 12.5 reads "12.50%".
    if (!team.known || team.state != SLG_TEAM_STATE::Gatter) return;
    showProgress(team.fPassPerCent, formatText("%0.2f%%", team.fPassPerCent));
}

void WorldCollect::initPreciousCollect() {
    nextStep_ = 0;
    if (preciousIcons_.empty()) {
        if (Node* plate = namePlate()) {
            const Ref<Sprite> board = make<Sprite>(kIconBoard);
            board->setScale(kIconBoardScale);
            // With its right edge at 0 the board hangs outside the plate's left end; the award
            // icon below does the same at the right end.
            board->setAnchorPoint({1, 0.5});
            board->setPosition(0, plate->getContentHeight() / 2);
            const Ref<Sprite> gem = make<Sprite>(kPreciousIcon);
            gem->setPosition(board->getContentWidth() / 2, board->getContentHeight() / 2);
            board->addChild(gem);
            const Ref<Sprite> award = make<Sprite>(kAwardIcon);
            award->setAnchorPoint({0, 0.5});
            award->setPosition(plate->getContentWidth(), plate->getContentHeight() / 2);
            plate->addChild(board);
            plate->addChild(award);
            // The order matters: updatePreciousProgress moves the award icon by its index 1.
            preciousIcons_ = {board, award};
        }
    }
    updatePreciousProgress();
}

void WorldCollect::removePreciousIconSprite() {
    for (const Ref<Node>& icon : std::exchange(preciousIcons_, {})) icon->removeFromParent();
}

void WorldCollect::updatePreciousProgress() {
    const WorldCollectRecord* record = getData();
    if (!record || !mine_ || mine_->mine_type != SLG_MINE_TYPE::Precious) return;
    // Elapsed time is in seconds, while the steps are in minutes.
    const double elapsed = TimeEx::getCurTimeStamp() - record->start_time;
    const auto& steps = mine_->time_awards;
    const auto minutesOf = [](const std::vector<int64_t>& row) { return row.empty() ? 0 : int(row.front()); };
    const int last = steps.empty() ? 0 : minutesOf(steps.back());
    // One step a refresh at most, so that a long gathering walks up to its step.
    if (nextStep_ * 60 < elapsed && nextStep_ < last) {
        // Takes the first row above the current step, so the rows have to rise by their minutes.
        // With steps of 10, 30 and 60 minutes and 2000 seconds gone, three refreshes go to 10, 30
        // and 60, and the bar then stands at 2000 / 3600, about 56 percent.
        for (const auto& row : steps) {
            if (minutesOf(row) > nextStep_) {
                nextStep_ = minutesOf(row);
                break;
            }
        }
    }
    const double whole = nextStep_ * 60.0;
    // A mine without steps gets a full bar, and a start time ahead of the clock reads as zero
    // instead of a negative time.
    showProgress(whole > 0 ? elapsed / whole * 100 : 100, TimeEx::timeFormatStr(std::max(0.0, elapsed)));
    // The award icon stays at the plate's right end as the text changes.
    if (preciousIcons_.size() == 2 && namePlate()) preciousIcons_[1]->setPositionX(namePlate()->getContentWidth());
}

void WorldCollect::updateOtherProgress() {
    showProgress(100, "???");
}

void WorldCollect::updateFunc(double /*dt*/) {
    updateSelfProgress();
    updatePreciousProgress();
}

void WorldCollect::removeFromParent() {
    // Without the row both refreshes return at once, should a tick still come.
    mine_ = nullptr;
    removePreciousIconSprite();
    MapActor::removeFromParent();
}

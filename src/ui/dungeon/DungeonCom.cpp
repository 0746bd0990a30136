#include "ui/dungeon/DungeonCom.h"

#include "config/DungeonConfig.h"
#include "types/Code.h"
#include "ui/powermanual/CCPowerManual.h"

GAME_MODULE(DungeonCom)

DungeonCom::DungeonCom() = default;

void DungeonCom::clear() {
    lastWon_ = -1;
    openStateKey_.reset();
    newSection_ = false;
    db_.clear();
}

void DungeonCom::reqGetDungeonData(Task done) {
    notYetBuilt("DungeonCom::reqGetDungeonData");
    done();
}

void DungeonCom::c2sGetRewardData(HandupDone /*done*/) {
    notYetBuilt("DungeonCom::c2sGetRewardData");
}

void DungeonCom::c2sDrawOfflineReward(Done /*done*/) {
    notYetBuilt("DungeonCom::c2sDrawOfflineReward");
}

void DungeonCom::reqQuickFight(std::optional<int> /*section*/, Done /*done*/) {
    notYetBuilt("DungeonCom::reqQuickFight");
}

void DungeonCom::reqGetBoxReward(int /*boxId*/, Done /*done*/) {
    notYetBuilt("DungeonCom::reqGetBoxReward");
}

void DungeonCom::reqChallenge(std::optional<int> /*section*/, const std::vector<DungeonHelper>& /*helpers*/,
                              bool /*skip*/, Done /*done*/) {
    notYetBuilt("DungeonCom::reqChallenge");
}

void DungeonCom::c2sGetStrategyData(int /*kind*/, int /*id*/, StrategyDone /*done*/) {
    notYetBuilt("DungeonCom::c2sGetStrategyData");
}

void DungeonCom::c2sQueryRecord(int64_t /*battleId*/) {
    notYetBuilt("DungeonCom::c2sQueryRecord");
}

void DungeonCom::c2sWipeOut(int /*section*/, WipeOutDone /*done*/) {
    notYetBuilt("DungeonCom::c2sWipeOut");
}

void DungeonCom::c2sResetTimes(int /*section*/, Task /*done*/) {
    notYetBuilt("DungeonCom::c2sResetTimes");
}

void DungeonCom::c2sCmAddTimes(int /*section*/, Task /*done*/) {
    notYetBuilt("DungeonCom::c2sCmAddTimes");
}

void DungeonCom::c2sGetCommentLst(CommentKind /*kind*/, int /*id*/, CommentsDone /*done*/) {
    notYetBuilt("DungeonCom::c2sGetCommentLst");
}

void DungeonCom::c2sLiked(CommentKind /*kind*/, int /*id*/, int64_t /*commentId*/, bool /*like*/, Done /*done*/) {
    notYetBuilt("DungeonCom::c2sLiked");
}

void DungeonCom::c2sAddComment(CommentKind /*kind*/, int /*id*/, const std::string& /*text*/, Done /*done*/) {
    notYetBuilt("DungeonCom::c2sAddComment");
}

void DungeonCom::c2sQingheSkinUpdate(int /*skinId*/, Done /*done*/) {
    notYetBuilt("DungeonCom::c2sQingheSkinUpdate");
}

bool DungeonCom::isPassDup(int section) const {
    return section <= db_.getBeatId();
}

int DungeonCom::getMaxPassDupId() const {
    return db_.getBeatId();
}

DungeonLimit DungeonCom::getLimitStr(int /*section*/) const {
    notYetBuilt("DungeonCom::getLimitStr");
    return {};
}

std::optional<int> DungeonCom::getCmRemainTimes(int /*section*/) const {
    notYetBuilt("DungeonCom::getCmRemainTimes");
    return {};
}

int DungeonCom::getTotalTimes() const {
    notYetBuilt("DungeonCom::getTotalTimes");
    return 0;
}

int DungeonCom::getRemainTimes(int /*section*/) const {
    notYetBuilt("DungeonCom::getRemainTimes");
    return 0;
}

int DungeonCom::getHardDupResetTimes() const {
    notYetBuilt("DungeonCom::getHardDupResetTimes");
    return 0;
}

int DungeonCom::getQuickTimes() const {
    return db_.getQuickTimes();
}

int DungeonCom::getRemainBuyTimes(int /*section*/) const {
    notYetBuilt("DungeonCom::getRemainBuyTimes");
    return 0;
}

std::string DungeonCom::getAddTimesTips(int /*section*/) const {
    notYetBuilt("DungeonCom::getAddTimesTips");
    return {};
}

bool DungeonCom::bCanWipeOut(int /*section*/) const {
    notYetBuilt("DungeonCom::bCanWipeOut");
    return false;
}

AttrList DungeonCom::getAwardLst(const DungeonRow& section) const {
    notYetBuilt("DungeonCom::getAwardLst");
    return section.award;
}

int DungeonCom::getMonsterId() const {
    const DungeonRow* row = DungeonConfig.find(db_.getSectionId());
    return row ? row->monster_id : 0;
}

std::string DungeonCom::getSectionName() const {
    const DungeonRow* row = DungeonConfig.find(db_.getSectionId());
    return row ? row->name : std::string();
}

int DungeonCom::getRedNum() const {
    notYetBuilt("DungeonCom::getRedNum");
    return 0;
}

bool DungeonCom::yongChuangRed() const {
    notYetBuilt("DungeonCom::yongChuangRed");
    return false;
}

bool DungeonCom::isLiked(int64_t /*commentId*/) const {
    notYetBuilt("DungeonCom::isLiked");
    return false;
}

std::vector<rec_comment> DungeonCom::getShowCommentLst(int /*section*/) const {
    notYetBuilt("DungeonCom::getShowCommentLst");
    return {};
}

void DungeonCom::openDungeonView(std::optional<int> /*section*/, Task /*opened*/) {
    notYetBuiltOpener("DungeonCom::openDungeonView");
}

void DungeonCom::openYonchuangView() {
    notYetBuiltOpener("DungeonCom::openYonchuangView");
}

void DungeonCom::openPowerManualView(int page) {
    using enum E_POWER_MANUAL_PAGE;
    openView<CCPowerManual>(page == toInt(GET_PAGE) ? GET_PAGE : SOURCE_PAGE);
}

void DungeonCom::openStrategyView(std::optional<int> /*kind*/, std::optional<int> /*id*/, int /*tab*/) {
    notYetBuiltOpener("DungeonCom::openStrategyView");
}

void DungeonCom::openQuickFightView() {
    notYetBuiltOpener("DungeonCom::openQuickFightView");
}

void DungeonCom::openSettleView() {
    notYetBuilt("DungeonCom::openSettleView");
}

void DungeonCom::openStrategyPreview(const Value& /*queue*/) {
    notYetBuiltOpener("DungeonCom::openStrategyPreview");
}

void DungeonCom::openWipeOutView(int /*section*/, std::optional<AttrTriple> /*wanted*/) {
    notYetBuiltOpener("DungeonCom::openWipeOutView");
}

void DungeonCom::openQingheSkinView() {
    notYetBuiltOpener("DungeonCom::openQingheSkinView");
}

void DungeonCom::onDungeonData(const s2c_dungeon_data& /*record*/) {}
void DungeonCom::onPass(const s2c_dungeon_pass& /*push*/) {}
void DungeonCom::onHandup(const s2c_dungeon_handup& /*record*/) {}
void DungeonCom::onHardUpdate(const s2c_dungeon_hard_update& /*push*/) {}
void DungeonCom::checkOpenState() {}

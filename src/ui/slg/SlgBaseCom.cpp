#include "ui/slg/SlgBaseCom.h"

#include "types/Code.h"

GAME_MODULE(SlgBaseCom)

void SlgBaseCom::reqTreasureMapEvent(int /*op*/) {
    notYetBuilt("SlgBaseCom::reqTreasureMapEvent");
}

SlgBaseCom::SlgBaseCom() {
    registerNetHandler(cmd::WorldParams, [this](const SlgParams& params) { params_ = params; });
}

void SlgBaseCom::openContestMainUi(std::optional<int> /*landId*/) {
    notYetBuiltOpener("SlgBaseCom::openContestMainUi");
}

void SlgBaseCom::openSpyReportUI(int64_t /*reportId*/, std::optional<int64_t> /*mailId*/) {
    notYetBuiltOpener("SlgBaseCom::openSpyReportUI");
}

void SlgBaseCom::opeSlgWarReportUI(int64_t /*reportId*/, std::optional<int64_t> /*mailId*/, bool /*shared*/) {
    notYetBuiltOpener("SlgBaseCom::opeSlgWarReportUI");
}

void SlgBaseCom::reqParams() {
    request(cmd::WorldParams, {0});
}

void SlgBaseCom::reqWorldPosState(int /*op*/, Task done) {
    notYetBuilt("SlgBaseCom::reqWorldPosState");
    done();
}

void SlgBaseCom::reqMyMapInfo(Task done) {
    notYetBuilt("SlgBaseCom::reqMyMapInfo");
    done();
}

void SlgBaseCom::reqMonKillInfo(Task done) {
    notYetBuilt("SlgBaseCom::reqMonKillInfo");
    done();
}

void SlgBaseCom::reqTreasureBoxInfo() {
    notYetBuilt("SlgBaseCom::reqTreasureBoxInfo");
}

void SlgBaseCom::reqGetFavoriteList(Task done) {
    notYetBuilt("SlgBaseCom::reqGetFavoriteList");
    done();
}

void SlgBaseCom::reqCaveOpenList() {
    notYetBuilt("SlgBaseCom::reqCaveOpenList");
}

void SlgBaseCom::reqCaveMyInfo() {
    notYetBuilt("SlgBaseCom::reqCaveMyInfo");
}

void SlgBaseCom::reqTreasureMapOp(int /*op*/, Task done) {
    notYetBuilt("SlgBaseCom::reqTreasureMapOp");
    done();
}

void SlgBaseCom::reqSlgActiveInfo() {
    notYetBuilt("SlgBaseCom::reqSlgActiveInfo");
}

void SlgBaseCom::reqMonInvadeInfo(Task done) {
    notYetBuilt("SlgBaseCom::reqMonInvadeInfo");
    done();
}

void SlgBaseCom::reqWorldSpecNum() {
    notYetBuilt("SlgBaseCom::reqWorldSpecNum");
}

void SlgBaseCom::reqLuoPanInfo() {
    notYetBuilt("SlgBaseCom::reqLuoPanInfo");
}

void SlgBaseCom::reqCaveConqueryShow() {
    notYetBuilt("SlgBaseCom::reqCaveConqueryShow");
}

void SlgBaseCom::openCaveConqueryShowUi() {
    notYetBuilt("SlgBaseCom::openCaveConqueryShowUi");
}

void SlgBaseCom::setTeamSoldierNum(int /*troopId*/, int64_t /*soldiers*/) {
    notYetBuilt("SlgBaseCom::setTeamSoldierNum");
}

void SlgBaseCom::updateDeployRedStatus() {
    notYetBuilt("SlgBaseCom::updateDeployRedStatus");
}

bool SlgBaseCom::isInfindTreasure() const {
    notYetBuilt("SlgBaseCom::isInfindTreasure");
    return false;
}

int SlgBaseCom::getCanMoveMaxAreaId() const {
    notYetBuilt("SlgBaseCom::getCanMoveMaxAreaId");
    return 0;
}

void SlgBaseCom::reqUseTreasureMapId(int /*op*/) {
    notYetBuiltOpener("SlgBaseCom::reqUseTreasureMapId");
}

void SlgBaseCom::reqInitWorlCastle(Task done) {
    notYetBuilt("SlgBaseCom::reqInitWorlCastle");
    done();
}

std::optional<SlgTeamInfo> SlgBaseCom::getDefTeamInfo() const {
    notYetBuilt("SlgBaseCom::getDefTeamInfo");
    return {};
}

SlgTeamInfo SlgBaseCom::getTeamInfo(int /*team*/) const {
    notYetBuilt("SlgBaseCom::getTeamInfo");
    return {};
}

bool SlgBaseCom::checkAttendentInTeam(int /*attendantId*/) const {
    notYetBuilt("SlgBaseCom::checkAttendentInTeam");
    return false;
}

bool SlgBaseCom::checkSlgActIsInState(SLG_ACT_TYPE type, SLG_ACT_STATE state) const {
    return actData_.type == toInt(type) && actData_.state == toInt(state);
}

std::array<double, 3> SlgBaseCom::getSlgActTime(SLG_ACT_TYPE /*type*/) const {
    notYetBuilt("SlgBaseCom::getSlgActTime");
    return {};
}

void SlgBaseCom::openMonInvadeUi() {
    notYetBuiltOpener("SlgBaseCom::openMonInvadeUi");
}

void SlgBaseCom::openPreciousMineTips(int /*mineId*/) {
    notYetBuiltOpener("SlgBaseCom::openPreciousMineTips");
}

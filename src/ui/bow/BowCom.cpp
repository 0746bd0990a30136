#include "ui/bow/BowCom.h"

#include "Game.h"
#include "protocol/result_code.h"
#include "ui/bow/BowDB.h"

GAME_MODULE(BowCom)

void BowCom::reqToBowBattle() {
    notYetBuilt("BowCom::reqToBowBattle");
}

void BowCom::reqToGoBowSsBattle(int /*rank*/, int64_t /*playerId*/) {
    notYetBuilt("BowCom::reqToGoBowSsBattle");
}

void BowCom::reqToSimulateBowSsBattle(int64_t /*playerId*/, const std::vector<int>& /*attendants*/,
                                      const std::vector<int64_t>& /*talismans*/) {
    notYetBuilt("BowCom::reqToSimulateBowSsBattle");
}

void BowCom::openBowListUI(std::optional<int> /*entry*/) {
    notYetBuiltOpener("BowCom::openBowListUI");
}

void BowCom::reqToReviewBattle(int64_t /*battleId*/, int /*shared*/) {
    notYetBuiltOpener("BowCom::reqToReviewBattle");
}

void BowCom::reqToGetBowData(Task done) {
    notYetBuilt("BowCom::reqToGetBowData");
    done();
}

void BowCom::reqToGetBowRank(Task done) {
    notYetBuilt("BowCom::reqToGetBowRank");
    done();
}

void BowCom::reqToBowSsList(Task done) {
    notYetBuilt("BowCom::reqToBowSsList");
    done();
}

void BowCom::reqToGetMySloganData(Task done) {
    request(cmd::BowSsSlogan, {0}, [=](const s2c_bow_ss_slogan& reply) {
        if (reply.code == ResultCode::Ok) Game.bowDB->onProtocol(reply);
        done();
    });
}

void BowCom::reqToSetMySloganData(int sloganId, const std::string& words, Done done) {
    request(cmd::BowSsSetSlogan, {sloganId, words}, [=](const s2c_bow_ss_set_slogan& reply) {
        if (reply.code == ResultCode::Ok) Game.notify(cmd::BowSsSetSlogan);
        done(reply.code);
    });
}

void BowCom::reqToGetBowSsOtherData(int64_t /*playerId*/, Task done) {
    notYetBuilt("BowCom::reqToGetBowSsOtherData");
    done();
}

#include "ui/lingshan/LingShanCom.h"

GAME_MODULE(LingShanCom)

void LingShanCom::reqBattle(bool /*skip*/) {
    notYetBuilt("LingShanCom::reqBattle");
}

void LingShanCom::reqInitInfo(Task done) {
    notYetBuilt("LingShanCom::reqInitInfo");
    done();
}

void LingShanCom::reqOtherInfo(int64_t /*playerId*/, Task done) {
    notYetBuilt("LingShanCom::reqOtherInfo");
    done();
}

bool LingShanCom::isCanSkip() const {
    notYetBuilt("LingShanCom::isCanSkip");
    return false;
}

std::optional<OppBattleInfo> LingShanCom::GetBattleOtherInfo() const {
    notYetBuilt("LingShanCom::GetBattleOtherInfo");
    return std::nullopt;
}

std::optional<Value> LingShanCom::GetBattleInfo() const {
    notYetBuilt("LingShanCom::GetBattleInfo");
    return std::nullopt;
}

int64_t LingShanCom::GetRedNum() const {
    notYetBuilt("LingShanCom::GetRedNum");
    return 0;
}

void LingShanCom::openLingShanUI() {
    notYetBuiltOpener("LingShanCom::openLingShanUI");
}

#include "ui/talisman/TalismanCom.h"

GAME_MODULE(TalismanCom)

void TalismanCom::openTalismanUI() {
    notYetBuiltOpener("TalismanCom::openTalismanUI");
}

void TalismanCom::openTalismanDetailUI(int /*talismanId*/, int /*tab*/) {
    notYetBuiltOpener("TalismanCom::openTalismanDetailUI");
}

void TalismanCom::openTalismanBagUI(int /*mode*/) {
    notYetBuiltOpener("TalismanCom::openTalismanBagUI");
}

void TalismanCom::openTalismanShareUI(int /*tid*/, const TalismanData& /*talisman*/) {
    notYetBuiltOpener("TalismanCom::openTalismanShareUI");
}

std::string TalismanCom::getStarTexturePath(int64_t stars) {
    return formatText("uires/common/star%d.png", stars <= 5 ? 1 : stars <= 9 ? 2 : 3);
}

void TalismanCom::reqToGetTalismanList(Task done) {
    notYetBuilt("TalismanCom::reqToGetTalismanList");
    done();
}

void TalismanCom::openTalismanChipTipsUI(int /*chipTid*/) {
    notYetBuiltOpener("TalismanCom::openTalismanChipTipsUI");
}

void TalismanCom::reqCombineTalisman(int /*itemTid*/, int64_t /*count*/) {
    notYetBuiltOpener("TalismanCom::reqCombineTalisman");
}

void TalismanCom::fillRecommendedTalismans(Node&, const std::vector<int>&) {
    notYetBuilt("TalismanCom::fillRecommendedTalismans");
}

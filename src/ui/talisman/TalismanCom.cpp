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

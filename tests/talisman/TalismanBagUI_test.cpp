#include "talisman/talisman_views.h"
#include "ui/talisman/CCTalismanSoulUI.h"
#include "ui/talisman/TalismanCom.h"
#include "ui/talisman/TalismanInfoUI.h"
#include "ui/talisman/TalismanUpgradeStarUI.h"

namespace {

TEST_F(TalismanPages, EveryScreenShows) {
    Game.talismanCom->openTalismanBagUI();
    player.wait(1).shot("talisman-bag").tap("btnEnterDecompose").shot("talisman-bag-decompose");
    player.tap("btnRunDecompose").shot("talisman-decompose-tips").tap("btnKeep").tap("btnClose");
    openPage<TalismanInfoUI>(owned(6014).id);
    player.shot("talisman-info").tap("btnTips").shot("talisman-star-tips").tapOutside();
    player.tap("btnShare").shot("talisman-share");
    openPage<TalismanUpgradeStarUI>(owned(6013, 5));
    player.shot("talisman-star");
    openPage<CCTalismanSoulUI>(owned(6014));
    player.shot("talisman-soul").tap("panMaster/imgIcon").shot("talisman-master-tips").tapOutside();
}

}  // namespace

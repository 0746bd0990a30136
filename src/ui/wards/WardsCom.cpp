#include "ui/wards/WardsCom.h"
#include "protocol/exchange.h"
#include "ui/common/CCComExchangeUI.h"

#include "Game.h"
#include "protocol/tavern.h"
#include "ui/wards/TavernCom.h"

GAME_MODULE(WardsCom)

void WardsCom::openComExchange(int tid, int64_t shortfall, const std::string& tips, Task exchanged) {
    openView<CCComExchangeUI>(tid, shortfall, tips, exchanged);
}

void WardsCom::reqToExchangeItem(const std::vector<ExchangeStep>& steps, Task exchanged) {
    request(cmd::ExchangeItems, {counted(steps)}, [exchanged](const CodeReply& reply) {
        if (reply.code == 0) exchanged();
    });
}

void WardsCom::openExchangeUI() {
    notYetBuiltOpener("WardsCom::openExchangeUI");
}

void WardsCom::openRecruitSucceedUI(int /*tid*/) {
    notYetBuiltOpener("WardsCom::openRecruitSucceedUI");
}

void WardsCom::reqToGetAtlasRewards(AtlasKind kind, int id, Task claimed) {
    request(cmd::AtlasClaim, {kind, id}, [=](const CodeReply& reply) {
        if (reply.code != 0) return;
        Game.tavernCom->reqTavernData();
        claimed();
    });
}

void WardsCom::openRecruitUI(int, int) {
    notYetBuiltOpener("WardsCom::openRecruitUI");
}

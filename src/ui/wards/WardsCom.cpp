#include "ui/wards/WardsCom.h"
#include "protocol/exchange.h"
#include "ui/common/CCComExchangeUI.h"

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

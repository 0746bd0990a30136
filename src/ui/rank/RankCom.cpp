/*
 * Sends the two rank requests, hands their replies to RankDB and opens the rank view if its system
 * is open. The store is filled before the callback runs, so a callback can read the new board from
 * it at once.
 */
#include "ui/rank/RankCom.h"

#include <array>

#include "Game.h"
#include "data/GameSystemCom.h"
#include "protocol/rank_board.h"
#include "types/GlobalEvent.h"
#include "types/SystemFuncType.h"
#include "ui/rank/RankDB.h"
#include "ui/rank/RankUI.h"

GAME_MODULE(RankCom)

namespace {

constexpr std::array<std::string_view, 3> kMedals = {
    "uires/fonts/word/font_phb_2.png", "uires/fonts/word/font_phb_3.png", "uires/fonts/word/font_phb_4.png"};

}  // namespace

void RankCom::reqRankList(int boardType, int first, int last, Task done) {
    // The callback runs whatever the code of the reply, although the store ignores a refused one.
    // A caller must therefore look in the store to learn whether anything came.
    request(cmd::RankList, {boardType, first, last}, [boardType, done](const s2c_rank_list& reply) {
        Game.rankDB->onProtocol(boardType, reply);
        done();
    });
}

void RankCom::reqRank(int boardType, Task done) {
    request(cmd::RankMine, {boardType}, [boardType, done](const s2c_rank_mine& reply) {
        Game.rankDB->onProtocol(boardType, reply);
        done();
        Game.dispatchCustomEvent(GlobalEvent::ON_RANK_UPDATE);
    });
}

std::string RankCom::get123RankIcon(std::optional<int> place) {
    // An absent place, 0 or 4 gives an empty path; place 1 takes index 0.
    if (!place || *place < 1 || *place > int(kMedals.size())) return "";
    return std::string(kMedals.at(*place - 1));
}

void RankCom::openRankUI(std::optional<int> boardType) {
    Game.gameSystemCom->checkSystemOpenAndTips(
        E_SYSTEM_TYPE::RANK,
        {this, [this, boardType] { openView<RankUI>(this, boardType.value_or(int(E_RANK_TYPE::DONGFU))); }});
}

/*
 * Keeps the boards and the own places in two maps keyed by board type. A list reply replaces a
 * whole board and also sets the own place, while a reply about the own place touches the second
 * map alone. The listing methods filter the boards by config and date at the time of the call, so
 * the same store can give another list on another day.
 */
#include "ui/rank/RankDB.h"

#include <algorithm>

#include "Game.h"
#include "config/RankConfig.h"
#include "config/StringTable.h"
#include "ui/shop/ShopDB.h"

GAME_MODULE(RankDB)

namespace {

constexpr int kShownOnRank = 1;

/// A board with the names that its row gives; a board without a row has none.
RankBoard namedBoard(int boardType) {
    // The total length stays unset here, which tells a board that was laid in at the start from
    // one that the server has answered.
    RankBoard board{.rank_type = boardType};
    const RankRow& row = RankConfig.get(boardType);
    board.rank_name = row.name;
    board.value_name_1 = row.value_name_1;
    board.value_name_2 = row.value_name_2;
    board.order = row.order;
    return board;
}

RankEntry entryOf(const rec_rank_entry& record) {
    return {.rank_type = record.type,
            .player_id = record.player_id,
            .rank = record.rank,
            .name = record.nick,
            .value_1 = record.value,
            .value_2 = record.subvalue,
            .dh_id = record.dh,
            .avatar = record.avatar,
            .pendant = record.pendant,
            .title = record.title,
            .param = record.param};
}

/// An absent value reads as "".
Value shownValue(const Value& value) {
    return value.isNil() ? Value("") : value;
}

}  // namespace

RankDB::RankDB() {
    prefill();
}

void RankDB::clear() {
    m_rank_list.clear();
    m_my_rank.clear();
    prefill();
}

void RankDB::prefill() {
    for (const RankRow& row : RankConfig) {
        // Lays in the rows whose value is exactly 1, while isShowRank accepts any positive one. A
        // row with another positive value is thus listed only after a reply has brought its board.
        if (row.is_show_on_rank == kShownOnRank) m_rank_list.emplace(row.tid, namedBoard(row.tid));
    }
}

void RankDB::onProtocol(int boardType, const s2c_rank_list& reply) {
    if (reply.code == 0) initRankList(boardType, reply);
}

void RankDB::onProtocol(int boardType, const s2c_rank_mine& reply) {
    if (reply.code == 0) initMyRank(boardType, reply);
}

void RankDB::initRankList(int boardType, const s2c_rank_list& reply) {
    RankBoard board = namedBoard(boardType);
    std::ranges::transform(reply.info, std::back_inserter(board.data), entryOf);
    // A reply without an own record is read as a default one, so the standing is filled either
    // way.
    const rec_rank_self own = reply.self_info.empty() ? rec_rank_self() : reply.self_info.front();
    // The server's mark for no place is turned into the large number, which compares as worse than
    // a real place.
    board.my_rank_data = {.rank = own.rank == kRankNone ? kRankUnranked : own.rank,
                          .value_1 = shownValue(own.value),
                          .value_2 = shownValue(own.subvalue),
                          .param = own.param};
    board.total_len = reply.len;
    // Pages never merge: the board holds exactly the places of this reply.
    m_my_rank[boardType] = board.my_rank_data.rank;
    // Comes last because the own place is read from the board above. The assignment keeps the
    // map's element, so a pointer from getRankInfoByType stays valid but sees new contents;
    // clear() ends its validity.
    m_rank_list[boardType] = std::move(board);
}

void RankDB::initMyRank(int boardType, const s2c_rank_mine& reply) {
    // A reply that names no place leaves none known.
    if (reply.rank) {
        // The standing inside the stored board keeps its old rank, so the two can differ until the
        // next list reply.
        m_my_rank[boardType] = *reply.rank;
    } else {
        m_my_rank.erase(boardType);
    }
}

const RankBoard* RankDB::getRankInfoByType(int boardType) const {
    const auto board = m_rank_list.find(boardType);
    return board == m_rank_list.end() ? nullptr : &board->second;
}

int RankDB::getMyRank(int boardType) const {
    const auto place = m_my_rank.find(boardType);
    return place == m_my_rank.end() ? 0 : place->second;
}

std::string RankDB::getRankName(int place) {
    return place == 0 ? stringCfgCom.content("common_none") : std::to_string(place);
}

bool RankDB::isShowRank(int boardType) const {
    const RankRow* row = RankConfig.find(boardType);
    if (!row || row->is_show_on_rank <= 0) return false;
    // A date of 0 means every day; any other must equal the shop's open date.
    return row->rank_date == 0 || row->rank_date == Game.shopDB->getOpenDate();
}

std::vector<const RankBoard*> RankDB::getRankList() const {
    std::vector<const RankBoard*> listed;
    for (const auto& [type, board] : m_rank_list) {
        if (isShowRank(type)) listed.push_back(&board);
    }
    // Boards of equal order stay sorted by type, as the map yields them.
    std::ranges::stable_sort(listed, {}, &RankBoard::order);
    return listed;
}

int RankDB::getRankListIndex(int boardType) const {
    const std::vector<const RankBoard*> listed = getRankList();
    const auto found = std::ranges::find(listed, boardType, &RankBoard::rank_type);
    // Counts from 1: the third listed board gives 3. A board that isn't listed gives 1, the same
    // as the first.
    return found == listed.end() ? 1 : int(found - listed.begin()) + 1;
}

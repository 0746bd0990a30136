/*
 * Keeps the server rows in one shared list and addresses them by position, so that position 1 is
 * rows_[0], and 0 or a position past the end finds nothing.
 */
#include "data/ServerListConfig.h"

#include <numeric>

#include "engine/core/Log.h"
#include "engine/core/Services.h"

const ServerRow* ServerList::find(int position) const {
    return position >= 1 && position <= size() ? &rows_[position - 1] : nullptr;
}

const ServerRow& ServerList::get(int position) const {
    static const ServerRow blank;
    if (const ServerRow* row = find(position)) return *row;
    printRelease("ServerListConfig没有id：%d", position);
    return blank;
}

std::vector<int> ServerList::getIds() const {
    std::vector<int> positions(rows_.size());
    std::iota(positions.begin(), positions.end(), 1);
    return positions;
}

void ServerList::update(const std::vector<ServerRow>& rows) {
    // Growing first gives the copy room. With 5 rows held and 3 passed in, only the first 3
    // change. Growth can move the rows, so a pointer from find must not be kept across an update.
    rows_.resize(std::max(rows_.size(), rows.size()));
    std::ranges::copy(rows, rows_.begin());
}

ServerList& ServerListConfig() {
    return service<ServerList>();
}

/*
 * Scans the config table from the top on each lookup, so a single-row lookup gives the first match
 * in table order, and callers get copies of the rows.
 */
#include "ui/wards/WardsDB.h"

GAME_MODULE(WardsDB)

std::vector<LingbaoExchangeRow> WardsDB::getLBList(LingbaoDirection type) const {
    std::vector<LingbaoExchangeRow> rows;
    for (const LingbaoExchangeRow& row : LingbaoExchangeConfig) {
        if (row.type == type) rows.push_back(row);
    }
    return rows;
}

LingbaoExchangeRow WardsDB::getLBData(int material, LingbaoDirection type) const {
    for (const LingbaoExchangeRow& row : LingbaoExchangeConfig) {
        if (row.mertial == material && row.type == type) return row;
    }
    return {};
}

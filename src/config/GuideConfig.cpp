/*
 * Looks up guide rows, logging a missing one, and builds the two maps between steps and groups
 * that the header keeps as derived tables.
 */
#include "config/GuideConfig.h"

#include "engine/core/Log.h"

const GuideRow* guideRowOf(int stepId) {
    const GuideRow* row = GuideConfig.find(stepId);
    if (!row) printLog("GuideConfig", "GuideConfig没有id：%s", stepId);
    return row;
}

bool isClientOnlyGuide(int group) {
    const GuideBelongRow* row = GuideBelongConfig.find(group);
    if (!row) printLog("GuideBelongConfig", "GuideBelongConfig没有id：%s", group);
    return row && row->client_only == 1;
}

std::map<int, std::vector<int>> groupGuidesByBelong() {
    std::map<int, std::vector<int>> groups;
    // Steps keep the table's order within their group, which comes from the belong column and is
    // not computed from the id.
    for (const GuideRow& row : GuideConfig) groups[row.belong].push_back(row.id);
    return groups;
}

std::map<int, int> belongOfGuides() {
    std::map<int, int> belongs;
    for (const GuideRow& row : GuideConfig) belongs[row.id] = row.belong;
    return belongs;
}

#pragma once

#include "ui/talisman/TalismanData.h"

class Node;

// What the talisman pages draw and work out alike.

/// Shows the badge of the position among "ImgMaster", "ImgNormal" and "ImgAssist" below the node.
void showPositionBadge(Node& view, int position);
/// Fills a row of "imgStar1" to "imgStar5".
void updateStars(Node& panel, int star);

/// The experience that a level spans, counted from 0 at the level's start.
struct LevelSpan {
    int64_t base = 0;
    int64_t length = 0;
};
LevelSpan strengthenSpan(const TalismanData& talisman, int level);
/// How far into its level the talisman is, in percent.
double strengthenBarPercent(const TalismanData& talisman);

/// An attribute's name, as a row's head shows it: "攻击：".
std::string attrHead(int attribute);
std::string attrName(int attribute);
/// A fraction of ten thousand as a percentage.
std::string percentText(double tenThousandths);

/// One line of what a soul type's master levels give, at the level that brings it.
struct SoulMasterLine {
    std::string name;
    double value = 0;
    /// In ten-thousandths.
    bool percent = false;
    int minLevel = 0;
};
/// A position's and soul type's master levels, by the cell-level total that reaches each.
const std::vector<SoulMasterLevel>& getMasterLvIdMap(int position, int type);
/// Every master level of the type in turn: its new attributes in full, what grew by the growth, and the growth of its
/// two bonuses.
std::vector<SoulMasterLine> soulMasterLines(const TalismanData& talisman, int type);
/// The total of the levels of the type's cells.
int soulLevelTotal(const TalismanData& talisman, int type);

/*
 * Sums fight-attribute bonuses into three maps: flat values, percentages and team percentages.
 * Adding or subtracting two sets works map by map, and totals() then applies the percentages to
 * the flat values for both the texts and the power. Team percentages appear in the texts only and
 * do not enter CalcPower.
 */
#include "data/AttrHelper.h"

#include "Game.h"
#include "config/FightPower.h"
#include "config/StringTable.h"
#include "data/AttrCom.h"
#include "util/common_util.h"

namespace {

// 10000 stands for 100 percent, so 1250 is 12.5 percent.
constexpr double kWhole = 10000;

void add(FightAttrs& sums, const AttrList& bonuses) {
    for (const AttrTriple& bonus : bonuses) sums[E_FIGHT_ATTR(bonus.subtype)] += bonus.num;
}

void add(FightAttrs& sums, const FightAttrs& values, double sign) {
    for (const auto& [attribute, value] : values) sums[attribute] += sign * value;
}

// The sign is worded separately from the amount, so callers pass the amount without its sign.
AttrHelper::Line lineFor(std::string_view key, E_FIGHT_ATTR attribute, double value, const Value& amount) {
    return {value, stringCfgCom.contentfmt(key, Game.attrCom->getName(attribute), value >= 0 ? "+" : "-", amount)};
}

}  // namespace

void AttrHelper::addAttrLst(const AttrList& bonuses) {
    add(base_, bonuses);
}

void AttrHelper::addAttrPercent(const AttrList& bonuses) {
    add(percent_, bonuses);
}

void AttrHelper::addAttrTeamPercent(const AttrList& bonuses) {
    add(teamPercent_, bonuses);
}

AttrHelper AttrHelper::combined(const AttrHelper& other, double sign) const {
    AttrHelper result = *this;
    add(result.base_, other.base_, sign);
    add(result.percent_, other.percent_, sign);
    add(result.teamPercent_, other.teamPercent_, sign);
    return result;
}

FightAttrs AttrHelper::totals() const {
    FightAttrs sums = base_;
    for (auto& [attribute, value] : sums) {
        // A flat 155 with 1250 gains floor(19.375) = 19 and becomes 174. A percentage for an
        // attribute without a flat entry has nothing to act on and adds no total.
        if (percent_.contains(attribute)) value += std::floor(value * percent_.at(attribute) / kWhole);
    }
    return sums;
}

std::vector<AttrHelper::Line> AttrHelper::getFormatStringLst() const {
    std::vector<Line> lines;
    for (const auto& [attribute, value] : totals()) {
        if (value != 0) lines.push_back(lineFor("common_attr_tips1", attribute, value, std::abs(value)));
    }
    for (const auto& [attribute, value] : teamPercent_) {
        const std::string percentage = common_util::format_percent(std::abs(value) / kWhole);
        if (value != 0) lines.push_back(lineFor("common_attr_tips2", attribute, value, percentage));
    }
    return lines;
}

int64_t AttrHelper::CalcPower() const {
    return calcFightPower(totals());
}

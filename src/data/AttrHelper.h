#pragma once

#include "types/AttrTriple.h"

/// The fight-attribute bonuses that one thing grants. The difference of two sets is what an upgrade changes.
class AttrHelper {
public:
    /// One signed change, worded for the player.
    struct Line {
        double val = 0;
        std::string sContent;
    };

    /// The triples' subtypes are the attributes; their kinds do not matter. Percentages are in ten-thousandths.
    void addAttrLst(const AttrList& bonuses);
    void addAttrPercent(const AttrList& bonuses);
    void addAttrTeamPercent(const AttrList& bonuses);

    AttrHelper operator+(const AttrHelper& other) const { return combined(other, 1); }
    AttrHelper operator-(const AttrHelper& other) const { return combined(other, -1); }

    /// The flat values with their percentages applied, then the team's percentages; none for what is 0.
    std::vector<Line> getFormatStringLst() const;
    int64_t CalcPower() const;

private:
    AttrHelper combined(const AttrHelper& other, double sign) const;
    FightAttrs totals() const;

    FightAttrs base_;
    FightAttrs percent_;
    FightAttrs teamPercent_;
};

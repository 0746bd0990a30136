#pragma once

#include "ui/attendant/AttendantPage.h"

/// The hub's breakthrough page: the values before and after, the price, and what is still missing.
class breachUI : public AttendantPage {
public:
    breachUI(const AttendantData& attendant, const AttendantList& list, bool isOther);
    void init() override;

private:
    void showConditions();
    void fillMaterial(Node& cell, const AttrTriple& material);
    std::optional<AttrTriple> findCurrencyCost() const;
    bool hasRank() const;
    /// Offers to compose the cards that are short, or tells where to get them. False when none is short.
    bool handleShortCards() const;
    void breakThrough();

    std::optional<int> shownSkin_;
};

#pragma once

#include "ui/common/UIer.h"
#include "ui/equip/EquipData.h"
#include "util/component/ScrollViewGridControlorV.h"
#include "util/component/ScrollViewListControlorV.h"

// The small views of equipment. A position is that of the line-up, and absent for a piece in the bag.

/// Fills a node of the style `equipSide`; without a piece, with the slot's silhouette.
void showEquipSide(Node& side, const std::optional<EquipData>& piece, int slot);
/// Fills a node of the style `heldOverNeeded`.
void showEquipCost(Node& panel, const AttrTriple& cost);

/// One piece, with what can be done with it where it is.
class EquipDetailUI : public UIer {
public:
    EquipDetailUI(const EquipData& piece, std::optional<int> position, bool readOnly);
};

/// The pieces in the bag that fit a slot, best first, below the one that is worn.
class CCEquipUseUI : public UIer {
public:
    CCEquipUseUI(int position, int slot);

private:
    void fillRow(Node& row, const EquipData& piece);

    int position_;
    ScrollViewListControlorV<EquipData> pieces_;
};

/// Raises one piece, a level at a time.
class EquipRefineUI : public UIer {
public:
    EquipRefineUI(const EquipData& piece, std::optional<int> position);

private:
    void updatePanel();
    void refine();

    EquipData piece_;
    std::optional<int> position_;
};

/// Raises all that a position wears by one level or five, as far as the silver reaches.
class EquipRefineAllUI : public UIer {
public:
    explicit EquipRefineAllUI(int position);

private:
    void updatePanel();
    void refine(int levels);

    int position_;
};

/// Shows the pieces that are better than what is worn, so that they can be kept from decomposing.
class EquipDecompose : public UIer {
public:
    EquipDecompose(const EquipList& all, const EquipList& better, const EquipList& rest);

private:
    ScrollViewGridControlorV<EquipData> pieces_;
};

/// Shows what decomposing returns, and asks.
class EquipDecomposeTips : public UIer {
public:
    explicit EquipDecomposeTips(const EquipList& pieces);
};

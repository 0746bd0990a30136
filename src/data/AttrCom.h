#pragma once

#include "data/AttrData.h"
#include "lib/BaseCom.h"
#include "types/GainSource.h"

/// Describes any reward, cost or attribute for display. It keeps nothing: the answers come from the tables and the
/// stores, and a thing that the tables do not know is logged and described with empty fields.
class AttrCom : public BaseCom {
public:
    AttrData getAttrData(const AttrTriple& thing) const;
    /// `getAttrVal(thing).precious`
    AttrFields getAttrVal(const AttrTriple& thing) const;
    static int64_t getAttrKey(const AttrTriple& thing) { return thing.key(); }

    std::string getName(const AttrTriple& thing) const;
    std::string getIcon(const AttrTriple& thing) const;
    /// Empty when the thing has no small icon.
    std::string getTinyIcon(const AttrTriple& thing) const;
    Color getNameColor(const AttrTriple& thing) const;
    std::string getQualityIcon(const AttrTriple& thing) const;
    Value getNumStr(const AttrTriple& thing) const;

    std::vector<GainWay> getGainType(const AttrTriple& thing) const;
    std::vector<int> getRelatedTool(const AttrTriple& thing) const;
    std::vector<int> getRelatedShop(const AttrTriple& thing) const;
    AttrList getCondition(const AttrTriple& thing) const;

    /// How much the player holds, or a building's level; absent for the kinds that are not held.
    std::optional<int64_t> getAttrNum(const AttrTriple& thing) const;
    /// The costs, with what the gold held does not cover moved to diamonds.
    AttrList getTransferList(AttrList costs) const;
    /// Whether an attendant of the main line-up needs the thing for its next breakthrough.
    bool isBreakNeed(const AttrTriple& thing) const;

    /// Toasts the gain.
    void showGetToolTip(const AttrTriple& gain) const;
    /// Whether gains of this source go into the get-goods popup.
    static bool checkShowGetGoodsView(std::optional<E_SOURCE> source);
    /// Whether gains of this source get no toast.
    static bool isInSheildTipsList(std::optional<E_SOURCE> source);

    /// The names under which records keep these values; a code without one is logged.
    static std::optional<std::string_view> getCurrencyAttrKey(Code currency);
    static std::optional<std::string_view> getFightAttrKey(Code attribute);
    static std::optional<std::string_view> getPlayerAttrKey(Code attribute);
};

#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Saturating.h"
#include "lib/BaseCom.h"
#include "types/AttrTriple.h"
#include "types/CommType.h"
#include "types/GainSource.h"
#include "types/GainWay.h"

/// Everything that a screen shows of an amount of a currency.
struct CurrencyData {
    E_CURRENCY_ATTR type{};
    int64_t num = 0;
    std::string num_str;
    std::string name;
    std::string icon;
    std::string big_icon;
    std::string desc;
    std::vector<GainWay> gain_type;
    std::vector<int> related_tool;
    std::vector<int> related_shop_id;
    E_COLOR_TYPE quality = E_COLOR_TYPE::WHITE;
    std::string quality_icon;
    Color name_color;
};

/// The data of `ON_CURRENCY_ADD`, which comes at once for a gain that has a source.
struct CurrencyAdd {
    E_ROLE_ATTR_TYPE type = E_ROLE_ATTR_TYPE::ASSETS;
    E_CURRENCY_ATTR sub_type{};
    /// The amount gained.
    int64_t value = 0;
    E_SOURCE source{};
};

/// The data of `ON_CURRENCY_CHANGE`, which comes once, a frame later. It names the first change and stands for all.
struct CurrencyChange {
    E_ROLE_ATTR_TYPE type = E_ROLE_ATTR_TYPE::ASSETS;
    E_CURRENCY_ATTR sub_type{};
    int64_t value = 0;
    int64_t old_value = 0;
};

/// The currencies that the player holds; it turns their changes into tips, sounds and events.
class CurrencyDB : public BaseCom {
    using enum E_CURRENCY_ATTR;

public:
    using Amounts = std::map<E_CURRENCY_ATTR, int64_t>;

    /// The only way that an amount changes; it is absolute. An unknown currency is logged and ignored.
    void updateCurrency(Code currency, int64_t amount, std::optional<E_SOURCE> source = {});
    void clear() override;

    /// For `GOLD_AND_DIAMOND`, the sum of the two.
    int64_t getCurrencyValueByType(Code currency) const;
    /// Describes that amount, by default the one held.
    CurrencyData getCurrencyDataByType(Code currency, std::optional<int64_t> amount = {}) const;
    /// A price in gold also draws on the diamonds.
    bool isEnough(Code currency, int64_t amount) const;
    int64_t getGoldAndDiamond() const { return saturatingAdd(getGold(), getDiamond()); }
    int64_t getCostNum() const { return getGoldAndDiamond(); }

    /// What has been gained and not yet shown; only jade is ever queued.
    const Amounts& getCurrencyQueue() const { return queue_; }
    void clearCurrencyQueue() { queue_.clear(); }

    // ---- Each currency by name
    int64_t getGold() const { return getCurrencyValueByType(GOLD); }
    int64_t getSilver() const { return getCurrencyValueByType(SILVER); }
    int64_t getSeyen() const { return getCurrencyValueByType(SEYEN); }
    int64_t getAchieve() const { return getCurrencyValueByType(ACHIEVE); }
    int64_t getSpiritStone() const { return getCurrencyValueByType(SPIRIT_STONE); }
    int64_t getFireSpirit() const { return getCurrencyValueByType(FIRE_SPIRIT); }
    int64_t getLeaf() const { return getCurrencyValueByType(LEAF); }
    int64_t getFetter() const { return getCurrencyValueByType(FETTER); }
    int64_t getBowSsScore() const { return getCurrencyValueByType(BOW_SS_SCORE); }
    int64_t getDiamond() const { return getCurrencyValueByType(DIAMOND); }
    int64_t getXingChen() const { return getCurrencyValueByType(TALISMAN_XINCHEN); }
    int64_t getSpiritCrystal() const { return getCurrencyValueByType(SPIRIT_CRYSTAL); }
    int64_t getHelpScore() const { return getCurrencyValueByType(HELP_SCORE); }
    int64_t getJade() const { return getCurrencyValueByType(MYSTERY_JADE); }
    /// The arena's last season score, not the amount stored here.
    int64_t getBowScore() const;

    std::string getGoldName() const { return nameOf(GOLD); }
    std::string getGoldIcon() const { return iconOf(GOLD); }
    std::string getSilverName() const { return nameOf(SILVER); }
    std::string getSilverIcon() const { return iconOf(SILVER); }
    std::string getSeyenName() const { return nameOf(SEYEN); }
    std::string getSeyenIcon() const { return iconOf(SEYEN); }
    std::string getAchieveName() const { return nameOf(ACHIEVE); }
    std::string getAchieveIcon() const { return iconOf(ACHIEVE); }
    std::string getSpiritStoneName() const { return nameOf(SPIRIT_STONE); }
    std::string getSpiritStoneIcon() const { return iconOf(SPIRIT_STONE); }
    std::string getBowScoreName() const { return nameOf(BOW_SCORE); }
    std::string getBowScoreIcon() const { return iconOf(BOW_SCORE); }
    std::string getFireSpiritName() const { return nameOf(FIRE_SPIRIT); }
    std::string getFireSpiritIcon() const { return iconOf(FIRE_SPIRIT); }
    std::string getLeafName() const { return nameOf(LEAF); }
    std::string getLeafIcon() const { return iconOf(LEAF); }
    std::string getFetterName() const { return nameOf(FETTER); }
    std::string getFetterIcon() const { return iconOf(FETTER); }
    std::string getBowSsScoreName() const { return nameOf(BOW_SS_SCORE); }
    std::string getBowSsScoreIcon() const { return iconOf(BOW_SS_SCORE); }
    std::string getDiamondName() const { return nameOf(DIAMOND); }
    std::string getDiamondIcon() const { return iconOf(DIAMOND); }
    std::string getXingChenName() const { return nameOf(TALISMAN_XINCHEN); }
    std::string getXingChenIcon() const { return iconOf(TALISMAN_XINCHEN); }
    std::string getSpiritCrystalName() const { return nameOf(SPIRIT_CRYSTAL); }
    std::string getSpiritCrystalIcon() const { return iconOf(SPIRIT_CRYSTAL); }

private:
    static std::string nameOf(E_CURRENCY_ATTR currency);
    static std::string iconOf(E_CURRENCY_ATTR currency);
    void setCurrencyByType(E_CURRENCY_ATTR currency, int64_t amount, std::optional<E_SOURCE> source);
    void announceGain(E_CURRENCY_ATTR currency, int64_t gain, E_SOURCE source);

    Amounts amounts_;
    Amounts queue_;
    TimerId pendingChange_;
};

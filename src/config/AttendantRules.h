#pragma once

#include <algorithm>
#include <array>

#include "config/AttendantConfig.h"

/// The attributes that every attendant has, in the order of their codes.
inline constexpr std::array kBasicAttrs = {E_FIGHT_ATTR::HP, E_FIGHT_ATTR::ATK, E_FIGHT_ATTR::DEF, E_FIGHT_ATTR::MDF};

/// How far an attendant has been developed.
struct AttendantGrowth {
    int tid = 0;
    int breach = 0;
    int level = 1;
    int star = 1;
    int subStar = 0;
    int extraAptitude = 0;
};

/// The price of a rebirth and what it returns beside the experience.
struct RebirthTerms {
    int64_t gold = 0;
    int64_t silver = 0;
    int64_t souls = 0;
};

/// Spirit at some moment, and the time at which its next point is due.
struct SpiritState {
    int spirit = 0;
    int64_t nextPointAt = 0;
};

/// The rules of an attendant's progression that need nothing but the tables. The client's store and the local server
/// share them, so that every preview comes true.
struct AttendantRules {
    static constexpr int kLastBreachStep = 17;
    static constexpr int kLastSubStar = 10;
    /// From this gradation on there is no rebirth.
    static constexpr int kGradationBeyondRebirth = 4;

    // ---- Levels
    static int getAttendantMaxLevel();
    /// The experience inside the level.
    static int64_t getCurExp(int level, int64_t totalExp);
    /// The experience that the level needs.
    static int64_t getAttendantLevelExp(int level);
    /// What the experience inside the level still lacks of what the level needs; 0 once it is enough.
    static int64_t getMissingExp(int level, int64_t exp);
    /// The cap that a spirit platform of that level sets; level 0 is none built.
    static int levelCapOf(int platformLevel);
    static int calcSoldierMax(int tid, int level, int breach);

    // ---- Breakthroughs
    static int getBreachConfigID(int tid, int breach);
    /// A blank row for a step that has none.
    static const BreachRow& breachRow(int tid, int breach);
    static std::string getAttendantName(int tid, int breach) { return breachRow(tid, breach).name; }
    static int getAttendantQuality(int tid, int breach) { return breachRow(tid, breach).quality; }
    static int getLevelLimit(int tid, int breach) { return breachRow(tid, breach).att_lv; }
    static int getBreachDHLImit(int tid, int breach) { return breachRow(tid, breach).dh_limit; }
    static const AttrList& getBreachComsume(int tid, int breach) { return breachRow(tid, breach).consume; }
    static int getBreachValue(int tid, int breach) { return breachRow(tid, breach).value; }
    static double getBreachAttrFac(int tid, int breach);
    static bool isNeedToBreach(int tid, int breach, int level);
    /// The step that an attendant of this level reaches with every due breakthrough made.
    static int getAttendantBreachByLevel(int tid, int level);
    static int getAttendantQualityByLevel(int tid, int level);
    /// The skill after the talents of those steps, both included.
    static int skillAfterSteps(int tid, int skill, int firstStep, int lastStep);

    // ---- Attributes
    /// An attribute for a player of that cultivation rank, with what the pellets add to it.
    static int64_t calcAttr(const AttendantGrowth& growth, E_FIGHT_ATTR attr, int rankId, double pelletPart);
    static double getInitBaseAttrValue(int tid, E_FIGHT_ATTR attr);
    static double getBaseAttrValue(int tid, E_FIGHT_ATTR attr, int extraAptitude);
    static double getBaseAptiAttr(int tid, E_FIGHT_ATTR attr);
    static double getFinalAptiValue(int tid, E_FIGHT_ATTR attr, int level, int extraAptitude);
    static int getStarFac(int star);
    /// The factor that a cultivation rank gives to the attendant's race.
    static double getYulingFac(int tid, int rankId);
    static int64_t getBreachExValue(int tid, E_FIGHT_ATTR attr, int breach);
    static int64_t getAttendantStarAttrValue(int tid, E_FIGHT_ATTR attr, int star, int subStar);
    static int64_t getAptiAttrValueByStar(int tid, E_FIGHT_ATTR attr, int star, int extraAptitude);
    static std::string getUpgradeBaseAttrValue(int level, double aptitudeValue, E_FIGHT_ATTR attr);

    // ---- Stars
    static int maxStar();
    static bool checkMaxStar(int star) { return star >= maxStar(); }
    /// Star-up is switched off.
    static bool checkCanUpgradeStar(int /*tid*/) { return false; }
    static AttrList getAttendantSubStarCost(int tid, int star, int subStar);
    /// What a sub-star step adds at that aptitude.
    static std::optional<AttrTriple> subStarGain(int star, int subStar, int aptitude);

    // ---- Skins, spirit and rebirth
    /// The default skin first.
    static std::vector<int> getSkinList(int tid);
    static bool isDefaultSkin(int skin);
    static int maxSpirit();
    static int secondsPerSpirit();
    static int spiritPerItem();
    /// The spirit that a march on a castle, a mine or a monster takes from each attendant of its troop; a march on a
    /// fairy land, a team hunt, a group monster and a garrison take none.
    static constexpr int kMarchSpirit = 10;
    /// Whether an attendant with that spirit may go on a march that takes spirit: the troop picker greys one that may
    /// not and holds the pick, and the server refuses the march.
    static constexpr bool mayMarchWithSpirit(int spirit) { return spirit > 0; }
    /// What such a march takes from an attendant with that spirit: the march's amount, or what is left of it.
    static constexpr int spiritTakenByMarch(int spirit) { return std::clamp(spirit, 0, kMarchSpirit); }
    /// How many items fill the spirit.
    static int spiritItemsToFill(int spirit);
    static SpiritState recoverSpirit(int stored, int64_t lastRecovery, int64_t now);
    static RebirthTerms rebirthTerms(int tid, int level, int breach);
    /// The technology that allows the rebirth of a gradation.
    static int rebirthTech(int gradation);
};

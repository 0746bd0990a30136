/*
 * Shows the figures of one soldier grade in a pop-up that is filled once, when it is constructed.
 * One part divides the grade's load by the weight of each resource to tell how much a soldier
 * carries; the other writes the grade's fight attributes into fixed labels. A grade without a
 * configuration row still opens, with zeros in place of its figures.
 */
#include "ui/mainhall/CCFuBing.h"

#include <array>

#include "Game.h"
#include "config/SlgSoldierConfig.h"
#include "data/AttrCom.h"
#include "engine/core/Format.h"
#include "engine/widget/Text.h"
#include "ui/common/decorator.h"
#include "ui/mainhall/CCBuildingCom.h"
#include "ui/slg/SlgBaseCom.h"

namespace {

// Panels pan1 to pan6 are addressed by row number, so further weights are left out.
constexpr int kLoadRows = 6;
constexpr double kRatio = 10'000;

}  // namespace

CCFuBing::CCFuBing(BaseCom* ctrler, int lv) : UIer(ctrler), lv_(lv) {
    loadLayout("ui/mainhall/CCfubing", ViewType::partScr);
    onClick("mask", [this] { destroy(); });
    initLoads();
    initAttributes();
}

void CCFuBing::initLoads() {
    const SlgSoldierRow* soldier = SlgSoldierConfig.find(lv_);
    const double loads = soldier ? double(soldier->loads) : 0;
    const double factor = Game.slgCom->getParams().loading;
    Node& block = at("mainPanel/Panel_2");
    const Value weights = CCBuildingCom::getSourceWeightUnit();
    int row = 0;
    if (weights.isList()) {
        for (const Value& pair : weights.items()) {
            if (row >= kLoadRows) break;
            // Malformed pairs are skipped before the row number goes up, so they leave no gap
            // between the panels.
            if (!pair.isList() || pair.size() < 2) continue;
            const int resource = pair[0].asInt();
            const int64_t weight = pair[1].asInt64();
            Node& line = block.at("pan" + std::to_string(++row));
            line.setVisible(true);
            // Id 0 means silver, which is a currency and not a resource, so its name and icon need
            // another attribute type.
            const AttrTriple kind = resource == 0
                                        ? AttrTriple{E_ROLE_ATTR_TYPE::ASSETS, toInt(E_CURRENCY_ATTR::SILVER), weight}
                                        : AttrTriple{E_ROLE_ATTR_TYPE::RESOURCE, resource, weight};
            line.at<Text>("txt4").setString(Game.attrCom->getName(kind));
            // A load of 500, a weight of 4 and a factor of 1.2 give 150.00. A weight of 0 shows 0
            // instead of dividing by it.
            const double carried = weight > 0 ? loads / double(weight) * factor : 0;
            line.at<Text>("labHP").setString(formatText("%.2f", carried));
            decorator::initTinyIconAndTips(line.at("icon1"), kind);
        }
    }
    // Hides the panels left unused: after three rows, pan4 to pan6.
    for (int rest = row + 1; rest <= kLoadRows; ++rest) block.at("pan" + std::to_string(rest)).setVisible(false);
}

void CCFuBing::initAttributes() {
    // The labels' names are older than what they show.
    struct Shown {
        E_FIGHT_ATTR attribute;
        const char* label;
        double value = 0;
    };
    std::array<Shown, 6> shown{{{E_FIGHT_ATTR::HP, "labHP"},
                                {E_FIGHT_ATTR::ATK, "labCrit"},
                                {E_FIGHT_ATTR::DEF, "labAtk"},
                                {E_FIGHT_ATTR::MDF, "labDefense"},
                                {E_FIGHT_ATTR::DAM_LEVEL, "labDamLv"},
                                {E_FIGHT_ATTR::RESIST_LEVEL, "labResistLv"}}};
    // Matches on the subtype alone. Attributes without a label are dropped, and labels without an
    // attribute keep their 0.
    const auto set = [&](const AttrTriple& triple, double value) {
        for (Shown& each : shown) {
            if (toInt(each.attribute) == triple.subtype) each.value = value;
        }
    };
    if (const SlgSoldierRow* soldier = SlgSoldierConfig.find(lv_)) {
        // Ordinary attributes are stored in ten-thousandths, so 12500 becomes 1.25, while the
        // level attributes below are taken whole.
        for (const AttrTriple& each : soldier->add_attr) set(each, double(each.num) / kRatio);
        for (const AttrTriple& each : soldier->level_attr) set(each, double(each.num));
    }
    Node& block = at("mainPanel/pan");
    for (const Shown& each : shown) block.at<Text>(each.label).setString(formatText("%s", each.value));
}

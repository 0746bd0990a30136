/*
 * Offers to refine everything that a position wears by one of two batch sizes. updatePanel works
 * out tip, costs and button states from EquipDB, and runs again when line-up, player values or
 * currency change. A tap goes to refine, which computes the batch anew and sends the part that can
 * be paid. The levels shown change only after the server's update has come in.
 */
#include "ui/equip/EquipRefineAllUI.h"

#include "Game.h"
#include "config/StringTable.h"
#include "engine/widget/Text.h"
#include "protocol/attendant.h"
#include "protocol/equip.h"
#include "protocol/player.h"
#include "types/GlobalEvent.h"
#include "ui/common/decorator.h"
#include "ui/equip/EquipCom.h"
#include "ui/equip/EquipDB.h"
#include "ui/role/CurrencyDB.h"
#include "util/common_util.h"

namespace {

constexpr int kBatchLevels[] = {1, 5};
constexpr AttrTriple kSilver{E_CURRENCY_ATTR::SILVER};
constexpr Color kUnaffordable{232, 3, 8};
constexpr Color kAffordable{85, 98, 147};

}  // namespace

EquipRefineAllUI::EquipRefineAllUI(int position) : position_(position) {
    loadLayout("ui/equip/EquipRefineAllUI", ViewType::partScr);
    at<Text>("txtDesc").setString(stringCfgCom.contentfmt("equip_idx_fmt", position));
    at("panDesc").refreshLayout();
    for (const char* icon : {"itemSilver_1", "itemSilver_2", "itemSilver_3"})
        decorator::initTinyIconAndTips(at(icon), kSilver.withNum(0));
    for (const int levels : kBatchLevels) onClick("btn" + std::to_string(levels), [this, levels] { refine(levels); });
    onNotify({cmd::AttendantList, cmd::EquipDeployUpdate, cmd::UpdatePlayerAttr}, &EquipRefineAllUI::updatePanel);
    listenCustomEvent(GlobalEvent::ON_CURRENCY_ADD, [this](const Event&) { updatePanel(); });
    updatePanel();
}

void EquipRefineAllUI::updatePanel() {
    const WornEquipment& worn = Game.equipDB->getDeployEquipListByIdx(position_);
    // The lowest worn level decides: at the highest level, or with nothing worn, neither costs nor a tip show.
    int lowest = std::numeric_limits<int>::max();
    for (const auto& [slot, piece] : worn) lowest = std::min(lowest, piece.lv);
    // With nothing worn or all at the highest level this is not empty either, so `done` has to
    // hide it below.
    const std::string tip = EquipCom::checkLstAndGetDHLimitTips(worn);
    const bool done = worn.empty() || lowest >= EquipDB::MaxLv();
    at<Text>("txtTips").setString(tip);
    at("txtTips").setVisible(!done && !tip.empty());
    at<Text>("txtSilverCntCntOwned").setString(common_util::checkMillion(double(Game.currencyDB->getSilver())));
    for (const int levels : kBatchLevels) {
        const RefineBatch batch = EquipCom::calcRefineCostByIdx(position_, levels);
        at("pancost" + std::to_string(levels)).setVisible(!done && tip.empty());
        // Depends on whether there is a level to gain, not on the silver, so that a tap can still
        // tell the player what is lacking.
        at<Widget>("btn" + std::to_string(levels)).changeEnabled(!batch.cost.empty());
        auto& number = at<Text>("txtSilverCnt" + std::to_string(levels));
        // The full batch price is searched, including the steps that cannot be paid.
        const auto silver = std::ranges::find_if(batch.cost, [](const AttrTriple& cost) {
            return cost.type == kSilver.type && cost.subtype == kSilver.subtype;
        });
        if (silver == batch.cost.end()) {
            number.setString("0");
            number.setTextColor(kAffordable);
            continue;
        }
        number.setString(common_util::checkMillion(double(silver->num)));
        // Red only when not even the cheapest step can be paid. With steps of 10 and 20 and 15
        // silver, the sum of 30 is short, but one step goes through and the normal colour stays.
        number.setTextColor(!Game.checkEnough(*silver) && batch.tids.empty() ? kUnaffordable : kAffordable);
    }
}

void EquipRefineAllUI::refine(int levels) {
    // Uses the tip as updatePanel left it, so the message matches what is on the panel.
    if (at("txtTips").isVisible()) return Game.tipMsg(at<Text>("txtTips").getString());
    // Computed at the tap, as the silver may differ from when the panel was drawn.
    const RefineBatch batch = EquipCom::calcRefineCostByIdx(position_, levels);
    // A batch paid in part is sent without a message; the shortage is reported only when no step
    // is payable.
    if (!batch.tids.empty()) return Game.equipCom->reqRefine(position_, batch.tids);
    Game.checkEnoughAndTips(batch.cost);
}

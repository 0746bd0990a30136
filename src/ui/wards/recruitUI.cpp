/*
 * Shows one attendant from its current data, redrawn whenever the attendant list or the items
 * change, with the panel that fits the mode. A tap on the recruit button takes one of two ways: a
 * lack that an exchange can cover opens the exchange, which is handed recruitNow to go on with,
 * and otherwise recruitNow runs at once. There the cost is checked before the request is sent and
 * the view closes.
 */
#include "ui/wards/recruitUI.h"

#include "Game.h"
#include "config/BaseAttendantConfig.h"
#include "config/CanpuExchangeConfig.h"
#include "config/DhConfig.h"
#include "config/StringTable.h"
#include "data/AttrCom.h"
#include "data/GameSystemCom.h"
#include "engine/widget/Text.h"
#include "protocol/attendant.h"
#include "protocol/item.h"
#include "ui/attendant/AttendantCom.h"
#include "ui/attendant/AttendantDB.h"
#include "ui/common/decorator.h"
#include "ui/role/PlayerDB.h"
#include "ui/tool/ToolCom.h"
#include "ui/tool/ToolDB.h"
#include "ui/wards/TavernDB.h"
#include "ui/wards/wards_views.h"
#include "util/common_util.h"

namespace {

constexpr Color kShort{255, 0, 0};
constexpr Color kGood{46, 160, 67};

}  // namespace

recruitUI::recruitUI(BaseCom* ctrler, int tid, RecruitMode mode, RecruitArgs args)
    : UIer(ctrler), tid_(tid), mode_(mode), args_(args) {
    loadLayout("ui/wards/recruitUI", ViewType::modal);
    // Read before the first refresh, which may turn this label red; later refreshes take the
    // normal colour from here.
    countColor_ = at<Text>("itemRes1/labNum").getTextColor();
    onClick("btnRecruit", [this] { recruit(); });
    onClick("btnGo", [this] { Game.toolCom->openGainWayUI(AttrTriple::item(ToolDB::getAttendantCardId(tid_), 1)); });
    refreshOn({cmd::AttendantList, cmd::ItemUpdate});
    refresh();
    // Must follow refresh, which fills data_. The figure is built once here, and later refreshes
    // leave it as it is.
    wards_views::buildFigure(at("panFigure"), data_, BaseAttendantConfig.get(tid_).gain_scale);
    wards_views::playVoice(tid_);
}

bool recruitUI::isRecruitable() const {
    // The opener names the rank that offers the attendant; the server takes the recruit by the rule of that rank.
    const int rank = Game.playerDB->getCurDHId();
    // All three must hold: with a needDh of 3, a player at rank 2 is refused even if can_recruit
    // is 1.
    return data_.can_recruit == 1 && args_.needDh <= rank && mayRecruitAtRank(tid_, rank);
}

void recruitUI::refresh() {
    data_ = Game.attendantDB->getAttendantDataByTid(tid_);
    wards_views::showAttendant(*this, data_, true);
    at("labAptitude").setVisible(mode_ != RecruitMode::BUY_CHIP);
    at("panRecruit").setVisible(mode_ == RecruitMode::RECRUIT);
    at("panGainWay").setVisible(mode_ == RecruitMode::SHOW_GAIN_WAY);
    if (mode_ == RecruitMode::RECRUIT) showRecruitPanel();
    if (mode_ == RecruitMode::SHOW_GAIN_WAY) showGainWay();
}

void recruitUI::showRecruitPanel() {
    // Just the first cost entry is shown and compared; null means that the list is empty.
    const AttrTriple* cost = data_.recruit_cost.empty() ? nullptr : &data_.recruit_cost.front();
    const AttrList items = Game.tavernDB->getDrawDropItems();
    for (size_t k = 0; k < items.size(); ++k) {
        // Cells are named from 1, so item 0 goes to itemRes1, and the layout must have a cell for
        // each item in the list.
        Node& cell = at(formatText("itemRes%d", k + 1));
        decorator::initTinyIconAndTips(cell.at("imgIcon"), items[k]);
        auto& count = cell.at<Text>("labNum");
        count.setString(common_util::unitConvert(items[k].num));
        // Type and subtype must both match the cost. With 3 held against a cost of 5 the count
        // turns red, while the other items keep the layout's colour however few are held.
        const bool isCost = cost && cost->subtype == items[k].subtype && cost->type == items[k].type;
        count.setTextColor(isCost && items[k].num < cost->num ? kShort : countColor_);
    }
    const bool recruitable = isRecruitable();
    auto& condition = at<Text>("labCondition");
    condition.setVisible(!recruitable);
    condition.setString(stringCfgCom.contentfmt("wards_tips_6", Game.playerDB->getDHName(args_.needDh)));
    at("btnRecruit").setVisible(recruitable);
    Node& row = at("panCost");
    row.setVisible(recruitable && cost);
    // Past this point cost is not null, which the lines below rely on.
    if (!recruitable || !cost) return;
    decorator::initTinyIconAndTips(row.at("imgIcon"), *cost);
    row.at<Text>("labNum").setString(common_util::unitConvert(cost->num));
    auto& note = row.at<Text>("labNote");
    const int64_t missing = Game.getLack(*cost);
    // An exchange is worked out only when something is missing. The note is green when the plan
    // holds, and otherwise names the plan's shortfall in red.
    const CanpuPlan plan = missing == 0 ? CanpuPlan{} : Game.toolDB->calcCanpuExchange(cost->subtype, missing);
    if (plan) {
        note.setString(stringCfgCom.content("attendant_tips_17"));
        note.setTextColor(kGood);
    } else {
        note.setString(stringCfgCom.contentfmt("attendant_tips_18", plan.shortfall));
        note.setTextColor(kShort);
    }
}

void recruitUI::showGainWay() {
    const BaseAttendantRow& row = BaseAttendantConfig.get(tid_);
    std::string names;
    for (const GainWay& way : row.gain_type) {
        // The separator goes in front of each name but the first, so none is left at the end.
        if (!names.empty()) names += "、";
        names += Game.gameSystemCom->getGameSystemData(way.system_id).name;
    }
    at<Text>("labGainWay")
        .setString(row.gain_type.empty() ? stringCfgCom.content("common_not_open")
                                         : stringCfgCom.contentfmt("attendant_gain_way_tips2", names));
}

void recruitUI::recruit() {
    // An empty list has no front() to read, so this must come first.
    if (data_.recruit_cost.empty()) return recruitNow();
    const AttrTriple& cost = data_.recruit_cost.front();
    const int64_t missing = Game.getLack(cost);
    // When 4 are missing and a plan covers them, the exchange opens for those 4. When no plan
    // does, recruitNow still runs and its check deals with the lack.
    if (missing > 0 && Game.toolDB->calcCanpuExchange(cost.subtype, missing)) {
        const std::string name = Game.attrCom->getName(cost);
        return Game.wardsCom->openComExchange(cost.subtype, missing, stringCfgCom.contentfmt("attendant_tips_19", name),
                                              {this, [this] { recruitNow(); }});
    }
    recruitNow();
}

void recruitUI::recruitNow() {
    // The request and the closing both sit in the callback, so the view stays open until the check
    // calls it.
    Game.checkEnoughAndTips(data_.recruit_cost, {this, [this] {
                                                     Game.attendantCom->reqToRecruitAttendant(tid_);
                                                     destroy();
                                                 }});
}

/*
 * Fills two guild views, donation tiers and guild skills, from the guild data the client already
 * holds. Each view throws its rows away and clones new ones from a template node whenever a notice
 * it listens to arrives, so no row carries state over. A click changes nothing here: it first has
 * the cost checked, then hands a request to the guild component. The rows move only once a later
 * notice runs the rebuild again.
 */
#include "ui/league/LeagueDonateUI.h"

#include "Game.h"
#include "config/ColorConfig.h"
#include "config/ItemConfig.h"
#include "config/StringTable.h"
#include "data/AttrCom.h"
#include "engine/widget/Button.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "protocol/player.h"
#include "ui/common/ComponentRender.h"
#include "ui/league/LeagueCom.h"
#include "ui/league/LeagueDB.h"
#include "ui/role/PlayerDB.h"
#include "ui/tool/ToolCom.h"

namespace {

/// The skill books of the resource panel, after the contribution.
constexpr std::array kSkillBooks{10143, 10144, 10145, 10146, 10147};
constexpr AttrTriple kContribution{E_OTHER_ATTR::LEAGUE_DONATE};

// The icon node must really be an ImageView: the cast is not checked at run time, and a node of
// another kind would give undefined behaviour.
void showCost(Node& icon, Text& amount, const AttrTriple& cost) {
    static_cast<ImageView&>(icon).loadTexture(Game.attrCom->getAttrData(cost).icon);
    amount.setString(std::to_string(cost.num));
}

}  // namespace

// ---- Donation

LeagueDonateUI::LeagueDonateUI(BaseCom* ctrler) : UIer(ctrler) {
    loadLayout("ui/league/leagueDonateUI", ViewType::partScr);
    onNotify(cmd::LeaguePlayerUpdate, [this] { initView(); });
    onNotify(cmd::UpdatePlayerAttr, [this] { initView(); });
    onNotify(cmd::LeagueDonate, [this] { initView(); });
    initView();
}

// Closed donation hides button, cost and condition on all rows alike, since one flag governs every
// tier.
void LeagueDonateUI::initView() {
    const LeagueMyInfo& mine = Game.leagueDB->getMyData();
    at<Text>("labCount").setString(formatText("%s/%s", mine.cur_contribution, mine.total_contribution));
    const bool open = Game.leagueDB->isCanDonate();
    auto& list = at<ListView>("lvTier");
    list.removeAllItems();
    // Counts rows from 1, so the name's colour follows the position in the list and not the tier's
    // id: the third row gets color(3).
    int k = 0;
    for (const LeagueExchangeRow& tier : LeagueDB::getLeagueExchangeList()) {
        ++k;
        const Ref<Widget> row = at("panItem").deepClone<Widget>();
        list.pushBackCustomItem(row);
        row->at<ImageView>("imgIcon").loadTexture(tier.iconPath());
        auto& name = row->at<Text>("labName");
        name.setString(tier.name);
        name.setTextColor(ColorConfig.color(k));
        row->at<Text>("labDesc").setString(tier.desc);
        Node& costIcon = row->at("imgCost");
        auto& costNum = row->at<Text>("labCost");
        if (!tier.cost.empty()) showCost(costIcon, costNum, tier.cost.front());
        auto& condition = row->at<Text>("labCondition");
        row->at("btnGet").setVisible(open);
        row->at("imgDone").setVisible(!open);
        // Cost and condition take turns in an open row. With a condition of 5 and only 3 held, the
        // condition line shows and the cost hides; with 5 held it is the other way round. Only the
        // first condition is looked at here, and the button stays visible in both cases.
        bool costShown = open;
        condition.setVisible(false);
        if (open && !tier.condition.empty()) {
            const AttrTriple& needed = tier.condition.front();
            const bool met = Game.checkEnough(needed);
            condition.setString(
                stringCfgCom.contentfmt("league_exchange_tips", Game.attrCom->getAttrData(needed).name, needed.num));
            condition.setVisible(!met);
            costShown = met;
        }
        costIcon.setVisible(costShown);
        costNum.setVisible(costShown);
        // Joins cost and conditions so that one check on the click covers both, which is how a
        // tier with an unmet condition is stopped although its button shows. The click handler
        // keeps its own copy, because the tier list is a temporary that is gone when the loop
        // ends.
        AttrList wanted = tier.cost;
        wanted.insert(wanted.end(), tier.condition.begin(), tier.condition.end());
        const int id = tier.id;
        onClick(row->at("btnGet"), [this, wanted, id] {
            Game.checkEnoughAndTips(wanted, {this, [id] { Game.leagueCom->reqToDonate(id); }});
        });
    }
    list.refreshLayout();
}

// ---- Skills

LeagueSkillUI::LeagueSkillUI(BaseCom* ctrler) : UIer(ctrler) {
    loadLayout("ui/league/leagueSkillUI");
    ComponentRender::renderPanHead(getRoot(), "门派技能", {this, [this] { destroy(); }});
    onClick("btnDonate", [] { Game.leagueCom->openLeagueDonateUI(); });
    onNotify(cmd::LeagueSkills, [this] { initView(); });
    onNotify(cmd::GainGoods, [this] { initView(); });
    initView();
}

// Rows come in ascending skill type, the order of the map. An id without a config row is skipped.
// The resource panel is refreshed at the end, so the amounts held follow the same notices as the
// costs.
void LeagueSkillUI::initView() {
    auto& list = at<ListView>("lvSkill");
    list.removeAllItems();
    for (const auto& [type, id] : Game.leagueDB->getLeagueSkillList()) {
        const std::optional<LeagueSkillData> skill = LeagueDB::getLeagueSkillDataById(id);
        if (!skill) continue;
        const Ref<Widget> row = at("panItem").deepClone<Widget>();
        list.pushBackCustomItem(row);
        row->at<ImageView>("imgBoard").loadTexture(skill->quality_icon);
        row->at<ImageView>("imgIcon").loadTexture(skill->icon);
        auto& name = row->at<Text>("labName");
        name.setString(skill->name);
        name.setTextColor(skill->name_color);
        row->at<Text>("labDesc").setString(skill->desc);
        row->at<Text>("labLv").setString(std::to_string(skill->lv) + stringCfgCom.content("common_lv"));
        // Two things must hold for an upgrade: the guild's level allows it and there is a cost to
        // pay. An empty cost therefore keeps the button off whatever the guild's level.
        const bool canUp = Game.leagueDB->checkCanUpgrade(skill->lv) && !skill->cost.empty();
        Node& cost1 = row->at("panCost1");
        Node& cost2 = row->at("panCost2");
        cost1.setVisible(canUp && !skill->cost.empty());
        cost2.setVisible(canUp && skill->cost.size() > 1);
        if (!skill->cost.empty()) showCost(cost1.at("imgIcon"), cost1.at<Text>("labNum"), skill->cost.front());
        if (skill->cost.size() > 1) {
            // The second cost is taken to be an item: its subtype serves as the item id and its
            // type is never looked at. The first cost goes through the general attribute lookup
            // instead.
            const AttrTriple& book = skill->cost[1];
            cost2.at<ImageView>("imgIcon").loadTexture(ItemConfig.path(book.subtype, &ItemRow::icon2Path));
            cost2.at<Text>("labNum").setString(std::to_string(book.num));
        }
        auto& condition = row->at<Text>("labCondition");
        condition.setVisible(!canUp);
        // Names the guild level after the one stored with the skill: a stored 4 reads as 5. The
        // text is set even when the label is hidden.
        condition.setString(stringCfgCom.contentfmt("shop_condition_league_level", skill->league_lv + 1));
        auto& button = row->at<Button>("btnUp");
        button.changeEnabled(canUp);
        // Copied because the skill lives only for this turn of the loop, while the click comes
        // later.
        const AttrList cost = skill->cost;
        const int skillType = skill->type;
        onClick(button, [this, cost, skillType] {
            Game.checkEnoughAndTips(cost, {this, [skillType] { Game.leagueCom->reqToUpgradeLeagueSkill(skillType); }});
        });
    }
    list.refreshLayout();
    initResources();
}

void LeagueSkillUI::initResources() {
    Node& own = at("panRes/cell1");
    own.at<ImageView>("imgIcon").loadTexture(Game.attrCom->getAttrData(kContribution).icon);
    own.at<Text>("labNum").setString(std::to_string(Game.playerDB->getOtherValue(E_OTHER_ATTR::LEAGUE_DONATE)));
    onClick(own, [] { Game.toolCom->openToolDescUI(kContribution); });
    // Cell 1 belongs to the contribution, so book 0 goes to cell2 and the last of the five to
    // cell6. A longer book list needs more cells in the layout.
    for (size_t i = 0; i < kSkillBooks.size(); ++i) {
        Node& cell = at("panRes/cell" + std::to_string(i + 2));
        const int book = kSkillBooks[i];
        cell.at<ImageView>("imgIcon").loadTexture(ItemConfig.path(book, &ItemRow::icon2Path));
        cell.at<Text>("labNum").setString(std::to_string(Game.getNum(E_ROLE_ATTR_TYPE::TOOL, book)));
        onClick(cell, [book] { Game.toolCom->openToolDescUI({E_ROLE_ATTR_TYPE::TOOL, book}); });
    }
}

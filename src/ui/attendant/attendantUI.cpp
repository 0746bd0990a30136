/*
 * Runs one full-screen layout in one of two guises that the constructor settles for good. It binds
 * the buttons of the guise in use and calls refresh(), which redraws from the stores and a few
 * selection members; a tap on a tab or title changes its member first and then refreshes.
 * Attendant cells of both guises go through fillCell, where the CellUse picks the marks and is
 * handed on to onCard for the tap. Claims play their effects from the request's callback, while
 * notify asks for a redraw when related messages come in.
 */
#include "ui/attendant/attendantUI.h"

#include "Game.h"
#include "config/AttendantConfig.h"
#include "config/StringTable.h"
#include "data/AttrCom.h"
#include "engine/action/Actions.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/Text.h"
#include "protocol/attendant.h"
#include "protocol/tavern.h"
#include "ui/attendant/AttendantCom.h"
#include "ui/attendant/AttendantDB.h"
#include "ui/common/ComContentUI.h"
#include "ui/common/ComponentRender.h"
#include "ui/common/Spine.h"
#include "ui/common/uiext.h"
#include "ui/common/widget_ext.h"
#include "ui/perform/PerformMgr.h"
#include "ui/talisman/TalismanCom.h"
#include "ui/tool/ToolCom.h"
#include "ui/wards/TavernDB.h"
#include "ui/wards/WardsCom.h"
#include "util/common_util.h"
#include "util/sound_util.h"
#include "util/view_util.h"

namespace {

// On a phone; a wider screen takes more.
constexpr int kCellsInRow = 3;
// Names both the template in the layout and the cards in the grid: showLineUp finds the cards of
// the last drawing by it, so cards made from the template have to keep this name.
constexpr const char* kTalismanCard = "ItemTalisman";
constexpr int kGradations = 4;
// Atlas cells show the panEffect loop from this star upwards.
constexpr int kShiningStar = 6;
/// The glow of an atlas entry that can be claimed, over the middle of its cell and a little below.
constexpr double kClaimGlowScale = 0.93;
constexpr double kClaimGlowDrop = 7;
/// The light behind and over a newly claimed atlas card.
constexpr double kGainLightScale = 1.15;
constexpr Vec2 kGainLightShift{1, -30};
/// The flash over each member of a claimed combination.
constexpr double kCombinationFlashScale = 1.2;
constexpr double kCombinationFlashDrop = 10;
/// Where the first row of a combination's rewards stands, in entry heights below the top.
constexpr double kShortRewardsRow = 1.8;
constexpr double kLongRewardsRow = 1.3;
constexpr int kNewTalisman = 30003;
// Exclusive end of the range that notify tests: command 18999 can still belong to it, 19000
// cannot.
constexpr int kAttendantCommandsEnd = 19000;
constexpr Color kEarnedTitle{88, 72, 101};
constexpr Color kUnearnedTitle{163, 155, 173};
// Read both for binding the taps and for marking the current tab, so a further type needs one row
// here and a button of that name in the layout.
constexpr std::pair<LineupType, const char*> kLineUpTabs[] = {{LineupType::ROOKIE, "btnRookie"},
                                                              {LineupType::MAIN, "btnMain"},
                                                              {LineupType::HIGH_LEVEL, "btnHighLevel"},
                                                              {LineupType::SPECIAL, "btnSpecial"}};

void showTab(Node& button, bool current, bool red) {
    showAsTab(button.as<Widget>(), current);
    button.at("imgRed").setVisible(red);
}

// The effect is created the first time it is shown; after that only the host's visibility changes.
// Any child counts as the effect already being there, so the host has to be empty in the layout,
// and a later call with another path, scale or drop alters nothing.
void showLoop(Node& host, bool shown, std::string_view path, double scale = 1, double drop = 0) {
    host.setVisible(shown);
    if (!shown || !host.getChildren().empty()) return;
    Spine& glow = host.add(Spine::create(path, {.ani = "animation", .scale = scale}));
    glow.fixParentCenterPos();
    glow.setPositionY(glow.getPositionY() - drop);
}

/// The chip-complete effect of a cell, once: on the panel, and on its head where it has one.
void addEffectChipSpine(Node& panel) {
    // The name is the guard against stacking: cells are filled again on each redraw, and without
    // it every pass would add one more effect.
    constexpr std::string_view kName = "effect_spine";
    if (panel.getChildByName(kName)) return;
    const auto add = [kName](Node& host, std::string_view path) {
        Spine& effect = host.add(Spine::create(path, {.ani = "animation"}));
        effect.setName(kName);
        // Half the width and zero height put it at the middle of the host's lower edge.
        effect.setPosition(host.getContentWidth() / 2, 0);
    };
    add(panel, "uieffect/attendant7/skeleton");
    if (Node* head = panel.getChildByName("panHeadSpine")) add(*head, "uieffect/attendant10/skeleton");
}

void explain(std::string_view key) {
    common_util::openComContentUI({stringCfgCom.content(key)});
}

std::string nameOf(const AttrTriple& attribute) {
    return Game.attrCom->getAttrData(attribute).name;
}

}  // namespace

attendantUI::attendantUI(BaseCom* ctrler, AttendantUIState state) : UIer(ctrler), state_(state) {
    loadLayout("ui/attendant/attendantUI", ViewType::fullScr);
    // LIST keeps the member's default, the single atlas; the line-ups do not read subTab_ at all.
    if (state == AttendantUIState::ATTENDANT) subTab_ = AtlasListOpType::List;
    const bool recommends = state == AttendantUIState::RECOMMEND;
    at("panAtlas").setVisible(!recommends);
    at("panRecommend").setVisible(recommends);
    at<Text>("labTitle").setString(stringCfgCom.content(recommends ? "attendant_lineups" : "attendant_atlas"));
    onClick("btnTips", [] { explain("attendant_ui_tips"); });
    // Has to precede the first refresh: bindAtlas attaches the grids and gives singles_ its data,
    // while showAtlas only redraws that grid.
    recommends ? bindLineUps() : bindAtlas();
    // Besides updating the data, refresh calls show(), which brings the screen back after onCard
    // has hidden it behind the detail.
    listenCustomEvent(GlobalEvent::ON_ATTENDANT_DETAIL_UI_CLOSE, &attendantUI::refresh);
    refresh();
}

void attendantUI::notify(Topic topic, const EventData&) {
    const bool ofAttendants = topic.cmd >= cmd::AttendantList.id && topic.cmd < kAttendantCommandsEnd;
    if (ofAttendants || topic == cmd::TavernData || topic.cmd == kNewTalisman) requestRefresh();
}

void attendantUI::refresh() {
    show();
    state_ == AttendantUIState::RECOMMEND ? showLineUp() : showAtlas();
}

// Frees the message lock that playGainAnim takes, in case the screen closes in the 0.2 seconds
// before the delayed step would free it.
void attendantUI::destroy(Task closed) {
    Game.notify(AttendantNotice::ListClosed);
    Game.pfmMgr->setMsgLock(false);
    UIer::destroy(closed);
}

// ---- Cells

void attendantUI::fillCell(Node& cell, const AttendantData& attendant, CellUse use) {
    // Cells are reused for other attendants, so each mark below is set to shown or hidden
    // explicitly; one that was only ever switched on would linger from the previous attendant.
    const int tid = attendant.tid;
    const bool owned = Game.attendantDB->isHaveAttendant(tid);
    const bool unclaimed = use == CellUse::Atlas && owned && !Game.tavernDB->singleAtalsHasGain(tid);
    Node& card = cell.at("panShow");
    card.setTag(tid);
    AttendantCom::updateCardWidget(card, attendant);
    AttendantCom::dealWithRarity(card, attendant.rarity);
    // An owned attendant whose atlas reward still waits is dark like an unowned one, and only the
    // glow below tells the two apart. Once the reward is claimed the card turns bright and the
    // glow is hidden.
    setWidgetIsDark(card, !owned || unclaimed, true);
    onClick(card, [this, tid, use, drawn = DrawnCard{owned, !owned && attendant.hasAllChips()}] {
        onCard(tid, use, drawn);
    });
    showLoop(cell.at("gainSpine"), unclaimed, "uieffect/atlas_can_act/skeleton", kClaimGlowScale, kClaimGlowDrop);
    showLoop(cell.at("panEffect"), use == CellUse::Atlas && attendant.star >= kShiningStar,
             "uieffect/attendant3/skeleton");

    Node& chips = cell.at("pan");
    // The bar needs at least one chip: with 0 of 10 there is none, with 3 of 10 it stands at 3 to
    // 10. Owned attendants and members of a combination never show it.
    chips.setVisible(use != CellUse::Member && !owned && attendant.own_chip_num > 0);
    ComponentRender::renderLoadingBar(chips, double(attendant.own_chip_num), double(attendant.need_chip_num));
    Node& complete = chips.at("panEffectChip");
    complete.setVisible(attendant.hasAllChips());
    // The panel lies inside the chip bar and is hidden along with it, so for an owned attendant
    // the effect stays out of sight whatever the chip count.
    if (complete.isVisible()) addEffectChipSpine(complete);

    // Line-up cells and members get no reward line. For the other uses a missing row or an empty
    // attribute list hides it too, which also protects the access to the first attribute; further
    // attributes are not shown here.
    const AttAtlasRow* reward = use == CellUse::Owned || use == CellUse::Atlas ? AttAtlasConfig.find(tid) : nullptr;
    cell.at("bar").setVisible(reward && !reward->attrs.empty());
    if (cell.at("bar").isVisible())
        cell.at<Text>("labAttr").setString(formatText("%s+%d", nameOf(reward->attrs[0]), reward->attrs[0].num));
    cell.at("imgRed").setVisible(use == CellUse::Atlas && Game.tavernDB->getSingleAtlasCanGetNum(tid) > 0);
    // Comes after the line above, which has just hidden the mark for this use; here the store
    // decides about it instead.
    if (use == CellUse::Owned) Game.attendantDB->dealWithAttendantRed(cell.find("imgRed"), attendant);
}

// Brings the number of children to the number of ids, then fills them in order: going from 5 cells
// to 3 ids drops the last two, going to 7 clones two more. Every child is treated as an attendant
// cell, so the grid must hold nothing else when this is called.
void attendantUI::fillGrid(Node& grid, const std::vector<int>& tids, CellUse use) {
    while (grid.getChildren().size() > tids.size()) grid.getChildren().back()->removeFromParent();
    while (grid.getChildren().size() < tids.size()) grid.addChild(at("ItemAttendantHas").deepClone());
    for (size_t index = 0; index < tids.size(); ++index)
        fillCell(*grid.getChildren()[index], Game.attendantDB->getAttendantDataByTid(tids[index]), use);
}

void attendantUI::onCard(int tid, CellUse use, DrawnCard drawn) {
    // A tap does what the card showed, though the stores have moved on before its next drawing; the atlas and the
    // combination's members ask again whether it is owned, since a claim or a detail follows from that alone. The
    // server judges a composition by the chips it holds.
    const bool owned =
        use == CellUse::Atlas || use == CellUse::Member ? Game.attendantDB->isHaveAttendant(tid) : drawn.owned;
    // Take an atlas card drawn with all its chips whose attendant is composed before the tap: it
    // counts as owned now, so the tap goes on to the claim. The same card in the player's own list
    // still counts as drawn and sends the composition.
    if (!owned) {
        if (use != CellUse::Member && drawn.composable)
            return Game.toolCom->reqToUseItemByTid(BaseAttendantConfig.get(tid).chip_id, 1);
        // Reached by unowned cards that lack chips, and by every unowned member of a combination
        // even when its chips are complete.
        return Game.wardsCom->openRecruitUI(tid, RecruitMode::SHOW_GAIN_WAY);
    }
    // The claim comes before the detail: the first tap on an unclaimed atlas card asks for the
    // reward, and only a tap after that has been granted opens the attendant.
    if (use == CellUse::Atlas && !Game.tavernDB->singleAtalsHasGain(tid)) {
        return Game.wardsCom->reqToGetAtlasRewards(
            AtlasKind::Single, tid,
            {this, [this, tid] { playGainAnim(Game.attendantDB->getAttendantDataByTid(tid)); }});
    }
    // The callback leaves the screen visible for the atlas and the combination's members and hides
    // it for the other uses, until refresh shows it again.
    Game.attendantCom->openAttendantDetailUI(
        tid, {this, [this, use] { setVisible(use == CellUse::Atlas || use == CellUse::Member); }});
}

// The text is set only when the title is made, under a key such as "title7" for id 7. A list that
// is to show another set with its own ids must be emptied first, as the line-up tabs do.
Widget& attendantUI::titleOf(Node& list, int id, const std::string& name) {
    const std::string key = "title" + std::to_string(id);
    if (auto* made = list.find<Widget>(key)) return *made;
    auto& title = list.add(at("itemTabCombi").deepClone<Widget>());
    title.setName(key);
    title.at<Text>("txt").setString(name);
    return title;
}

// ---- The atlases

void attendantUI::bindAtlas() {
    using enum AtlasListOpType;
    owned_.attach(
        at("lvHasAtt"), {at("ItemAttendantHas")},
        {this, [this](Node& cell, const AttendantData& attendant) { fillCell(cell, attendant, CellUse::Owned); }},
        GridRows::AtLeast{kCellsInRow});
    // The order stands until a tab is chosen, so each cell reads its record afresh.
    singles_.attach(at("lvSingle"), {at("ItemAttendantHas")},
                    {this,
                     [this](Node& cell, const AttendantData& entry) {
                         fillCell(cell, Game.attendantDB->getAttendantDataByTid(entry.tid), CellUse::Atlas);
                     }},
                    GridRows::AtLeast{kCellsInRow});
    for (const auto& [button, tab] : {std::pair{"btnHasAtt", List}, {"btnSingle", SINGLE}, {"btnCombi", COMBI}}) {
        onClick(button, [this, chosen = tab] {
            subTab_ = chosen;
            // Must come before refresh, which for the single atlas merely redraws the cells in the
            // order last set.
            sortSingles();
            refresh();
        });
    }
    for (int gradation = 1; gradation <= kGradations; ++gradation) {
        onClick("btn_" + std::to_string(gradation), [this, gradation] {
            gradation_ = gradation;
            sortSingles();
            refresh();
        });
    }
    onClick("btnGet", &attendantUI::claimCombination);
    onClick("btntips", [] { explain("wards_atlas_tips"); });
    // Gives the grid its first data, since no redraw ever sets it.
    sortSingles();
}

void attendantUI::sortSingles() {
    singles_.setDataList(Game.attendantDB->getAttendantListByGradation(gradation_));
}

void attendantUI::showAtlas() {
    using enum AtlasListOpType;
    const TavernDB& atlas = *Game.tavernDB;
    showTab(at("btnHasAtt"), subTab_ == List, Game.attendantDB->checkAttendantPageRed().red);
    showTab(at("btnSingle"), subTab_ == SINGLE, atlas.getAllSingleAtlasCanGetNum() > 0);
    showTab(at("btnCombi"), subTab_ == COMBI, atlas.getCombiUngetNum() > 0);
    for (int gradation = 1; gradation <= kGradations; ++gradation)
        showTab(at("btn_" + std::to_string(gradation)), gradation == gradation_,
                atlas.getAttendantRedNumByGradation(gradation) > 0);
    at("lvHasAtt").setVisible(subTab_ == List);
    at("panAtlasSingle").setVisible(subTab_ == SINGLE);
    at("panAtlasCombi").setVisible(subTab_ == COMBI);
    // Only the list in view is filled; the others wait until their tab is chosen, whose handler
    // refreshes. The owned list is fetched anew each time, so its order can change with any
    // redraw, unlike that of the singles.
    switch (subTab_) {
        case List: return owned_.setDataList(Game.attendantDB->getAttendantUIShowList());
        case SINGLE: return singles_.refresh();
        case COMBI: return showCombination();
    }
}

void attendantUI::showCombination() {
    for (const CombiAtlasData& entry : Game.tavernDB->getCombiList()) {
        Widget& title = titleOf(at("lvCombi"), entry.id, entry.name);
        const bool claimable = Game.tavernDB->isCombiCanGet(entry.id);
        // Earned covers both a reward that waits and one already taken; the red mark set below
        // appears for the waiting one alone.
        title.at<Text>("txt").setTextColor(claimable || Game.tavernDB->isCombiAlreadyGet(entry.id) ? kEarnedTitle
                                                                                                   : kUnearnedTitle);
        onClick(title, [this, id = entry.id] {
            combination_ = id;
            refresh();
        });
        showTab(title, entry.id == combination_, claimable);
    }
    const CombiAtlasData shown = Game.tavernDB->getCombiDataById(combination_);
    fillGrid(at("lvCombiItem"), shown.combine, CellUse::Member);
    at<Text>("labCombiTitle").setString(shown.name);
    // Three states come out of these lines: taken shows the stamp without the button, claimable an
    // enabled button, and anything else a disabled one.
    at("imgGot").setVisible(shown.state == AtlasState::Taken);
    at("btnGet").setVisible(shown.state != AtlasState::Taken);
    at<Widget>("btnGet").changeEnabled(shown.state == AtlasState::Claimable);

    showCombinationRewards(shown);
}

void attendantUI::showCombinationRewards(const CombiAtlasData& shown) {
    Node& rewards = at("panAttrs");
    // Entries are built anew on each redraw; without this they would pile up over those of the
    // combination shown before.
    rewards.removeAllChildren();
    // Two columns, from the left; a short list sits lower, a long one starts higher and steps down a row at a time.
    const size_t count = shown.attrs.size() + shown.attrs_per.size();
    // With three rewards the factor starts at 1.3, so the first two stand 1.3 entry heights below
    // the top and the third 2.3. With one or two it is 1.8 and no second row follows.
    double factor = count > 2 ? kLongRewardsRow : kShortRewardsRow;
    size_t index = 0;
    const auto list = [&](const AttrTriple& attribute, const std::string& amount) {
        Node& entry = rewards.add(at("ItemAttr").deepClone());
        const std::string icon = Game.attrCom->getTinyIcon(attribute);
        entry.at("icon_1").setVisible(!icon.empty());
        if (!icon.empty()) entry.at<ImageView>("icon_1").loadTexture(icon);
        entry.at<Text>("txtName").setString(nameOf(attribute));
        entry.at<Text>("txtVal").setString("+" + amount);
        // The layout is settled before the entry's width and height are read for its place.
        entry.refreshLayout();
        // Index 0 goes left and 1 right; the factor grows only after a right-hand entry, so both
        // of a row share one height.
        const bool right = index++ % 2 == 1;
        // Anchored at the lower left corner, an entry in the right column begins exactly where the
        // left one ends.
        entry.setAnchorPoint({0, 0});
        entry.setPosition(right ? entry.getContentWidth() : 0,
                          rewards.getContentHeight() - entry.getContentHeight() * factor);
        if (right) factor += 1;
    };
    for (const AttrTriple& attribute : shown.attrs) list(attribute, std::to_string(attribute.num));
    // These amounts are in ten-thousandths, so 1500 is passed on as 0.15. They continue the same
    // index and rows as the plain attributes above.
    for (const AttrTriple& attribute : shown.attrs_per)
        list(attribute, common_util::format_percent(double(attribute.num) / 10000));
}

// No check is made here, since showCombination enables the button only for a claimable
// combination. The sound plays at the tap, the flashes only from the request's callback.
void attendantUI::claimCombination() {
    common_util::playSoundByConfig("tavern_attcombine_get");
    Game.wardsCom->reqToGetAtlasRewards(
        AtlasKind::Combination, combination_,
        {this, [this] {
             // The cells are the members' own, as fillGrid placed them, and each gets its own
             // flash, 10 below its centre.
             for (const Ref<Node>& cell : at("lvCombiItem").getChildren()) {
                 auto& flash =
                     cell->add(Spine::create("uieffect/attendant2/skeleton", {.scale = kCombinationFlashScale}));
                 flash.fixParentCenterPos();
                 flash.setPositionY(flash.getPositionY() - kCombinationFlashDrop);
                 flash.playAnimationOnce("animation", true);
             }
         }});
}

// Runs in two stages: the card fades in for 0.2 seconds with messages locked, then the lights are
// added, the lock is freed and a tap may close the overlay.
void attendantUI::playGainAnim(const AttendantData& attendant) {
    auto& overlay = at<Widget>("panAnim");
    overlay.show();
    overlay.setOpacity(60);
    overlay.runAction(act::fadeIn(0.2));
    // A tap during the fade does nothing; the handler that hides the overlay takes this one's
    // place in the delayed step.
    onClick(overlay, [] {});
    AttendantCom::updateCardWidget(overlay.at("panCard"), attendant);
    Game.pfmMgr->setMsgLock(true);
    doSthDelay(
        [this, &overlay] {
            constexpr std::string_view kLight = "uieffect/atlas_act/skeleton";
            overlay.at("panBehind").add(Spine::create(kLight, {.ani = "shang2", .scale = kGainLightScale}));
            auto& flash = overlay.add(Spine::create(kLight, {.scale = kGainLightScale}), 1);
            flash.alignCenter();
            flash.setPosition(flash.getPosition() + kGainLightShift);
            flash.playAnimationOnce("shang1", true);
            Game.pfmMgr->setMsgLock(false);
            onClick(overlay, [&overlay] {
                // The light behind the card stays until the overlay is closed, and has to go then,
                // or the next claim would add a second one to it.
                overlay.at("panBehind").removeAllChildren();
                overlay.hide();
            });
        },
        0.2);
}

// ---- The recommended line-ups

void attendantUI::bindLineUps() {
    for (const auto& [type, button] : kLineUpTabs) {
        onClick(button, [this, chosen = type] {
            lineUpType_ = chosen;
            // Selects the first line-up of the new type, since the old id belongs to another one.
            // If the type has none, the former id stays and its content remains on show.
            if (const auto lineUps = AttendantDB::getRecommendListByType(chosen); !lineUps.empty())
                lineUp_ = lineUps.front().id;
            // titleOf only ever adds, so without this the titles of the former type would stay in
            // the list beside the new ones.
            at("lvRcmdTitle").removeAllChildren();
            refresh();
        });
    }
    onClick("btnRecommendTips", [] { explain("recommend_tips_2"); });
}

void attendantUI::showLineUp() {
    for (const auto& [type, button] : kLineUpTabs) showTab(at(button), type == lineUpType_, false);
    for (const RecommendData& entry : AttendantDB::getRecommendListByType(lineUpType_)) {
        Widget& title = titleOf(at("lvRcmdTitle"), entry.id, entry.name);
        title.at("imgRecommend").setVisible(entry.is_recommend);
        onClick(title, [this, id = entry.id] {
            lineUp_ = id;
            refresh();
        });
        showTab(title, entry.id == lineUp_, false);
    }
    // Drawing a line-up counts as having seen it, whether it was tapped or chosen along with its
    // tab.
    Game.attendantDB->clearRecommendIdRed(lineUp_);
    const RecommendData shown = AttendantDB::parseRecommendData(lineUp_);
    // The talismans follow the attendants in their grid, where the first takes the place that a row leaves empty.
    Node& grid = at("lvRecommend");
    while (grid.getChildByName(kTalismanCard)) grid.removeChildByName(kTalismanCard);
    // Relies on the loop above having removed the talisman cards. With 5 attendants and 2 cards
    // left in the grid, a next line-up of 6 would drop one card and fill the other as the sixth
    // attendant.
    fillGrid(grid, shown.attendant_list, CellUse::LineUp);
    Game.talismanCom->fillRecommendedTalismans(grid, at(kTalismanCard), shown.talisman_tid_list);
    at<Text>("labRecommendDesc").setString(shown.desc);
}

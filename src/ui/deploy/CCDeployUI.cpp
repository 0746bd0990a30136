/*
 * Runs the line-up editor: attendants and talismans are picked from a paged list, placed by tap or
 * drag, then saved, handed to a callback or put back. The rules and the current line-up live in
 * `delegate`; the view keeps drawing state and a snapshot of the line-up at opening. An edit goes
 * to `delegate` first, then initSelectedList redraws the list and slots from it. The constructor's
 * order matters: init asks the delegate, and the snapshot comes last. A close request enters
 * through destroy, which may ask about changes, and ends in destroyView.
 */
#include "ui/deploy/CCDeployUI.h"

#include "Game.h"
#include "config/DailyDungeonConfig.h"
#include "config/DungeonConfig.h"
#include "config/StringTable.h"
#include "config/SystemParamConfig.h"
#include "data/GameCom.h"
#include "engine/action/Actions.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/Text.h"
#include "types/GlobalEvent.h"
#include "types/GuideCommand.h"
#include "ui/attendant/AttendantCom.h"
#include "ui/common/ComContentUI.h"
#include "ui/common/ModalDialogParams.h"
#include "ui/common/Spine.h"
#include "ui/common/UIManager.h"
#include "ui/common/decorator.h"
#include "ui/common/uiext.h"
#include "ui/deploy/DeployCom.h"
#include "ui/deploy/delegateDeploy.h"
#include "ui/dungeon/DungeonCom.h"
#include "ui/dungeon/DungeonDB.h"
#include "ui/ghostDup/GhostDupCom.h"
#include "ui/league/LeagueCom.h"
#include "ui/league/LeagueDB.h"
#include "ui/role/PlayerDB.h"
#include "ui/talisman/TalismanCom.h"
#include "ui/talisman/TalismanDB.h"
#include "util/string_util.h"
#include "util/view_util.h"

namespace {

constexpr int kLayoutZOrder = -10;
/// Above this the slot panel would cover the list.
constexpr double kDeployPanelTop = 200;
// System parameter with the limit on using lent attendants; the count label and the check in
// onSelectAttClicked must read the same one.
constexpr int kHelpLimitParam = 86;
constexpr double kFigureScale = 0.9;
// How long a page change keeps panLockContent up and the slot panels hidden. If the cards take
// longer to move, raise this too.
constexpr double kSwitchSeconds = 0.75;
// Talisman slots are numbered from 1 to this.
constexpr int kSlots = 3;
constexpr std::string_view kDragGuideStep = GuideCommandKey::deploy_attendant_drog;
constexpr std::string_view kAddCellName = "panAddCell";

/// The fight kinds whose editor can fill the line-up by power.
bool showsMaxButton(E_BATTLE_TYPE type) {
    using enum E_BATTLE_TYPE;
    return type == DAILY_DUP || type == BOW || type == BOW_SS_DEF || type == SLG_TROOP || type == SLG_TEAM;
}

// The picture for a place in the line-up: position 2 gives font_bz2.png.
std::string positionMark(int position) {
    return formatText("uires/fonts/word/font_bz%d.png", position);
}

// The number that stands for a talisman in the line-up: its own id, or its tid when it has no id.
// With id 0 and tid 305 the key is 305, which is why a failed lookup by key is tried again as a
// tid elsewhere in this file.
int64_t talismanKey(const TalismanData& talisman) {
    return talisman.id != 0 ? talisman.id : talisman.tid;
}

// Turns attendants or talismans into the variant that the shared list code takes.
template <class List>
std::vector<DeployEntry> entriesOf(const List& list) {
    return {list.begin(), list.end()};
}

}  // namespace

CCDeployUI::CCDeployUI(BaseCom* ctrler, DeployParamsRef params) : CCDeployUIBase(ctrler), m_params(std::move(params)) {
    loadLayout("ui/deploy/CCDeployUI", ViewType::fullScr);
    getRoot().setLocalZOrder(kLayoutZOrder);
    setDelegate();
    bindWidgets();
    registerEvent();
    init();
    // Must run before the player can edit anything, since destroy compares against this snapshot
    // and restoreLastDeploy writes it back.
    saveLastDeploy();
}

// ---- Set-up

void CCDeployUI::setDelegate() {
    // A delegate that is already set is kept; replacing it would lose the line-up it holds.
    if (!delegate) delegate = Game.deployCom->initDeployDelegate(m_params);
}

void CCDeployUI::bindWidgets() {
    onClick("btnClose", [this] { destroy(); });
    onClick("btnTips", &CCDeployUI::onBtnTipsClicked);
    onClick("btnAttendant", [this](Node& tab) { onChangeState(tab); });
    onClick("btnTalisman", [this](Node& tab) { onChangeState(tab); });
    onClick("btnSwitchAttendant", [this](Node& button) { onSwitchClick(button); });
    onClick("btnSwitchSkill", [this](Node& button) { onSwitchClick(button); });
    onClick("btnPageLeft", &CCDeployUI::onClickBtnPageLeft);
    onClick("btnPageRight", &CCDeployUI::onClickBtnPageRight);
    onClick("btnSave", &CCDeployUI::onClickBtnSaveDeploy);
    onClick("btnMax", &CCDeployUI::onClickBtnCalcMaxDeploy);
    at("panExtTips").setVisible(false);
    at("panHelpAttInfo").setVisible(false);
    at("panLockContent").setVisible(false);
    // From this guide step on, onCancelSelectAtt ignores requests, so a tap meant as a drag cannot
    // take an attendant out of the line-up.
    listenCustomEvent(GlobalEvent::ON_GUILDE_EXECUTE_COMMAND, [this](const Event& event) {
        if (event.data.as<GuideCommand>().cmdKey == kDragGuideStep) m_bDragAttendantGuide = true;
    });
}

void CCDeployUI::registerEvent() {
    addDeployTouchListener();
}

void CCDeployUI::init() {
    initDetailView();
    initPanelView();
    intPanelBase();
    updateView();
    initAttendantDeployView();
    initTalismanDeployView();
    updateAttendantBtnState();
    updateRedView();
    initPanDetail();
    initHaloView();
    initSpecialDupTips();
}

void CCDeployUI::initDetailView() {
    const bool helps = delegate->checkCanUseHelpAttendant();
    // The ASSIST filter button.
    at("panAttendantBtnList").at("btn_5").setVisible(helps);
    // The reply arrives later as the LeagueHelpInfo topic, and notify then rebuilds the lists.
    // Until then the editor draws what is already known.
    if (helps && Game.playerDB->isInLeague()) Game.leagueCom->reqGetLeagueHelpInfo();
    at("btnMax").setVisible(showsMaxButton(delegate->getBattleType()));
    // The talisman tab is offered as soon as one of the slots 1 to 3 is open, whichever it is.
    bool anySlot = false;
    for (int slot = 1; slot <= kSlots; ++slot) anySlot = anySlot || delegate->checkThisTalismanPosOpen(slot);
    at("btnTalisman").setVisible(anySlot);
    Node& deployPanel = at("panCurDeploy");
    if (deployPanel.getPositionY() > kDeployPanelTop) deployPanel.setPositionY(kDeployPanelTop);
}

void CCDeployUI::initPanelView() {
    // Without a positive dungeon id, or when its row names no map, the background from the layout
    // stays.
    if (m_params->dup_id.value_or(0) > 0) {
        const DungeonRow* row = DungeonConfig.find(*m_params->dup_id);
        if (row && !row->map_res.empty())
            at<ImageView>("imgBg").loadTexture(formatText("battle/bg/%s.png", row->map_res.front().toString()));
    }
    createRoleSpine();
}

void CCDeployUI::createRoleSpine() {
    Node& holder = at("panRoleSpine");
    // Clearing the holder first keeps it at one figure if this runs again.
    holder.removeAllChildren();
    Spine& figure = holder.add(Spine::create(Game.playerDB->getGenderFigure(), {.ani = "idle", .scale = kFigureScale}));
    figure.fixParentBotPos();
}

// Only for daily dungeons. The deploy type carries the group in its hundreds: 1203 / 100 gives
// group 12. At difficulty 1 a group of type 1 shows the general hint, other cases show the group's
// name and reward, and a missing row leaves the text empty.
void CCDeployUI::initSpecialDupTips() {
    if (delegate->getBattleType() != E_BATTLE_TYPE::DAILY_DUP) return;
    const int group = delegate->getDeployType() / 100;
    at("panExtTips").setVisible(true);
    const DailyDungeonRow* row = DailyDungeonConfig.find(group);
    std::string text;
    if (m_params->hard_idx == 1 && row && row->type == 1) {
        text = stringCfgCom.content("dailydungeon_tips");
    } else if (row) {
        text = row->name + ":" + row->award_desc;
    }
    at<Text>("labExtTips").setString(text);
}

// Lent attendants are noted with their lender, because the line-up itself holds only the tid and
// could not tell whose attendant to put back.
void CCDeployUI::saveLastDeploy() {
    m_lastDeployAtt = delegate->getDeployAttendantList();
    m_lastDeployTails = delegate->getDeployTalismanList();
    m_lastHelpMarks.clear();
    for (const DeployHelpEntry& help : delegate->getHelpDeployList())
        m_lastHelpMarks.emplace_back(help.att_id, help.player_id);
}

// Positions are compared one by one, so order counts: {5, 0, 7} against {5, 7, 0} differs at the
// second place although the same attendants stand in it.
bool CCDeployUI::checkCurDeployChange() const {
    const std::vector<int>& positions = delegate->getDeployAttendantList();
    if (positions.size() != m_lastDeployAtt.size()) return true;
    for (size_t i = 0; i < positions.size(); ++i) {
        if (positions[i] != m_lastDeployAtt[i]) return true;
        // A lent attendant in the line-up counts as a change even where the tid is the same as at
        // opening, so closing asks in that case too.
        if (positions[i] != 0 && delegate->checkDeloyAttIsHelp(positions[i])) return true;
    }
    return delegate->getDeployTalismanList() != m_lastDeployTails;
}

// ---- Drawing

void CCDeployUI::initSelectedList() {
    // The full redraw after an edit. It reads everything from the delegate, so it must come after
    // the delegate has been changed.
    updateView();
    initAttendantDeployView();
    initTalismanDeployView();
    updateRedView();
    initPanDetail();
    dealWithAttrData();
    initHaloView();
}

// Two independent choices meet here: m_show_type picks cards or skills, and m_page_type picks
// attendants or talismans. The switch button shown is the one that leads to the other mode.
void CCDeployUI::updateView() {
    const bool skills = m_show_type == DEPLOY_SHOW_TYPE::SKILL;
    at("btnSwitchAttendant").setVisible(skills);
    at("btnSwitchSkill").setVisible(!skills);
    at("panDeployAtt").setVisible(m_page_type == DEPLOY_PAGE_TYPE::ATTENDANT);
    at("panDeployTails").setVisible(m_page_type == DEPLOY_PAGE_TYPE::TALISMAN);
    if (m_page_type == DEPLOY_PAGE_TYPE::ATTENDANT) {
        updateAttendantShowList();
    } else {
        updateTalismanShowList();
    }
}

// Reads the filter from m_attendant_page_type, so a caller must set that first. `flag` is passed
// on to the list; a page change gives SHOW.
void CCDeployUI::updateAttendantShowList(std::optional<DEPLOY_LIST_FLAG> flag) {
    const LeagueHelpAttList list = delegate->getAttendantListByType(DEPLOY_ATT_FILTER(m_attendant_page_type));
    setListControlrAttData(entriesOf(list), true, flag);
    updateTipsView(list.size());
}

void CCDeployUI::updateTalismanShowList(std::optional<DEPLOY_LIST_FLAG> flag) {
    const std::vector<TalismanData> list = delegate->getTalismanByType(DEPLOY_TALISMAN_FILTER(m_talisman_page_type));
    setListControlrTailsData(entriesOf(list), true, flag);
    updateTipsView(list.size());
}

// Under the ASSIST filter the list size plays no part: the tip tells of a missing guild or of help
// that cannot be used now, and is otherwise hidden. For the other lists it shows when the list is
// empty.
void CCDeployUI::updateTipsView(size_t listSize) {
    Node& panel = at("panTips");
    auto& label = at<Text>("panTips/labTips");
    if (m_page_type == DEPLOY_PAGE_TYPE::ATTENDANT &&
        DEPLOY_ATT_FILTER(m_attendant_page_type) == DEPLOY_ATT_FILTER::ASSIST) {
        if (!Game.playerDB->isInLeague()) {
            panel.setVisible(true);
            label.setString(stringCfgCom.content("deploy_tips_15"));
        } else if (!Game.leagueDB->checkCanUseHelpAtt()) {
            panel.setVisible(true);
            label.setString(stringCfgCom.content("deploy_tips_17"));
        } else {
            panel.setVisible(false);
        }
        return;
    }
    panel.setVisible(listSize == 0);
    label.setString(stringCfgCom.content("deploy_tips_14"));
}

// The cell is cloned the first time a card needs it and found by name afterwards, so repainting a
// card does not stack up copies. Hiding a cell that was never made does nothing.
void CCDeployUI::showAddCell(Node& card, bool shown) {
    Node* cell = card.getChildByName(kAddCellName);
    if (!cell && !shown) return;
    if (!cell) {
        const Ref<Node> made = at("panAdd").deepClone<Node>();
        made->setName(kAddCellName);
        made->setAnchorPoint({0, 0});
        made->setPosition({0, 0});
        card.addChild(made);
        onClick(*made, &CCDeployUI::onOpenDispathAttdant);
        cell = made.get();
    }
    cell->setVisible(shown);
}

// Paints one card of the attendant list. An entry with myDispath is the player's own lending
// place: tid 0 shows the add cell, a filled one opens the lending view at a tap. Any other entry
// can be placed by tap or drag. The tag holds the tid, which seekGuideWidget searches by.
void CCDeployUI::updateListAttItem(Node& card, const LeagueHelpAttData& entry, int /*row*/, int /*column*/) {
    // The card may still show the add cell from an earlier entry.
    showAddCell(card, false);
    card.setTag(entry.tid);
    auto& face = card.at<Widget>("node");
    auto& name = face.at<Text>("labName");
    if (entry.myDispath) {
        setWidgetIsDark(card, false, true);
        face.setTouchEnabled(entry.tid != 0);
        if (entry.tid == 0) {
            showAddCell(card, true);
            face.setVisible(false);
        } else {
            face.setVisible(true);
            AttendantCom::updateCardWidget(face, entry);
            // Drops any drag listener left from an earlier entry, so that this card only answers
            // the click bound next.
            face.addTouchEventListener({});
            onClick(face, &CCDeployUI::onOpenDispathAttdant);
            face.at<Text>("labLevel").setString(stringCfgCom.contentfmt("common_lv3", entry.level));
        }
        name.setString(stringCfgCom.content("deploy_tips_16"));
    } else {
        face.setVisible(true);
        AttendantCom::updateCardWidget(face, entry);
        face.at<Text>("labLevel").setString(stringCfgCom.contentfmt("common_lv3", entry.level));
        bindListAttItemDrag(face, entry);
        // An attendant the rules refuse is darkened and takes no touches, so neither the tap nor
        // the drag bound above can start.
        const bool usable = delegate->checkIsCanSelected(entry.tid);
        setWidgetIsDark(card, !usable, true);
        face.setTouchEnabled(usable);
        // For a lent attendant the lender's name replaces the one that updateCardWidget wrote, so
        // this must follow it.
        if (!entry.playerName.empty()) name.setString(entry.playerName);
    }
    const auto [placed, position] = delegate->checkIsSelect(entry);
    Node& mark = card.at("panSelect");
    // The lending place never carries the mark, even if the same attendant stands in the line-up.
    mark.setVisible(placed && !entry.myDispath);
    if (position > 0) mark.at<ImageView>("imgSelect").loadTexture(positionMark(position));
}

// The selection is looked up by talismanKey, the same number that the tap and drop handlers send,
// so mark and action agree.
void CCDeployUI::updateListTailsmanItem(Node& card, const TalismanData& entry, int /*row*/, int /*column*/) {
    card.setTag(entry.tid);
    auto& face = card.at<Widget>("node");
    TalismanCom::updateTailsmanCardWidget(face, entry);
    card.at("panSelect").setVisible(delegate->checkIsSelectTalisman(talismanKey(entry)));
    bindListTailsmanItemDrag(face, entry);
}

// The skill view of either list. A tap opens the skill's description and changes nothing in the
// line-up, so a darkened card stays touchable too. An empty lending place has no skill to draw and
// leaves early with the add cell.
void CCDeployUI::updateListSkillItem(Node& card, const DeployEntry& entry, int /*row*/, int /*column*/) {
    auto& face = card.at<Widget>("node");
    const auto* attendant = std::get_if<LeagueHelpAttData>(&entry);
    const auto* talisman = std::get_if<TalismanData>(&entry);
    if (attendant && attendant->myDispath && attendant->tid == 0) {
        setWidgetIsDark(card, false, true);
        showAddCell(card, true);
        face.setVisible(false);
        return;
    }
    showAddCell(card, false);
    face.setVisible(true);
    const int skill = attendant ? attendant->skill : talisman->skill;
    const int level = attendant ? attendant->level : talisman->level;
    AttendantCom::updateSkillCardWidget(face, skill);
    const bool dark =
        m_page_type == DEPLOY_PAGE_TYPE::ATTENDANT && attendant && !delegate->checkIsCanSelected(attendant->tid);
    setWidgetIsDark(card, dark, true);
    // Removes a listener bound earlier on this face before the click for the description is set.
    face.addTouchEventListener({});
    face.setTouchEnabled(true);
    onClick(face, [skill] { Game.attendantCom->openSkillDescUI(skill); });
    face.at<Text>("labLevel").setString(stringCfgCom.contentfmt("common_lv3", level));
    bool placed = false;
    int position = 0;
    if (m_page_type == DEPLOY_PAGE_TYPE::ATTENDANT && attendant) {
        std::tie(placed, position) = delegate->checkIsSelect(*attendant);
    } else if (talisman) {
        placed = delegate->checkIsSelectTalisman(talismanKey(*talisman));
    }
    Node& mark = card.at("panSelect");
    mark.setVisible(placed);
    // Attendants show the number of their place. Talismans leave position at 0 and get the plain
    // mark.
    mark.at<ImageView>("imgSelect").loadTexture(position > 0 ? positionMark(position) : "uires/deploy/bd_bz015.png");
}

// Fills the places from the delegate's line-up; an item's tag is its position. An open empty place
// shows the hint, a locked one shows its condition and lock, and a taken one shows the card or the
// skill depending on the mode.
void CCDeployUI::initAttendantDeployView() {
    const std::vector<int>& positions = delegate->getDeployAttendantList();
    const bool skills = m_show_type == DEPLOY_SHOW_TYPE::SKILL;
    for (const Weak<Node>& weak : m_attendant_deploy_item_list) {
        if (!weak) continue;
        Node& item = *weak;
        const int position = item.getTag();
        const int tid = entryAtPlace(positions, position);
        const bool open = delegate->checkDeployPosOpen(position);
        auto& face = item.at<Widget>("nodeAtt");
        auto& skill = item.at<Widget>("nodeSkill");
        Node& condition = item.at("panCondition");
        face.setVisible(tid > 0 && !skills);
        skill.setVisible(tid > 0 && skills);
        condition.setVisible(!open || tid == 0);
        condition.at("labTips").setVisible(open && tid == 0);
        condition.at("labCondition").setVisible(!open);
        condition.at<Text>("labCondition").setString(delegate->getPosConditionStr(position));
        condition.at("imgLock").setVisible(!open);
        condition.at("imgSelect").setVisible(open);
        // Cleared first and set again only when a record is found. onDragDelpoyAttItemToTarget
        // reads it to refuse a drop, so a value left from the last drawing would allow a swap with
        // an empty place.
        item.setExData("record", Value());
        if (tid == 0) continue;
        const std::optional<LeagueHelpAttData> record = delegate->getAttendantDataById(tid);
        if (!record || record->tid == 0) {
            // A lent attendant that the guild no longer lists: the place shows as taken, with nothing to paint.
            face.setVisible(false);
            skill.setVisible(false);
            continue;
        }
        item.setExData("record", Value(int64_t(tid)));
        bindDeloyAttItemDrag(face, position);
        AttendantCom::updateCardWidget(face, *record);
        AttendantCom::updateSkillCardWidget(skill, record->skill);
        skill.setTouchEnabled(true);
        onClick(skill, [id = record->skill] { Game.attendantCom->openSkillDescUI(id); });
    }
}

// The same for the talisman slots. The key comes from the slot's place in the list, and a locked
// slot shows its condition instead of a card.
void CCDeployUI::initTalismanDeployView() {
    const std::vector<int64_t>& slots = delegate->getDeployTalismanList();
    const bool skills = m_show_type == DEPLOY_SHOW_TYPE::SKILL;
    for (const Weak<Node>& weak : m_talisman_deploy_item_list) {
        if (!weak) continue;
        Node& item = *weak;
        const int slot = item.getTag();
        const int64_t key = entryAtPlace(slots, slot);
        const bool open = delegate->checkThisTalismanPosOpen(slot);
        auto& card = item.at<Widget>("itemTalisman");
        auto& skill = item.at<Widget>("nodeSkill");
        card.setVisible(open && !skills);
        card.at("panTalisman").setVisible(open && key != 0);
        card.at("labName").setVisible(open && key != 0);
        card.at("imgType").setVisible(open && key != 0);
        card.at("bar").setVisible(open && key != 0);
        card.at("labEmpty").setVisible(open && key == 0);
        card.at("panLock").setVisible(!open);
        card.at<Text>("panLock/labLock").setString(delegate->getTalismanConditionStr(slot));
        skill.setVisible(open && skills && key != 0);
        // An emptied slot must not keep the click that cancels the talisman it held before.
        card.addTouchEventListener({});
        if (key == 0) continue;
        std::optional<TalismanData> record = delegate->getTalismanDataById(key);
        // The key may be a tid, when the talisman has no id of its own; the record is then built
        // from that tid.
        if (!record) record = Game.talismanDB->parseMaxTalismanDataByTid(int(key));
        if (!record) continue;
        TalismanCom::updateTailsmanCardWidget(card, *record);
        card.setTouchEnabled(true);
        onClick(card, [this, key] { onCancelTalismanSelect(key); });
        AttendantCom::updateSkillCardWidget(skill, record->skill);
        skill.setTouchEnabled(true);
        onClick(skill, [id = record->skill] { Game.attendantCom->openSkillDescUI(id); });
    }
}

// Shown under the ASSIST filter, or under any filter once a lent attendant is placed, but only
// while the guild's help can be used.
void CCDeployUI::updateUseHelpAttInfo() {
    const bool wanted =
        DEPLOY_ATT_FILTER(m_attendant_page_type) == DEPLOY_ATT_FILTER::ASSIST || !delegate->getHelpDeployList().empty();
    Node& panel = at("panHelpAttInfo");
    panel.setVisible(wanted && Game.leagueDB->checkCanUseHelpAtt());
    if (!panel.isVisible()) return;
    const int limit = systemParam<int>(kHelpLimitParam);
    const int used = Game.leagueDB->calcHasUsedHelpAttCount();
    // Shows what is left, not what was used: a limit of 5 with 2 used reads 3/5. The max keeps it
    // at 0 if more were used than the limit allows.
    panel.at<Text>("labHelpCount").setString(formatText("使用助战次数%d/%d", std::max(0, limit - used), limit));
    int64_t cost = 0;
    const DungeonRow* row = DungeonConfig.find(Game.dungeonCom->getDB().getBeatId());
    if (row) {
        // Amounts of 20 and 30 give a cost of 50; without a dungeon row it stays 0 and the icon is
        // hidden.
        for (const AttrTriple& price : row->bat_help) cost += price.num;
    }
    Node& icon = panel.at("panCost");
    icon.setVisible(row && !row->bat_help.empty());
    if (icon.isVisible()) decorator::addToolAttr(icon, row->bat_help.front());
    panel.at<Text>("labHelpCost").setString(std::to_string(cost));
}

void CCDeployUI::updateRedView() {
    at("btnAttendant").at("imgRed").setVisible(delegate->checkDeployAttendantRed());
    at("btnTalisman").at("imgRed").setVisible(delegate->checkDeployTalismanRed());
    at("imgAssistRed").setVisible(delegate->checkAssisRed());
}

// ---- Gestures

const DeployDropTargets& CCDeployUI::getDragAttItemTagetList() {
    // Built on the first call and then kept, because the drag bindings hold a pointer to it. The
    // slot items must exist by that first call. Positions open in order, so a tag up to the open
    // count is a valid target: with 3 open, tags 1 to 3.
    if (!m_tDragAttItemTaget) {
        m_tDragAttItemTaget.emplace();
        const int open = delegate->getOpenPosNum();
        for (const Weak<Node>& item : m_attendant_deploy_item_list) {
            if (item && item->getTag() <= open) m_tDragAttItemTaget->push_back({item, item->getTag()});
        }
    }
    return *m_tDragAttItemTaget;
}

// Kept like the attendants' targets, but each slot is asked on its own, since an open slot 3 does
// not imply an open slot 2.
const DeployDropTargets& CCDeployUI::getTailsmanDragTargetList() {
    if (!m_tDragTailsmanTarget) {
        m_tDragTailsmanTarget.emplace();
        for (const Weak<Node>& item : m_talisman_deploy_item_list) {
            if (item && delegate->checkThisTalismanPosOpen(item->getTag()))
                m_tDragTailsmanTarget->push_back({item, item->getTag()});
        }
    }
    return *m_tDragTailsmanTarget;
}

// A tap toggles the entry and a drag places it. An entry already in the line-up cannot be dragged
// from the list, so it cannot land in two places. The face is held weakly because the card may be
// gone when a gesture ends.
void CCDeployUI::bindListAttItemDrag(Widget& face, const LeagueHelpAttData& entry) {
    const Weak<Widget> weakFace = face;
    bindNodeClickAndDragListen(face,
                               {this,
                                [this, weakFace, entry] {
                                    if (weakFace) onClickListAttItem(*weakFace, entry);
                                }},
                               {this, [this, entry] { return !delegate->checkIsSelect(entry).first; }},
                               &getDragAttItemTagetList(),
                               {this, [this, weakFace, entry](Node& target, int position) {
                                    if (weakFace) onDragListAttItemToTarget(*weakFace, entry, target, position);
                                }});
}

// The same tap places an entry or takes it out, decided by the line-up at the time of the tap and
// not at binding.
void CCDeployUI::onClickListAttItem(Widget& face, const LeagueHelpAttData& entry) {
    Game.dispatchClickEvent(face);
    if (delegate->checkIsSelect(entry).first) {
        onCancelSelectAtt(entry.tid);
    } else {
        onSelectAttClicked(entry);
    }
}

void CCDeployUI::onDragListAttItemToTarget(Widget& face, const LeagueHelpAttData& entry, Node& target, int position) {
    Game.dispatchDragEvent(face, target.find("nodeAtt"));
    onSelectAttClicked(entry, position);
}

// Binds a placed card: a tap removes the attendant, a drop on another place swaps the two. The
// last two callbacks darken the face and light it again.
void CCDeployUI::bindDeloyAttItemDrag(Widget& face, int position) {
    const Weak<Widget> weakFace = face;
    bindNodeClickAndDragListen(face,
                               {this,
                                [this, position] {
                                    // Looked up at the tap, since the attendant at this position
                                    // can have changed after the binding.
                                    const int tid = entryAtPlace(delegate->getDeployAttendantList(), position);
                                    if (tid != 0) onCancelSelectAtt(tid);
                                }},
                               {}, &getDragAttItemTagetList(),
                               {this,
                                [this, weakFace, position](Node& target, int toPosition) {
                                    onDragDelpoyAttItemToTarget(position, toPosition);
                                    if (weakFace) Game.dispatchDragEvent(*weakFace, target.find("nodeAtt"));
                                }},
                               {this,
                                [weakFace](Node&) {
                                    if (weakFace) setWidgetIsDark(*weakFace, true, true);
                                }},
                               {this, [weakFace] {
                                    if (weakFace) setWidgetIsDark(*weakFace, false, true);
                                }});
}

// As for attendants, a placed talisman can be tapped but not dragged. `pos`, the slot the talisman
// belongs to, goes along with the key so that the drop can be checked against it.
void CCDeployUI::bindListTailsmanItemDrag(Widget& face, const TalismanData& entry) {
    const Weak<Widget> weakFace = face;
    const int64_t key = talismanKey(entry);
    bindNodeClickAndDragListen(
        face,
        {this,
         [this, weakFace, entry] {
             if (weakFace) onClickListTailsmanItem(*weakFace, entry);
         }},
        {this, [this, key] { return !delegate->checkIsSelectTalisman(key); }}, &getTailsmanDragTargetList(),
        {this,
         [this, weakFace, key, pos = entry.pos](Node& target, int slot) {
             onDragListTailsmanItemToTarget(key, pos, slot);
             if (weakFace) Game.dispatchDragEvent(*weakFace, target.find("itemTalisman"));
         }},
        {this, [entry](Node& copy) {
             // The three holders of the dragged copy go back to tag 0 before it is painted, so
             // painting does not start from tags copied with the card.
             for (const std::string_view holder : {"panExSpineBack", "panSpine", "panExSpineFront"}) {
                 if (Node* found = copy.find(formatText("panTalisman/%s", holder))) found->setTag(0);
             }
             TalismanCom::updateTailsmanCardWidget(copy, entry);
         }});
}

void CCDeployUI::onClickListTailsmanItem(Widget& face, const TalismanData& entry) {
    const int64_t key = talismanKey(entry);
    if (delegate->checkIsSelectTalisman(key)) {
        onCancelTalismanSelect(key);
    } else {
        onSelectTalismanClicked(key, entry.pos);
    }
    Game.dispatchClickEvent(face);
}

// ---- What taps and drops do

void CCDeployUI::onCancelSelectAtt(int tid) {
    // Nothing is removed in skill mode, where a tap is meant for the description, nor once the
    // guide's drag step has begun.
    if (m_bDragAttendantGuide || m_show_type == DEPLOY_SHOW_TYPE::SKILL) return;
    delegate->onCancelSelectDeploy(tid);
    initSelectedList();
}

void CCDeployUI::onCancelTalismanSelect(int64_t key) {
    if (m_show_type == DEPLOY_SHOW_TYPE::SKILL) return;
    delegate->onCancelTalismanSelect(key);
    initSelectedList();
}

// Places an attendant at the dropped position, or at the first free one for a tap. The checks run
// before the delegate is touched, so a refusal leaves the line-up as it was and only shows a tip.
void CCDeployUI::onSelectAttClicked(const LeagueHelpAttData& entry, std::optional<int> position) {
    const auto refuse = [](std::string_view key) { Game.tipMsg(stringCfgCom.content(key)); };
    if (entry.used > 0) return refuse("deploy_tips_11");
    // A player id marks a lent attendant. It must fit the use limit, and only one may stand in the
    // line-up at a time.
    if (entry.player_id != 0) {
        if (Game.leagueDB->calcHasUsedHelpAttCount() >= systemParam<int>(kHelpLimitParam))
            return refuse("deploy_tips_12");
        if (!delegate->getHelpDeployList().empty()) return refuse("deploy_tips_18");
    }
    const std::vector<int>& positions = delegate->getDeployAttendantList();
    // Compared by tid alone, so a lent attendant cannot join the player's own one with the same
    // tid.
    if (std::ranges::count(positions, entry.tid) > 0) return refuse("deploy_tips_13");
    int target = position.value_or(0);
    if (!position) {
        const int open = delegate->getOpenPosNum();
        // A list shorter than the open count has free places at its end. With 3 open, {12, 0, 7}
        // gives 2 and {12, 9} gives 3; {12, 9, 7} finds none.
        for (int p = 1; p <= open && target == 0; ++p) {
            if (size_t(p) > positions.size() || positions[size_t(p - 1)] == 0) target = p;
        }
        if (target == 0) return refuse("deploy_tips_1");
    }
    // The lender is recorded before the attendant is placed.
    if (DEPLOY_ATT_FILTER(m_attendant_page_type) == DEPLOY_ATT_FILTER::ASSIST && entry.player_id != 0)
        delegate->setHelpAttendant(entry.tid, entry.player_id);
    delegate->setAttendantDeploy(entry.tid, target);
    initSelectedList();
}

void CCDeployUI::onDragDelpoyAttItemToTarget(int fromPosition, int toPosition) {
    // Swaps two placed attendants. Positions count from 1, so a drop on the own place, or a
    // position outside the list, changes nothing.
    if (fromPosition == toPosition) return;
    const std::vector<int>& positions = delegate->getDeployAttendantList();
    if (fromPosition < 1 || toPosition < 1 || size_t(std::max(fromPosition, toPosition)) > positions.size()) return;
    // An empty position has no record on its slot: a placed attendant never moves into one.
    const Node* target = nullptr;
    for (const Weak<Node>& item : m_attendant_deploy_item_list) {
        if (item && item->getTag() == toPosition) target = item.get();
    }
    if (!target || target->getExData("record").isNil()) return;
    // Both tids are copied out before the first write, so that write cannot change what the second
    // one places.
    const int dragged = positions[size_t(fromPosition - 1)];
    const int other = positions[size_t(toPosition - 1)];
    delegate->setAttendantDeploy(other, fromPosition);
    delegate->setAttendantDeploy(dragged, toPosition);
    initSelectedList();
}

// A tap uses the talisman's own slot and is refused with a tip if that slot is locked or taken.
void CCDeployUI::onSelectTalismanClicked(int64_t key, int pos) {
    if (!delegate->checkThisTalismanPosOpen(pos)) return Game.tipMsg(stringCfgCom.content("deploy_tips_6"));
    if (delegate->checkThisTalismanPosIsOccupy(pos)) return Game.tipMsg(stringCfgCom.content("deploy_tips_1"));
    delegate->setTalismanDeploy(key, pos);
    initSelectedList();
}

// A talisman fits only its own slot: with pos 2 a drop on slot 3 does nothing, without a tip.
// Unlike a tap, a drop on an occupied slot still goes to the delegate.
void CCDeployUI::onDragListTailsmanItemToTarget(int64_t key, int pos, int slot) {
    if (slot != pos) return;
    delegate->setTalismanDeploy(key, slot);
    initSelectedList();
}

// ---- Buttons

void CCDeployUI::onAttendantBtnClicked(Node& button) {
    // The button's tag is the filter's value; it must be stored before the list and the help panel
    // are redrawn, as both read it.
    m_attendant_page_type = button.getTag();
    updateAttendantShowList();
    updateAttendantBtnState();
    updateUseHelpAttInfo();
}

void CCDeployUI::onTalismanBtnClicked(Node& button) {
    m_talisman_page_type = button.getTag();
    updateTalismanShowList();
    updateTalismanBtnState();
}

// Changes between the attendant and talisman pages. The copy of the current page item is taken
// before the base class switches, while the old page is still there to be copied.
void CCDeployUI::onChangePageType(DEPLOY_PAGE_TYPE oldType, DEPLOY_PAGE_TYPE newType) {
    clonePageViewItem();
    hidePageItem(m_tCurClonePageItem);
    CCDeployUIBase::onChangePageType(oldType, newType);
    if (oldType == DEPLOY_PAGE_TYPE::ATTENDANT) {
        updateTalismanShowList(DEPLOY_LIST_FLAG::SHOW);
    } else {
        updateAttendantShowList(DEPLOY_LIST_FLAG::SHOW);
    }
    at("panLockContent").setVisible(true);
    // Must follow the list update, which sets this tip itself and could leave it showing during
    // the change.
    at("panTips").setVisible(false);
    runSeq({act::delay(kSwitchSeconds),
            act::call({this, [this] {
                           at("panLockContent").setVisible(false);
                           at("panDeployAtt").setVisible(m_page_type == DEPLOY_PAGE_TYPE::ATTENDANT);
                           at("panDeployTails").setVisible(m_page_type == DEPLOY_PAGE_TYPE::TALISMAN);
                           // The tip depends on the whole list, so the entries of all its cached
                           // pages are added up: pages of 8, 8 and 3 give 19.
                           size_t count = 0;
                           for (const DeployPage& page : m_page_type == DEPLOY_PAGE_TYPE::ATTENDANT
                                                             ? m_tCachLvContrlAttData
                                                             : m_tCachLvContrlTailsData)
                               count += page.tDataList.size();
                           updateTipsView(count);
                       }})});
    // The slot panels show only once the cards have settled.
    at("panDeployAtt").setVisible(false);
    at("panDeployTails").setVisible(false);
}

void CCDeployUI::onSwitchClick(Node& button) {
    // The tag of each switch button is the mode it leads to. The line-up is unchanged, so only the
    // views are redrawn.
    m_show_type = DEPLOY_SHOW_TYPE(button.getTag());
    updateView();
    initAttendantDeployView();
    initTalismanDeployView();
}

void CCDeployUI::onClickBtnPageLeft() {
    m_oLvControlor.scrolltoLastPage();
}

void CCDeployUI::onClickBtnPageRight() {
    m_oLvControlor.scrolltoNextPage();
}

void CCDeployUI::onBtnTipsClicked() {
    common_util::openComContentUI({.desc = stringCfgCom.content("deploy_tips")});
}

void CCDeployUI::onOpenDispathAttdant() {
    Game.deployCom->openDispathAttendUI();
}

// For "bench" the guide gets the first card that can really be placed. If the line-up cannot be
// edited or no card fits, it gets the list itself, which checkViewGuideCanSkip recognises.
Node* CCDeployUI::seekGuideWidget(std::string_view path) {
    if (path != "bench") return CCDeployUIBase::seekGuideWidget(path);
    Node& list = at("scv");
    if (!delegate || !delegate->checkCanDeploy()) return &list;
    const Rect box = list.getGlobalFixedBoundingBox();
    const std::vector<int>& lineUp = delegate->getDeployAttendantList();
    Node* found = nullptr;
    list.traverseChildren([&](Node& node) {
        // A candidate has a tid as its tag, is not in the line-up, is allowed by the rules, and
        // has its centre inside the visible list, so the guide does not point at a card scrolled
        // out of view.
        if (node.getTag() != 0 && node.getChildByName("node") && node.isVisible() &&
            std::ranges::count(lineUp, node.getTag()) == 0 && delegate->checkIsCanSelected(node.getTag()) &&
            box.contains(node.getGlobalFixedBoundingBox().center()))
            found = &node.at("node");
        // Returning false ends the traversal, which keeps the first match.
        return !found;
    });
    return found ? found : &list;
}

// Getting the list instead of a card means that there was nothing to point at, so the step may be
// skipped.
bool CCDeployUI::checkViewGuideCanSkip(Node& widget, int guideId) {
    return &widget == find<Node>("scv") || CCDeployUIBase::checkViewGuideCanSkip(widget, guideId);
}

// Daily dungeons have a fill rule of their own in the delegate; other kinds share the general one.
void CCDeployUI::onClickBtnCalcMaxDeploy() {
    if (delegate->getBattleType() == E_BATTLE_TYPE::DAILY_DUP) {
        delegate->onBtnDailyAutoSetClicked();
    } else {
        delegate->onBtnMaxClicked();
    }
    initSelectedList();
}

// ---- Saving and closing

void CCDeployUI::onClickBtnSaveDeploy() {
    // Except for SLG_TROOP, the first own place must be filled: an empty list or {0, 12} is
    // refused with a tip and the editor stays open.
    const std::vector<int> own = delegate->getMyDeployList();
    const E_BATTLE_TYPE type = delegate->getBattleType();
    if (type != E_BATTLE_TYPE::SLG_TROOP && (own.empty() || own.front() == 0))
        return Game.tipMsg(stringCfgCom.content("deploy_tips_2"));
    std::vector<int64_t> talismans = delegate->getDeployTalismanList();
    // The tip belongs to the service, since the reply comes after the editor has closed.
    const Task saved{Game.deployCom.get(), [] { Game.tipMsg(stringCfgCom.content("common_save")); }};
    if (type == E_BATTLE_TYPE::SLG_TROOP) {
        // A troop may be saved empty, and then its talismans are dropped as well. {0, 0, 0} counts
        // three zeros in three places and clears them.
        if (std::ranges::count(own, 0) == std::ssize(own)) talismans.clear();
        Game.deployCom->reqToDeploySLGTroops(m_params->troop_id.value_or(0), own, talismans, saved);
    } else if (type == E_BATTLE_TYPE::GHOST_DUP) {
        Game.ghostDupCom->reqGhostDupDeploy(own, talismans, saved);
    } else {
        Game.deployCom->reqToDeployTroops(delegate->getDeployType(), own, talismans, saved);
    }
    // Runs while the editor and its delegate still exist; the close comes after it.
    checkDeployCallBack();
    onCloseView();
}

void CCDeployUI::checkDeployCallBack() {
    // Hands the caller full records instead of ids. Empty places and attendants without a record
    // are left out, so {5, 0, 7} gives two records and their index no longer tells the position.
    if (!m_params->funcDeployCallBack) return;
    AttendantList attendants;
    for (const int tid : delegate->getDeployAttendantList()) {
        if (tid <= 0) continue;
        if (const auto record = delegate->getAttendantDataById(tid); record && record->tid != 0)
            attendants.push_back(*record);
    }
    std::vector<TalismanData> talismans;
    for (const int64_t key : delegate->getDeployTalismanList()) {
        if (key <= 0) continue;
        std::optional<TalismanData> record = delegate->getTalismanDataById(key);
        if (!record) record = Game.talismanDB->parseMaxTalismanDataByTid(int(key));
        if (record) talismans.push_back(*record);
    }
    // The rules object outlives the editor, and the callback may close it.
    const std::shared_ptr<delegateDeploy> rules = delegate;
    m_params->funcDeployCallBack(attendants, talismans, *rules);
}

void CCDeployUI::onCloseView() {
    // Sent ahead of the close, while the battle type can still be asked from the delegate.
    if (delegate->getBattleType() == E_BATTLE_TYPE::BOW_SS_DEF) Game.notify("bow_ss_def_deploy_close");
    destroyView();
}

void CCDeployUI::destroy(Task closed) {
    // Once the final close has begun, nothing more is asked.
    if (closing_ || isDirty()) return UIer::destroy(closed);
    // At logout the changes go with the account, unasked and unsent.
    if (Game.uiManager->clearing()) {
        closing_ = true;
        return UIer::destroy(closed);
    }
    // Nothing changed, so it closes without a question.
    if (!checkCurDeployChange()) return destroyView(closed);
    // The first answer puts the old line-up back and closes. The second saves, and if the save is
    // refused for an empty first place the editor stays open.
    Game.tinyCom->showModalDialog({
        .content = stringCfgCom.content("deploy_tips_21"),
        .str1 = stringCfgCom.content("deploy_tips_19"),
        .str2 = stringCfgCom.content("deploy_tips_20"),
        .callback1 = {this,
                      [this](bool) {
                          restoreLastDeploy();
                          destroyView();
                      }},
        .callback2 = {this, [this](bool) { onClickBtnSaveDeploy(); }},
    });
}

void CCDeployUI::restoreLastDeploy() {
    // The snapshot counts from 0 and positions from 1, hence the + 1. Empty places are written
    // too, which clears what was placed there since.
    for (size_t i = 0; i < m_lastDeployAtt.size(); ++i) delegate->setAttendantDeploy(m_lastDeployAtt[i], int(i + 1));
    for (size_t i = 0; i < m_lastDeployTails.size(); ++i) {
        const int64_t key = m_lastDeployTails[i];
        // An empty talisman slot is passed as nullopt rather than 0.
        delegate->setTalismanDeploy(key != 0 ? std::optional(key) : std::nullopt, int(i + 1));
    }
    for (const auto& [tid, lender] : m_lastHelpMarks) delegate->setHelpAttendant(tid, lender);
}

void CCDeployUI::destroyView(Task closed) {
    // Lets the closing steps run only once. The flag is set before the callback below, so a
    // destroy called from there goes straight to the base class instead of asking again.
    if (std::exchange(closing_, true)) return;
    // Asks for the troop's data again. After a save this request follows the one that stored the
    // line-up.
    if (delegate->getBattleType() == E_BATTLE_TYPE::SLG_TROOP && m_params->troop_id)
        Game.deployCom->reqSLGDeployTroopsData(*m_params->troop_id);
    if (m_params->funcDestroyCallback) m_params->funcDestroyCallback();
    UIer::destroy(closed);
}

void CCDeployUI::notify(Topic topic, const EventData& data) {
    UIer::notify(topic, data);
    // Only the guild's help list matters here. The delegate rebuilds its lists before the redraw,
    // which would otherwise show the old ones.
    if (topic.cmd != cmd::LeagueHelpInfo.id) return;
    delegate->initList();
    initSelectedList();
    updateRedView();
}

void CCDeployUI::onEnter() {
    UIer::onEnter();
    showViewAnimation();
}

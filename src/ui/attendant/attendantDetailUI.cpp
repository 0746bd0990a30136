/*
 * Runs the attendant hub: a strip of heads to choose from, the chosen attendant's figure and
 * numbers, and a tab whose page is opened inside the hub. The drawing methods mostly work from
 * data_, a record that updateData() fetches anew, so handlers call it before they draw. skin_ is
 * the skin on view and may differ from the one worn. The last power and soldier numbers are kept
 * to show gains, and are forgotten when another attendant is chosen. For another player's
 * attendant, isOther_ switches off the controls and red dots that concern one's own.
 */
#include "ui/attendant/attendantDetailUI.h"

#include "Game.h"
#include "config/AttendantConfig.h"
#include "config/FightPower.h"
#include "config/ModelCfg.h"
#include "config/StringTable.h"
#include "data/GameCom.h"
#include "data/GameSystemCom.h"
#include "engine/action/Actions.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/Text.h"
#include "lib/TimeEx.h"
#include "protocol/attendant.h"
#include "protocol/tavern.h"
#include "ui/attendant/AttendantDB.h"
#include "ui/attendant/ComponentSkin.h"
#include "ui/attendant/attendant_care.h"
#include "ui/common/ComponentRender.h"
#include "ui/common/Spine.h"
#include "ui/common/decorator.h"
#include "ui/common/text_ext.h"
#include "ui/common/uiext.h"
#include "ui/common/widget_ext.h"
#include "ui/deploy/DeployDB.h"
#include "ui/equip/EquipCom.h"
#include "ui/equip/EquipDB.h"
#include "ui/tool/ToolCom.h"
#include "ui/tool/ToolDB.h"
#include "ui/wards/TavernDB.h"
#include "ui/wards/WardsCom.h"
#include "util/sound_util.h"

namespace {

using enum E_ATTENDANT_DETAIL_TAB;

// Tabs that need an unlocked system. INFO has no entry, so look for a key before calling at(),
// which throws without one.
const std::map<E_ATTENDANT_DETAIL_TAB, int> kGates = {{BREACH, E_SYSTEM_ID::ATTENDANT_BREACH},
                                                      {PELLET, E_SYSTEM_ID::ATTENDANT_PELLET},
                                                      {EQUIP, E_SYSTEM_ID::ATTENDANT_EQUIP}};
constexpr E_ATTENDANT_DETAIL_TAB kTabs[] = {INFO, BREACH, PELLET, EQUIP};

constexpr double kFigureScale = 0.72;
constexpr double kSpiritInterval = 0.25;
// Entries that must lie on either side before the strip is scrolled at opening.
constexpr int kStripLead = 3;
constexpr int kAtlasTab = 2;
constexpr int kLineUpsTab = 3;

std::string buttonOf(E_ATTENDANT_DETAIL_TAB tab) {
    return "btn_" + std::to_string(toInt(tab));
}

// Adds a new effect at each call, so quick repeats overlap instead of cutting each other off.
void playOnce(Node& host, std::string_view effect) {
    auto& node = host.add(Spine::create(effect));
    node.fixParentCenterPos();
    node.playAnimationOnce("animation", true);
}

}  // namespace

// data_ is found through list_ and isOther_, and tab_ and skin_ depend on isOther_ and data_.
// Members are initialised in the order of their declaration, so the class must keep declaring them
// in this order. A tab out of range becomes INFO; for another player the last one accepted is
// PELLET, so a request for EQUIP opens INFO.
attendantDetailUI::attendantDetailUI(BaseCom* ctrler, const AttendantHubArgs& args)
    : UIer(ctrler),
      isOther_(args.isOther),
      list_(args.list.empty() ? Game.attendantDB->getAttendantUIShowList() : args.list),
      data_(findAttendantRecord(args.tid, list_, isOther_)),
      tab_(args.tab < toInt(INFO) || args.tab > toInt(isOther_ ? PELLET : EQUIP) ? INFO : Tab(args.tab)),
      skin_(data_.skin_id) {
    loadLayout("ui/attendant/attendantDetailUI", ViewType::fullScr);
    for (const char* ownOnly : {"btnAttList", "btnAttLineup", "panButton"}) at(ownOnly).setVisible(!isOther_);
    // Another player's equipment tab appears only if there is a list of that equipment to show.
    at(buttonOf(EQUIP)).setVisible(!isOther_ || Game.attendantCom->getOtherEquipList());
    bindButtons();
    bindNotices();

    strip_.attach(at("panShowAtt/lv"), {at("panAttendantItem")}, {this, &attendantDetailUI::fillStripItem});
    strip_.setDataList(list_);
    // Counted from 1; a tid that is not in the list gives one past the end. The jump is held 3
    // short of the end: of 20 entries, position 19 jumps to 17, while position 2 is below 3 and
    // the strip stays put.
    const int position = int(std::ranges::find(list_, args.tid, &AttendantData::tid) - list_.begin()) + 1;
    if (const int middle = std::min(int(list_.size()) - kStripLead, position); middle >= kStripLead)
        strip_.jumpToItem(middle, 0.5);

    init();
    playVoice();
    // Repeated so that the time to the next spirit point keeps running down on screen.
    schedule([this] { showSpirit(); }, kSpiritInterval);
    // A page is registered as it enters, and must come after its hub.
    doSthDelay([this] { openPage(); });
}

void attendantDetailUI::bindButtons() {
    for (const Tab tab : kTabs) onClick(buttonOf(tab), [this, tab] { chooseTab(tab); });
    onClick("btnAttList", [] { Game.attendantCom->openAttendantUI(kAtlasTab); });
    onClick("btnAttLineup", [] { Game.attendantCom->openAttendantUI(kLineUpsTab); });
    onClick("btnSkin", &attendantDetailUI::toggleSkins);
    onClick("btnComment", [this] { Game.attendantCom->openAttendantComment(data_.tid); });
    onClick("btnReborth", [this] { attendant_care::offerRebirth(data_, {this, &attendantDetailUI::redrawAll}); });
    // Fetched at the tap, since the spirit may have changed after data_ was last renewed.
    onClick("btnSpirit",
            [this] { attendant_care::offerSpiritRefill(Game.attendantDB->getAttendantDataByTid(data_.tid)); });
}

void attendantDetailUI::bindNotices() {
    onNotify({AttendantNotice::Upgraded}, &attendantDetailUI::playLevelUp);
    onNotify({AttendantNotice::BreachSucceeded}, &attendantDetailUI::redrawAll);
    // Only the figure changes here. The record keeps the worn skin, so a preview is not mistaken
    // for it.
    onNotify({AttendantNotice::SkinChanged}, [this](const EventData& skin) {
        skin_ = int(skin.value().asInt());
        showFigure();
    });
    onNotify({AttendantNotice::SkinViewClosed}, [this] { at("panSkill").show(); });
    // Lighter than redrawAll(): the open page and the skin view are left alone.
    onNotify({cmd::AttendantList, cmd::AttendantChangeSkin, cmd::PelletActivate}, [this] {
        updateData();
        strip_.refresh();
        showDots();
        showPower();
    });
    onNotify({cmd::AttendantRecruit, cmd::TavernData, GlobalEvent::EQUIP_UPDATE}, &attendantDetailUI::showDots);
    onNotify({cmd::EquipBag, cmd::EquipUpdate, cmd::EquipOff, cmd::EquipDeployUpdate}, &attendantDetailUI::showDots);
    onNotify({"recruitSucceedUI_close"}, [this] {
        // A recruit can change which attendants are listed, so the strip gets a new list rather
        // than a refresh. Another player's list stays as it was passed in.
        if (!isOther_) strip_.setDataList(list_ = Game.attendantDB->getAttendantUIShowList());
    });
}

void attendantDetailUI::destroy(Task closed) {
    Game.dispatchCustomEvent(GlobalEvent::ON_ATTENDANT_DETAIL_UI_CLOSE);
    UIer::destroy(closed);
}

// ---- Drawing

void attendantDetailUI::updateData() {
    // Looks the record up again by its own tid, so the selection is kept and only its contents are
    // renewed.
    data_ = findAttendantRecord(data_.tid, list_, isOther_);
}

// Draws everything about the attendant apart from the strip and the open page. It runs at opening
// and again from redrawAll(), so each step must bear repeating.
void attendantDetailUI::init() {
    const ModelRow model = modelOf(data_.id);
    at("imgShadow").setScale(model.EM_shadow_x * 2, model.EM_shadow_y * 2);
    at<ImageView>("imgRace").loadTexture(AttendantDB::getAttendantRaceIcon(data_.quality, data_.race));
    at<ImageView>("panMark/imgMark").loadTexture(AttendantDB::getAttendantRarityIconById(data_.tid));
    at<Text>("labGradation").setString(std::to_string(BaseAttendantConfig.get(data_.tid).gradation));
    auto& name = at<Text>("panNameGrp/labName");
    name.setString(data_.name);
    changeColor(name, AttendantDB::getAttendantNameColor(data_.quality), ColorScheme::C2);
    showAttendantSkill(at("panSkill"), data_.tid, data_.skill);
    showFigure();
    showSpirit();
    showPower();
    showSoldiers();
    showDots();
}

// Brings the hub, the strip, the skin view and the open page to the current data_. The record is
// renewed first, because all the others are drawn from it or its tid.
void attendantDetailUI::redrawAll() {
    updateData();
    init();
    strip_.refresh();
    if (auto* skins = find<ComponentSkin>("skinView")) skins->show(data_);
    for (const Ref<Node>& child : at("panSubSystem").getChildren()) {
        // Children that are not an AttendantPage are passed over. A page needs its new id before
        // updateData(), and its data before init().
        if (auto* page = dynamic_cast<AttendantPage*>(child.get())) {
            page->setAttendantId(data_.tid);
            page->updateData();
            page->init();
        }
    }
}

// The first showing only stores the power and announces nothing. If it then goes from 1000 to
// 1200, the announcement gets both numbers, and the exchange stores 1200 for the next comparison.
void attendantDetailUI::showPower() {
    FightAttrs attributes;
    for (const rec_attr& attr : data_.base_attr) attributes[E_FIGHT_ATTR(attr.subtype)] = attr.value;
    const int64_t power = calcFightPower(attributes);
    if (!lastPower_) lastPower_ = power;
    // The line-up's power is announced by the HUD.
    if (power != lastPower_ && !Game.deployDB->checkIsInDeploy(data_.tid))
        Game.tinyCom->playCustomPowerUp(E_CUSTOM_POWER_UP_TYPE::ATTENDANT, *std::exchange(lastPower_, power), power);
    at<Text>("labPower").setString(std::to_string(power));
    at<Text>("txtZizhi").setString(std::to_string(data_.apti));
}

void attendantDetailUI::showSoldiers() {
    // Without an earlier number the rise is 0, so opening the hub or changing the attendant plays
    // no effect.
    const int rise = data_.max_soldier_num - lastSoldiers_.value_or(data_.max_soldier_num);
    at<Text>("labSoldier").setString(std::to_string(data_.max_soldier_num));
    // A fall does not lower the mark. After 530, 510 and then 550 the label says +20, the gain
    // over the highest number shown, not +40.
    if (rise >= 0) lastSoldiers_ = data_.max_soldier_num;
    if (rise <= 0) return;
    playOnce(at("labSoldier"), "att_add_soldier1");
    auto& label = at("panSoldier").add(at("labAddSoldier").deepClone<Text>());
    label.setString("+" + std::to_string(rise));
    label.moveVec2({0, 10});
    // The copied label removes itself once it has risen and faded, so repeated gains leave no
    // labels behind.
    label.runSeq({act::spawn({act::moveBy(0.6, {0, 50}), act::fadeOut(0.8)}), act::removeSelf()});
}

void attendantDetailUI::showSpirit() {
    // Read from the store at each call, as data_ is renewed only on certain events and would
    // freeze the countdown. The strip also lists attendants not yet owned; for these nothing is
    // found and the labels stay as they are.
    const AttendantData* owned = Game.attendantDB->findAttendant(data_.tid);
    if (isOther_ || !owned) return;
    at<Text>("txtCurSpirit").setString(formatText("%d/%d", owned->cur_sprite, AttendantDB::maxSpirit()));
    auto& time = at<Text>("txtSpiritTime");
    time.setString(
        stringCfgCom.contentfmt("att_sprite_tips", TimeUtil.timeFormatStr(double(owned->left_sprit_recover))));
    // A full spirit has nothing left to recover, so the time is hidden.
    time.setVisible(owned->cur_sprite < AttendantDB::maxSpirit());
}

void attendantDetailUI::showDots() {
    if (isOther_) return;
    const AttendantDB& store = *Game.attendantDB;
    store.dealWithAttendantInfoPageRed(find("btn_1/imgRed"), data_);
    store.dealWithAttendantBreachPageRed(find("btn_2/imgRed"), data_);
    // With the pellet system still locked, its dot is not worked out.
    if (Game.gameSystemCom->isOpenBySystemId(kGates.at(PELLET)))
        store.dealWithAttendantPelletPageRed(find("btn_3/imgRed"), data_);
    at("btn_4/imgRed").setVisible(Game.equipDB->calcEquipAllRed());
    at("btnAttList/imgRed")
        .setVisible(Game.tavernDB->getAllSingleAtlasCanGetNum() + Game.tavernDB->getCombiUngetNum() > 0);
    // Marks a skin that could be unlocked now: not owned, but with its item in the bag. Items for
    // skins already owned do not count.
    at("btnSkin/imgRed").setVisible(std::ranges::any_of(AttendantDB::getSkinList(data_.tid), [&](int skin) {
        return !store.isOwnThisSkin(data_.tid, skin) && Game.toolDB->isHaveTool(AttendantSkinConfig.get(skin).tool_tid);
    }));
}

void attendantDetailUI::showFigure() {
    // Builds the figure only when the skin differs from the one last shown, so redraws do not
    // disturb it. The exchange records the new skin in the same step.
    if (std::exchange(shownSkin_, skin_) != skin_) showAttendantFigure(at("panInfoAll/panSpine"), skin_, kFigureScale);
}

void attendantDetailUI::playVoice() const {
    const BaseAttendantRow* row = BaseAttendantConfig.find(data_.tid);
    // Attendants without a row, or with a sound of 0, stay silent.
    if (row && row->sound_normal != 0) common_util::playSound(row->soundPath());
}

// Redraws only what a level changes. updateData() must come first, or the power and soldiers would
// be compared with the old record and no gain would show.
void attendantDetailUI::playLevelUp() {
    updateData();
    strip_.refresh();
    showDots();
    showPower();
    showSoldiers();
    playOnce(at("panLevelUpSpine"), "uieffect/herolv_up/skeleton");
}

// ---- Tabs

void attendantDetailUI::chooseTab(Tab tab) {
    // A locked tab answers with its opening condition and leaves tab_ and the current page as they
    // were.
    if (kGates.contains(tab) && !Game.gameSystemCom->isOpenBySystemId(kGates.at(tab)))
        return Game.tipMsg(Game.gameSystemCom->getSystemOpenConditionStr(kGates.at(tab)));
    tab_ = tab;
    openPage();
}

// Sets the backgrounds for tab_ and replaces the page. The old page is removed before the new one
// is opened in the same host, and the record is renewed in between, so that the page starts from
// current data. Choosing the tab already open therefore rebuilds its page.
void attendantDetailUI::openPage() {
    for (const Tab tab : kTabs) showAsTab(at<Widget>(buttonOf(tab)), tab == tab_);
    at("panInfoAll").setVisible(tab_ == INFO);
    at("pan_bg_info").setVisible(tab_ == INFO || tab_ == BREACH);
    at("pan_bg_pellet").setVisible(tab_ == PELLET);
    at("pan_bg_equip").setVisible(tab_ == EQUIP);
    at("panRace").setVisible(tab_ == INFO || tab_ == PELLET);
    at("panShowList").setVisible(tab_ != EQUIP);
    // The skin view does not survive a change of tab, so the skills that it had replaced are shown
    // again.
    at("panSkinView").removeAllChildren();
    at("panSkill").show();
    Node& host = at("panSubSystem");
    host.removeAllChildren();
    updateData();
    switch (tab_) {
        case INFO: return Game.attendantCom->openComponentInfoUI(data_, list_, isOther_, host);
        case BREACH: return Game.attendantCom->openBreachUI(data_, list_, isOther_, host);
        case PELLET: return Game.attendantCom->openComponentPelletUI(data_, list_, isOther_, host);
        case EQUIP: return Game.equipCom->openCCEquipDeployUI(1, !isOther_, host);
    }
}

void attendantDetailUI::toggleSkins() {
    Node& host = at("panSkinView");
    // Must be read before the host is emptied, or the view would open again at every tap.
    const bool wasOpen = !host.getChildren().empty();
    host.removeAllChildren();
    // redrawAll() finds the view by this name.
    if (!wasOpen) host.emplace<ComponentSkin>(data_).setName("skinView");
    at("panSkill").setVisible(wasOpen);
}

// ---- The strip

void attendantDetailUI::fillStripItem(Node& item, const AttendantData& entry) {
    // The entry from the list serves only for its tid; what is drawn comes from a fresh lookup,
    // since the list can be older than the latest change.
    const AttendantData record = findAttendantRecord(entry.tid, list_, isOther_);
    const bool lacking = !isOther_ && !Game.attendantDB->isHaveAttendant(entry.tid);
    Node& head = item.at("panShow");
    head.setTag(entry.tid);
    decorator::initAttendantHead(head, record);
    setWidgetIsDark(head, lacking, true);
    // The tid is copied because the tap comes long after the reference to the entry has ended.
    onClick(head, [this, tid = entry.tid] { onStripItem(tid); });
    item.at("imgSelected").setVisible(entry.tid == data_.tid);
    // Cleared first because items are filled more than once; for another player it simply stays
    // hidden.
    item.at("imgRed").hide();
    if (!isOther_) Game.attendantDB->dealWithAttendantRed(item.find("imgRed"), record);

    item.at("panProgress").setVisible(lacking && record.own_chip_num > 0);
    ComponentRender::renderLoadingBar(item.at("panProgress"), double(record.own_chip_num),
                                      double(record.need_chip_num));
    Node& glow = item.at("panEffectChip");
    glow.setVisible(lacking && record.hasAllChips());
    // A refilled item may already hold the effect, so it is created once, on the first occasion
    // that it is needed.
    if (glow.isVisible() && glow.getChildren().empty())
        glow.add(Spine::create("uieffect/attendant7/skeleton", {.ani = "animation"})).fixParentCenterPos();
}

// Selects an owned attendant, or any from another player's list. For one not owned the selection
// stays: its chips are spent if they suffice to compose it, otherwise the ways to gain it are
// shown.
void attendantDetailUI::onStripItem(int tid) {
    if (tid == data_.tid) return;
    if (!isOther_ && !Game.attendantDB->isHaveAttendant(tid)) {
        if (Game.attendantDB->canCompose(tid))
            return Game.toolCom->reqToUseItemByTid(BaseAttendantConfig.get(tid).chip_id, 1);
        return Game.wardsCom->openRecruitUI(tid, RecruitMode::SHOW_GAIN_WAY);
    }
    // Forgotten before redrawing, or the difference between two attendants would be shown as a
    // gain: from one with 500 soldiers to one with 800 would give +300.
    lastPower_.reset();
    lastSoldiers_.reset();
    // Both must be set before redrawAll(), which looks the record up by data_.tid and draws the
    // figure from skin_. The open page is kept and turned to the new attendant, not opened anew.
    data_ = findAttendantRecord(tid, list_, isOther_);
    skin_ = data_.skin_id;
    redrawAll();
    playVoice();
}

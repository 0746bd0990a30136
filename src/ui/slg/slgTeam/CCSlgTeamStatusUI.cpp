/*
 * Shows the player's troops, the attacks on them and the garrisons as a grid of cards, and carries
 * out the cards' buttons. resetTeamList turns the game data into light entries holding a kind and
 * an id; drawCard looks the live data up again and passes it to the painter for that kind or troop
 * state. The shared flag m_bResetInfo tells painters whether to lay a card out in full or, on the
 * timer's tick, to touch mainly what moves, such as dots and countdowns. Button handlers ask for
 * confirmation where needed and send requests; notifications then rebuild the list.
 */
#include "ui/slg/slgTeam/CCSlgTeamStatusUI.h"

#include <cmath>

#include "Game.h"
#include "config/StringTable.h"
#include "config/SystemParamConfig.h"
#include "config/WorldMapConfig.h"
#include "data/AttrCom.h"
#include "data/GameCom.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/LoadingBar.h"
#include "engine/widget/ScrollView.h"
#include "engine/widget/Text.h"
#include "engine/widget/Widget.h"
#include "lib/TimeEx.h"
#include "types/GlobalEvent.h"
#include "types/SlgType.h"
#include "ui/common/ModalDialogParams.h"
#include "ui/common/Spine.h"
#include "ui/common/UIManager.h"
#include "ui/deploy/DeployCom.h"
#include "ui/mainhall/CCBuildingCom.h"
#include "ui/role/PlayerDB.h"
#include "ui/slg/SlgBaseCom.h"
#include "ui/slg/SlgMapCom.h"
#include "ui/team/CCTeamCom.h"
#include "util/common_util.h"
#include "util/view_util.h"

namespace {

using Kind = CCSlgTeamStatusUI::Entry::Kind;

// The attack id that stands for the player's own castle. Ids above 0 in the attack list are looked
// up as troop numbers.
constexpr int kCastleEntry = 0;
// The title dots step once more than this much time has passed, however many cards are drawn in
// between.
constexpr double kDotSeconds = 0.9;
constexpr double kPowerScale = 0.7;
constexpr double kMineIconScale = 0.35;
constexpr double kAttackerIconScale = 0.8;
constexpr double kButtonBase = 25;
constexpr double kEffectDrop = 6;
constexpr double kEffectWidth = 0.96;
constexpr double kPairGap = 5;
// Up to four cards the list ignores touch; the fifth makes it scrollable.
constexpr size_t kStillGrid = 4;
constexpr Color kConfirmRed = Color::rgb(0xd8473a);
constexpr std::string_view kPowerIcon = "uires/slg/icon_teamst_18.png";
constexpr std::string_view kSoldierIcon = "uires/slg/icon_teamst_5.png";
constexpr std::string_view kTimeIcon = "gameres/common/icon_60.png";
// Every button that setShowItemBtnList may show must be named here, because it hides exactly these
// first. One left out would stay visible on a card reused for another entry.
const std::vector<std::string> kButtons = {"btnBack", "btnCancle", "btnSpeed", "btnAddSoldier", "btnSetDef"};

std::string tip(std::string_view key) {
    return stringCfgCom.content(key);
}

std::string stateIcon(SLG_TEAM_STATE state) {
    // The state's number is part of the file name, so renumbering SLG_TEAM_STATE would change the
    // icons.
    return formatText("uires/slg/icon_teamst_%d.png", int(state));
}

// Null when no current attack has this id, as when it ended after the list was built; drawCard
// then leaves the card as it is. The pointer leads into the list being searched, so use it at once
// and don't store it.
const SlgBeAckEntry* attackOn(int id) {
    for (const SlgBeAckEntry& attack : Game.slgCom->getBeAckInfo()) {
        if (attack.id == id) return &attack;
    }
    return nullptr;
}

const SlgHelper* helperOf(int64_t playerId) {
    for (const SlgHelper& helper : Game.slgCom->getHelpMeInfos()) {
        if (helper.player_id == playerId) return &helper;
    }
    return nullptr;
}

bool defenceHasAttendant() {
    // The attendant info of the defence troop doubles as the test: null means nobody is set to
    // defend.
    return Game.slgCom->getMyDefTeamAttInfo() != nullptr;
}

SlgTeam defenceTroop() {
    return Game.slgCom->getTeamInfo(SlgBaseCom::getDefTeamId());
}

/// The troop that an entry's buttons act on: attacks on the castle and the garrison are met by the defence troop.
int troopOfEntry(const CCSlgTeamStatusUI::Entry& entry) {
    // An attack on the castle (id 0) gives the defence troop's id, while an attack on troop 2
    // stays 2.
    if (entry.id == kCastleEntry || entry.id == SlgHelpTeamId || entry.id == SlgNewPlayerBeAckTeam)
        return SlgBaseCom::getDefTeamId();
    return entry.id;
}

}  // namespace

CCSlgTeamStatusUI::CCSlgTeamStatusUI(BaseCom* ctrler) : UIer(ctrler) {
    loadLayout("ui/slg/slgteam/CCSlgTeamStatusUI");
    storeViewType(ViewType::pageScr);
    // The grid calls drawCard for a card and its entry. Cards are reused between entries, so a
    // painter can't count on a fresh layout.
    grid_.attach(at("listView"), {at("panItem"), 6},
                 {this, [this](Node& card, const Entry& entry, int) { drawCard(card, entry); }}, 2);
    listenCustomEvent(GlobalEvent::MK_TEAM_TARGET_CHANGE, [this] { resetTeamList(); });
    resetTeamList();
}

void CCSlgTeamStatusUI::onEnter() {
    UIer::onEnter();
    fixParentSize();
    scheduleUpdate();
}

void CCSlgTeamStatusUI::notify(Topic topic, const EventData& data) {
    UIer::notify(topic, data);
    // These messages can change which cards exist, so the list is built anew instead of being
    // refreshed in place.
    switch (topic.cmd) {
        case 31120:
        case 31264:
        case 31122:
        case 31123:
        case 31006: return resetTeamList();
        default: break;
    }
    if (topic.name == GlobalEvent::SLG_BE_ACK_STATE_CHANGE || topic.name == GlobalEvent::MK_TEAM_TARGET_CHANGE)
        resetTeamList();
}

void CCSlgTeamStatusUI::updateFunc(double dt) {
    UIer::updateFunc(dt);
    sinceTick_ += dt;
    if (sinceTick_ < kTickSeconds) return;
    // The remainder is dropped, not carried over: a long frame causes one refresh, never a burst
    // of them to catch up.
    sinceTick_ = 0;
    updateTeamItemList();
}

// ---- The list

void CCSlgTeamStatusUI::resetTeamList() {
    // The order of pushing is the order on screen: attacks, busy troops by number, the offer to
    // set a defence, the garrison sent to an ally, the helpers at home, and idle troops last.
    std::vector<Entry> list;
    for (const SlgBeAckEntry& attack : Game.slgCom->getBeAckInfo()) {
        // An attack on the ally's castle that the player garrisons has its own kind, since its
        // card shows that castle and not one of the player's troops.
        if (attack.id == SlgHelpTeamId) {
            list.push_back({.kind = Kind::LeagueBeAck, .id = attack.id});
            continue;
        }
        if (attack.id > 0) {
            const auto& troops = Game.slgCom->getTeamList();
            const auto troop = troops.find(attack.id);
            // An attack on a troop known to be idle gets no card, as the troop is no longer out
            // there to be hit. While the troop's data is not known yet, the attack stays listed.
            if (troop != troops.end() && troop->second.known && troop->second.state == SLG_TEAM_STATE::Idle) continue;
        }
        list.push_back({.kind = Kind::BeAck, .id = attack.id});
    }
    // Idle troops are gathered apart so that they can be appended after everything else.
    std::vector<Entry> idle;
    bool defenceShown = false;
    for (int id = 1; id <= SlgBaseCom::getMaxTeamNum(); ++id) {
        if (!Game.slgCom->checkTeamOpen(id)) continue;
        const SlgTeam troop = Game.slgCom->getTeamInfo(id);
        // Relies on the order of the enum: states below Idle get no card at all.
        if (troop.state < SLG_TEAM_STATE::Idle) continue;
        if (troop.state == SLG_TEAM_STATE::Idle) {
            idle.push_back({.kind = Kind::Idle, .id = id});
            continue;
        }
        if (troop.state == SLG_TEAM_STATE::Def) {
            // A defence troop without attendants is passed over with defenceShown still false, so
            // the card offering to set a defence takes its place below.
            if (!defenceHasAttendant()) continue;
            defenceShown = true;
        }
        // A returning troop is dropped in its last second: with nTime 2 it still has a card, with
        // nTime 1 it has none.
        if (troop.state == SLG_TEAM_STATE::Back && troop.nTime <= 1) continue;
        list.push_back({.kind = Kind::Troop, .id = id});
    }
    if (Game.slgCom->checkDefTeamOpen() && !defenceShown) list.push_back({.kind = Kind::SetDef});
    // pos is the tile of the garrisoned castle; 0 means the player is helping nobody.
    if (Game.slgCom->getMyHelpInfo().pos > 0) list.push_back({.kind = Kind::HelpOther});
    for (const SlgHelper& helper : Game.slgCom->getHelpMeInfos())
        list.push_back({.kind = Kind::HelpMe, .playerId = helper.player_id});
    list.insert(list.end(), idle.begin(), idle.end());
    // The troop waiting in a forming group team has no card.
    const auto forming = std::ranges::find_if(list, [](const Entry& entry) {
        return entry.kind == Kind::Troop && Game.slgCom->getTeamInfo(entry.id).state == SLG_TEAM_STATE::Team_Atk;
    });
    // Erasing end() is undefined, so the result is tested first.
    if (forming != list.end()) list.erase(forming);

    m_tTeamList = list;
    // Must be set before the grid gets its data, because the draws that follow need the full
    // layout.
    m_bResetInfo = true;
    grid_.setDataList(list);
    at<ScrollView>("listView").setTouchEnabled(list.size() > kStillGrid);
}

// The tick's path: same entries, same cards, only the moving parts redrawn. The flag goes back to
// true afterwards because true is its resting value; a card drawn outside a tick, for instance by
// scrolling, must be laid out in full.
void CCSlgTeamStatusUI::updateTeamItemList() {
    m_bResetInfo = false;
    grid_.refresh();
    m_bResetInfo = true;
}

void CCSlgTeamStatusUI::advanceDots() {
    const double now = TimeUtil.getCurTimeStamp();
    // Called for each card drawn, but the time check lets only the first call after the pause step
    // the dots, so the titles move together.
    if (now - dotsAt_ <= kDotSeconds) return;
    dotsAt_ = now;
    // Runs through one, two and three dots, then starts again at one.
    dots_ = dots_.size() >= 3 ? "." : dots_ + ".";
}

std::string CCSlgTeamStatusUI::withDots(std::string_view key) const {
    return tip(key) + dots_;
}

void CCSlgTeamStatusUI::drawCard(Node& card, const Entry& entry) {
    advanceDots();
    const bool full = m_bResetInfo;
    // A reused card may still show the set-defence panel or the attack effect of its last entry.
    // Only some painters turn them on, so they are cleared here for all.
    if (full) {
        card.at("panSetDef").setVisible(false);
        if (Node* effect = card.find("beAckEffect")) effect->setVisible(false);
    }
    auto& title = card.at<Text>("txtTitle");
    bool newbie = false;
    switch (entry.kind) {
        // Nothing on an idle card or a set-defence card moves, so a tick leaves both alone.
        case Kind::Idle:
            if (full) updateIdleTeamItem(card);
            break;
        case Kind::SetDef:
            if (full) updateSetDefTeamItem(card);
            break;
        case Kind::LeagueBeAck:
            if (const SlgBeAckEntry* attack = attackOn(entry.id)) updateLeagueBeAckTeamInfo(card, *attack);
            break;
        case Kind::BeAck:
            if (const SlgBeAckEntry* attack = attackOn(entry.id)) updataBeAckTeamInfo(card, *attack);
            break;
        case Kind::HelpOther:
            // The card needs the defence troop's name, power and soldiers, so it waits until that
            // troop's data has arrived.
            if (defenceTroop().known) updateLeagueHelpOther(card);
            break;
        case Kind::HelpMe:
            if (const SlgHelper* helper = helperOf(entry.playerId)) {
                // The full painter searches the map's castles for the helper, which is too much
                // for each tick; there only the title's dots move.
                if (full)
                    updateLeagueHelpMe(card, *helper);
                else
                    title.setString(withDots("slg_team_state_tips98"));
            }
            break;
        case Kind::Troop: {
            // The painter follows the troop's state at this moment, not the one it had when the
            // list was built.
            const SlgTeam troop = Game.slgCom->getTeamInfo(entry.id);
            newbie = troop.bIsNewPlayer;
            switch (troop.state) {
                case SLG_TEAM_STATE::Gatter: updateGatterTeamItem(card, troop); break;
                case SLG_TEAM_STATE::Atk: updateAtkTeamItem(card, troop); break;
                case SLG_TEAM_STATE::Back:
                case SLG_TEAM_STATE::BackHome: updateBackTeamItem(card, troop); break;
                case SLG_TEAM_STATE::Def: updateDefTeamItem(card, troop); break;
                case SLG_TEAM_STATE::FLDef: updateFairyLandDefItem(card, troop); break;
                case SLG_TEAM_STATE::Team_Atk:
                case SLG_TEAM_STATE::Team_Fight:
                case SLG_TEAM_STATE::Team_Back: updateMKTeamAtkItem(card, troop); break;
                default: break;
            }
            break;
        }
    }
    // The handlers hold the entry, so they are bound on each draw; otherwise a reused card would
    // act on the entry it showed before.
    bindButtons(card, entry);
    // For a troop flagged bIsNewPlayer the whole column is hidden, whatever buttons its painter
    // turned on.
    card.at("panBtnList").setVisible(!newbie);
}

// ---- Drawing parts

void CCSlgTeamStatusUI::showLayout(Node& card, bool single, bool bottom) {
    // Brings a card back to a blank state with either one figure or a facing pair. Painters call
    // it first and then turn on the info lines and buttons they need; called later, it would hide
    // them again.
    card.at("panFigure").setVisible(single);
    card.at("panHelpInfo").setVisible(!single);
    card.at("panBotton").setVisible(bottom);
    card.at("panEmpty").setVisible(false);
    for (int line = 1; line <= 3; ++line) card.at("panInfo" + std::to_string(line)).setVisible(false);
    setShowItemBtnList(card, {});
}

void CCSlgTeamStatusUI::updateBtoInfo(Node& card, int line, const std::string& text, const std::string& icon,
                                      std::optional<double> scale, std::optional<double> percent) {
    // line runs from 1 to 3 and picks the panel by name. With a percent the text sits on a
    // progress bar, without one it is plain text; the one not used is hidden, as the same line can
    // switch between both.
    Node& info = card.at("panInfo" + std::to_string(line));
    info.setVisible(true);
    auto& plain = info.at<Text>("txtInfo");
    Node& loading = info.at("panLoading");
    loading.setVisible(percent.has_value());
    plain.setVisible(!percent);
    if (percent) {
        info.at<LoadingBar>("loadingBar").setPercent(*percent);
        loading.at<Text>("txt").setString(text);
    } else {
        plain.setString(text);
    }
    // An empty icon keeps the texture already there. With an icon the scale is always set, falling
    // back to 1, because the same image may have been shrunk to 0.7 for the power icon before.
    if (!icon.empty()) {
        auto& image = info.at<ImageView>("imgIcon");
        image.loadTexture(icon);
        image.setScale(scale.value_or(1));
    }
}

void CCSlgTeamStatusUI::showCountdown(Node& card, int line, int seconds, double percent) {
    // Passing a percent is what selects the progress bar, here with the remaining time written on
    // it.
    updateBtoInfo(card, line, TimeEx::getChTime(seconds, true), std::string(kTimeIcon), {}, percent);
}

void CCSlgTeamStatusUI::showSoldiers(Node& card, int line, int64_t soldiers, int64_t most) {
    updateBtoInfo(card, line, stringCfgCom.contentfmt("slg_team_state_tips88", soldiers, most),
                  std::string(kSoldierIcon));
}

void CCSlgTeamStatusUI::showPower(Node& card, int line, int64_t power) {
    updateBtoInfo(card, line, common_util::unitConvert(Value(power)), std::string(kPowerIcon), kPowerScale);
}

void CCSlgTeamStatusUI::drawStrength(Node& card, const std::string& name, SLG_TEAM_STATE icon,
                                     const SlgTeamInfo& troop) {
    updateBtoInfo(card, 1, name, stateIcon(icon));
    showPower(card, 2, troop.power);
    showSoldiers(card, 3, troop.soldier_num, troop.max_soldier);
}

void CCSlgTeamStatusUI::setShowItemBtnList(Node& card, const std::vector<std::string>& buttons) {
    Node& column = card.at("panBtnList");
    for (const std::string& name : kButtons) column.at(name).setVisible(false);
    // Buttons are stacked in the order given: the first sits at y 25, the next at 25 plus
    // kButtonPitch. Hidden buttons leave no gap.
    double y = kButtonBase;
    for (const std::string& name : buttons) {
        Node& button = column.at(name);
        button.setVisible(true);
        button.setPositionY(y);
        y += kButtonPitch;
    }
}

void CCSlgTeamStatusUI::createBeAttackEffect(Node& card) {
    Node* effect = card.find("beAckEffect");
    // The effect is made once per card and found by its name afterwards. drawCard looks for the
    // same name to hide it, so the two must stay equal.
    if (!effect) {
        Spine& made = card.add(Spine::create(kCardEffect));
        made.setName("beAckEffect");
        // Under the card's texts and buttons.
        made.setLocalZOrder(1);
        made.setPosition(card.getContentWidth() / 2, card.getContentHeight() / 2 - kEffectDrop);
        made.setScaleX(kEffectWidth);
        effect = &made;
    }
    effect->setVisible(true);
}

void CCSlgTeamStatusUI::blindFigureLocationFunction(Node& figure, int tileKey, bool single) {
    auto& name = figure.at("labName");
    auto& level = figure.at("labLv");
    auto& locate = figure.at("btnLocation");
    // The tile is captured by value, so the handler doesn't depend on the data the card was drawn
    // from. A tile of 0 makes the button do nothing.
    onClick(locate, [this, tileKey] { onClickLocation(tileKey); });
    if (auto* icon = figure.find<Widget>("ImgIcon")) {
        icon->setTouchEnabled(true);
        onClick(*icon, [this, tileKey] { onClickLocation(tileKey); });
    }
    // Visibility is settled before the row is composed. In a pair the level is hidden and left out
    // of the centring; callers fill in the name and level before they come here.
    level.setVisible(single);
    if (single) {
        common_util::compose_and_center_widgets({&name, &level, &locate}, figure.at("panName"));
    } else {
        common_util::compose_and_center_widgets({&name, &locate}, figure.at("panName"), {.gap = kPairGap});
    }
}

// ---- Painters

void CCSlgTeamStatusUI::updateIdleTeamItem(Node& card) {
    showLayout(card, true, false);
    // showLayout has just shown the figure and hidden the empty panel; an idle card wants the
    // reverse, so these lines must follow it.
    card.at("panFigure").setVisible(false);
    card.at<Text>("txtTitle").setString(tip("slg_team_state_tips0"));
    card.at("panEmpty").setVisible(true);
    card.at<Text>("txtIdleTips").setString(tip("slg_team_idle_tips2"));
}

void CCSlgTeamStatusUI::updateSetDefTeamItem(Node& card) {
    showLayout(card, true, false);
    card.at<Text>("txtTitle").setString(tip("slg_team_state_tips97"));
    Node& figure = card.at("panFigure");
    Game.slgCom->updateWidgetByMyDongfuData(figure);
    blindFigureLocationFunction(figure, Game.slgCom->getSelfPos(), true);
    // This panel has its own button, apart from the column that showLayout cleared. drawCard hides
    // the panel again when the card is reused.
    Node& setDef = card.at("panSetDef");
    setDef.setVisible(true);
    setDef.at<Text>("txtSetDef").setString(tip("slg_team_set_def"));
    setDef.at("btnSetDef").setVisible(Game.slgCom->checkDefTeamOpen());
    onClick(setDef.at("btnSetDef"), [this] { onClickBtnSetDef(); });
}

void CCSlgTeamStatusUI::drawTroopFigure(Node& card, const SlgTeam& troop, SLG_TEAM_STATE icon) {
    showLayout(card, true, true);
    Node& figure = card.at("panFigure");
    if (troop.state == SLG_TEAM_STATE::Gatter && !troop.collect_state.empty()) {
        // The gathered mine under its own name, not its occupant's.
        UnitInfo mine = troop.collect_state.front().opp_info;
        // Only the local copy loses its owner; the troop's collect_state stays as it was.
        mine.player_id = 0;
        Game.slgCom->updateWidgetByUnitInfo(figure, mine);
    } else {
        Game.slgCom->updateWidgetByTeamInfo(figure, troop);
    }
    // A troop without a location gives 0, for which the location button does nothing.
    blindFigureLocationFunction(figure, troop.getTeamLocationPos().value_or(0), true);
    updateBtoInfo(card, 1, troop.name, stateIcon(icon));
}

void CCSlgTeamStatusUI::updateAtkTeamItem(Node& card, const SlgTeam& troop) {
    card.at<Text>("txtTitle").setString(withDots("slg_team_state_tips2"));
    // The figure, power and buttons stay put during a march, so they are drawn on a full pass
    // only. The title's dots and the countdown are renewed on every pass.
    if (m_bResetInfo) {
        drawTroopFigure(card, troop, SLG_TEAM_STATE::Atk);
        showPower(card, 2, troop.power);
        setShowItemBtnList(card, {"btnBack", "btnSpeed"});
    }
    showCountdown(card, 3, troop.nTime, troop.fPassPerCent);
}

void CCSlgTeamStatusUI::updateBackTeamItem(Node& card, const SlgTeam& troop) {
    card.at<Text>("txtTitle").setString(withDots("slg_team_state_tips4"));
    if (m_bResetInfo) {
        drawTroopFigure(card, troop, SLG_TEAM_STATE::Back);
        showPower(card, 2, troop.power);
        // A troop already home has nothing left to speed up.
        if (troop.state == SLG_TEAM_STATE::Back) setShowItemBtnList(card, {"btnSpeed"});
    }
    showCountdown(card, 3, troop.nTime, troop.fPassPerCent);
}

void CCSlgTeamStatusUI::updateGatterTeamItem(Node& card, const SlgTeam& troop) {
    card.at<Text>("txtTitle").setString(withDots("slg_team_state_tips3"));
    const CollectState* gathering = troop.collect_state.empty() ? nullptr : &troop.collect_state.front();
    // Stays null when the troop has no gathering record or the table has no row for the mine; the
    // lines below allow for both.
    const WorldMineRow* mine = gathering ? WorldMineConfig.find(gathering->opp_info.id) : nullptr;
    if (m_bResetInfo) {
        drawTroopFigure(card, troop, SLG_TEAM_STATE::Gatter);
        setShowItemBtnList(card, {"btnBack"});
    }
    const std::string now = common_util::unitConvert(Value(troop.nCurCollectRes), true);
    // A precious mine shows just the amount gathered so far; other mines, and an unknown one, show
    // gathered/total.
    const bool precious = mine && mine->mine_type == SLG_MINE_TYPE::Precious;
    const std::string amount =
        precious ? now : formatText("%s/%s", now, common_util::unitConvert(Value(troop.nTotalCollectRes), true));
    // Redrawn on ticks too, since the amount grows while the troop gathers. Without a mine row the
    // icon is empty and the old picture stays.
    updateBtoInfo(card, 2, amount, mine ? Game.attrCom->getIcon(mine->base_speed) : "", kMineIconScale);
    showCountdown(card, 3, troop.nTime, troop.fPassPerCent);
}

void CCSlgTeamStatusUI::updateDefTeamItem(Node& card, const SlgTeam& troop) {
    // Laid out in full on every pass, ticks included, so changes in soldiers show without waiting
    // for the list to be rebuilt.
    showLayout(card, true, true);
    card.at<Text>("txtTitle").setString(withDots("slg_team_state_tips1"));
    Node& figure = card.at("panFigure");
    Game.slgCom->updateWidgetByMyDongfuData(figure);
    blindFigureLocationFunction(figure, Game.slgCom->getSelfPos(), true);
    drawStrength(card, troop.name, SLG_TEAM_STATE::Def, troop);
    setShowItemBtnList(card, {"btnAddSoldier"});
}

void CCSlgTeamStatusUI::updateFairyLandDefItem(Node& card, const SlgTeam& troop) {
    card.at<Text>("txtTitle").setString(withDots("slg_team_state_tips1"));
    // A troop stationed here has no countdown, so a tick is done once the title's dots have moved.
    if (!m_bResetInfo) return;
    showLayout(card, true, true);
    Node& figure = card.at("panFigure");
    std::optional<UnitInfo> land;
    // The gathering record comes first and the march record second. With neither, the figure is
    // left as it is and gets no new location handler.
    if (!troop.collect_state.empty())
        land = troop.collect_state.front().opp_info;
    else if (!troop.line_state.empty())
        land = troop.line_state.front().opp_info;
    if (land) {
        Game.slgCom->updateWidgetByUnitInfo(figure, *land);
        blindFigureLocationFunction(figure, land->pos, true);
    }
    drawStrength(card, troop.name, SLG_TEAM_STATE::Def, troop);
    setShowItemBtnList(card, {"btnBack"});
}

void CCSlgTeamStatusUI::updateMKTeamAtkItem(Node& card, const SlgTeam& troop) {
    // The text key ends in the state's number, so each group state needs a matching entry in the
    // string table.
    card.at<Text>("txtTitle").setString(tip("slg_team_desc_" + std::to_string(int(troop.state))) + dots_);
    if (!m_bResetInfo) {
        // Only a group that is marching has a line_state, and without one there is no time to
        // count down.
        if (!troop.line_state.empty()) showCountdown(card, 3, troop.nTime, troop.fPassPerCent);
        return;
    }
    showLayout(card, true, true);
    Node& figure = card.at("panFigure");
    int tile = 0;
    if (!troop.line_state.empty()) {
        Game.slgCom->updateWidgetByTeamInfo(figure, troop);
        tile = troop.line_state.front().opp_info.pos;
    } else {
        // With no march record yet, the target is put together from the group's own data. Without
        // a group the tile is 0, and without a target_id the unit stays a bare position, not a
        // monster.
        const MyTeamInfo* group = Game.teamCom->getMyTeamInfo(E_TEAM_TYPE::SLG_TEAM);
        UnitInfo target{.pos = group ? group->target_pos : 0};
        if (group && group->target_id != 0) {
            target.opp_type = SLG_UNIT_TYPE::Monster;
            target.id = group->target_id;
        }
        Game.slgCom->updateWidgetByUnitInfo(figure, target);
        tile = target.pos;
    }
    blindFigureLocationFunction(figure, tile, true);
    const bool back = troop.state == SLG_TEAM_STATE::Team_Back;
    drawStrength(card, troop.name, back ? SLG_TEAM_STATE::Back : SLG_TEAM_STATE::Atk, troop);
    // Only the leader may speed up the group's march, so other members see no button.
    if (Game.teamCom->isTeamLeader()) setShowItemBtnList(card, {"btnSpeed"});
}

void CCSlgTeamStatusUI::updataBeAckTeamInfo(Node& card, const SlgBeAckEntry& attack) {
    const bool onCastle = attack.id == kCastleEntry || attack.id == SlgNewPlayerBeAckTeam;
    // An attack on the castle is met by the defence troop; an attack on a troop elsewhere is met
    // by that troop itself.
    const SlgTeam attacked = onCastle ? defenceTroop() : Game.slgCom->getTeamInfo(attack.id);
    if (m_bResetInfo) {
        showLayout(card, false, true);
        card.at<Text>("txtTitle").setString(tip("slg_team_state_tips96"));
        createBeAttackEffect(card);
        Node& attacker = card.at("panHelpInfo/panFigure1");
        Game.slgCom->updateWidgetByUnitInfo(attacker, attack.unit_info);
        if (Node* icon = attacker.find("ImgIcon")) icon->setScale(kAttackerIconScale);
        blindFigureLocationFunction(attacker, attack.unit_info.pos, false);
        Node& names = attacker.at("panAckTeamName");
        // A single attacker is shown by name. With two or more, a second panel replaces that name
        // with the attacker's name in a group text and a count that can be tapped.
        const bool many = attack.num > 1;
        names.setVisible(many);
        attacker.at("panName/labName").setVisible(!many);
        if (many) {
            auto& name = names.at<Text>("labName");
            name.setString(stringCfgCom.contentfmt("slg_team_state_tips12", attack.unit_info.name));
            name.setTextColor(Game.playerDB->getDHNameColor(attack.unit_info.dh));
            auto& count = names.at<Text>("labCount");
            count.setString(stringCfgCom.contentfmt("slg_team_state_tips13", attack.num));
            // The handler keeps ids, not references, since the attack list may have changed by the
            // time of the tap. The target is looked up then, and an empty unit is passed if the
            // troop no longer has one.
            onClick(count, [id = attack.id, attackedId = attacked.id] {
                UnitInfo target;
                if (id == kCastleEntry || id == SlgNewPlayerBeAckTeam) {
                    target = Game.slgCom->getMyCastleUnitInfo();
                } else {
                    target = Game.slgCom->getTeamInfo(attackedId).getTeamUnitInfo().value_or(UnitInfo{});
                }
                // The newcomer attack counts as one on the castle, so it is opened under id 0;
                // other ids go through unchanged.
                Game.slgCom->openEnemyComeUi(id == SlgNewPlayerBeAckTeam ? kCastleEntry : id, target);
            });
        }
        Node& mine = card.at("panHelpInfo/panFigure2");
        if (onCastle && !defenceHasAttendant()) {
            Game.slgCom->updateWidgetByMyDongfuData(mine);
            blindFigureLocationFunction(mine, Game.slgCom->getSelfPos(), false);
            updateBtoInfo(card, 2, tip("slg_team_state_tips14"), stateIcon(SLG_TEAM_STATE::Def));
            if (Game.slgCom->checkDefTeamOpen()) setShowItemBtnList(card, {"btnSetDef"});
        } else {
            if (onCastle) {
                Game.slgCom->updateWidgetByMyDongfuData(mine);
                blindFigureLocationFunction(mine, Game.slgCom->getSelfPos(), false);
            } else {
                Game.slgCom->updateWidgetByTeamInfo(mine, attacked);
                blindFigureLocationFunction(mine, attacked.getTeamLocationPos().value_or(0), false);
            }
            updateBtoInfo(card, 1, attacked.name, stateIcon(SLG_TEAM_STATE::Def));
            showSoldiers(card, 2, attacked.soldier_num, attacked.max_soldier);
            // The buttons depend on what the attacked troop is doing: a defending one can be
            // replaced or refilled, a gathering one recalled. In other states it gets none.
            if (attacked.state == SLG_TEAM_STATE::Def)
                setShowItemBtnList(card, {"btnCancle", "btnAddSoldier"});
            else if (attacked.state == SLG_TEAM_STATE::Gatter)
                setShowItemBtnList(card, {"btnBack"});
        }
    } else if (defenceHasAttendant() && !(onCastle && !defenceHasAttendant())) {
        showSoldiers(card, 2, attacked.soldier_num, attacked.max_soldier);
    }
    showCountdown(card, 3, attack.nTime, attack.fPassPerCent);
}

UnitInfo CCSlgTeamStatusUI::garrisonedCastle() const {
    const SlgHelpInfo& help = Game.slgCom->getMyHelpInfo();
    // The tile and owner come from the help info and are always filled in. The rest needs the
    // map's record of that tile; without it the castle keeps its default name and level.
    UnitInfo castle{.opp_type = SLG_UNIT_TYPE::Castle, .pos = help.pos, .player_id = help.player_id};
    if (const WorldCastleRecord* record = Game.slgMapCom->getWorldCastleData(help.pos)) {
        // For a castle the unit's id field carries its level.
        castle.id = record->lv;
        castle.name = record->name;
        castle.dh = record->dh;
        castle.totle_prosperity = record->totle_prosperity;
        castle.reduce_prosperity = record->reduce_prosperity;
    }
    return castle;
}

void CCSlgTeamStatusUI::updateLeagueBeAckTeamInfo(Node& card, const SlgBeAckEntry& attack) {
    if (m_bResetInfo) {
        showLayout(card, false, true);
        card.at<Text>("txtTitle").setString(tip("slg_team_state_tips96"));
        createBeAttackEffect(card);
        Node& attacker = card.at("panHelpInfo/panFigure1");
        Game.slgCom->updateWidgetByUnitInfo(attacker, attack.unit_info);
        // An attack by several teams may have swapped these two names on this card before, so both
        // are set back explicitly.
        attacker.at("panAckTeamName").setVisible(false);
        attacker.at("panName/labName").setVisible(true);
        blindFigureLocationFunction(attacker, attack.unit_info.pos, false);
        Node& castle = card.at("panHelpInfo/panFigure2");
        const UnitInfo garrisoned = garrisonedCastle();
        Game.slgCom->updateWidgetByUnitInfo(castle, garrisoned);
        blindFigureLocationFunction(castle, garrisoned.pos, false);
        // The castle is an ally's, but the troop standing in it is the player's own defence troop.
        const SlgTeam defence = defenceTroop();
        updateBtoInfo(card, 1, defence.name, stateIcon(SLG_TEAM_STATE::Def));
        showPower(card, 2, defence.power);
        setShowItemBtnList(card, {"btnCancle", "btnAddSoldier"});
    }
    showCountdown(card, 3, attack.nTime, attack.fPassPerCent);
}

void CCSlgTeamStatusUI::updateLeagueHelpOther(Node& card) {
    card.at<Text>("txtTitle").setString(withDots("slg_team_state_tips99"));
    const SlgTeam defence = defenceTroop();
    if (m_bResetInfo) {
        showLayout(card, true, true);
        Node& figure = card.at("panFigure");
        const UnitInfo garrisoned = garrisonedCastle();
        Game.slgCom->updateWidgetByUnitInfo(figure, garrisoned);
        blindFigureLocationFunction(figure, garrisoned.pos, true);
        updateBtoInfo(card, 1, defence.name, stateIcon(SLG_TEAM_STATE::Def));
        showPower(card, 2, defence.power);
        setShowItemBtnList(card, {"btnCancle"});
    }
    // Outside the full pass on purpose: the garrison's soldiers can fall while the card is shown.
    showSoldiers(card, 3, defence.soldier_num, defence.max_soldier);
}

void CCSlgTeamStatusUI::updateLeagueHelpMe(Node& card, const SlgHelper& helper) {
    showLayout(card, false, true);
    card.at<Text>("txtTitle").setString(withDots("slg_team_state_tips98"));
    Node& castle = card.at("panHelpInfo/panFigure1");
    castle.at("panAckTeamName").setVisible(false);
    castle.at("panName/labName").setVisible(true);
    Game.slgCom->updateWidgetByMyDongfuData(castle);
    blindFigureLocationFunction(castle, Game.slgCom->getSelfPos(), false);
    Node& member = card.at("panHelpInfo/panFigure2");
    const WorldCastleRecord* record = nullptr;
    // The helper's record has no tile, so the castles held by the map are searched by player. None
    // may be found; the card then still has the helper's name, but no known tile or level.
    for (const auto& [grid, castles] : Game.slgMapCom->getAllWorldCastleData()) {
        for (const auto& [key, each] : castles) {
            if (each.player_id == helper.player_id) record = &each;
        }
    }
    UnitInfo memberCastle{
        .opp_type = SLG_UNIT_TYPE::Castle, .name = helper.name, .dh = helper.dh, .player_id = helper.player_id};
    if (record) {
        memberCastle.pos = record->pos;
        memberCastle.id = record->lv;
    }
    Game.slgCom->updateWidgetByUnitInfo(member, memberCastle);
    blindFigureLocationFunction(member, memberCastle.pos, false);
    // A helper's troop without a name goes by the player's name instead.
    drawStrength(card, helper.queue.name.empty() ? helper.name : helper.queue.name, SLG_TEAM_STATE::Def, helper.queue);
    setShowItemBtnList(card, {"btnCancle"});
}

// ---- Actions

void CCSlgTeamStatusUI::bindButtons(Node& card, const Entry& entry) {
    // All the buttons are bound, shown or not; which ones can be tapped is decided by
    // setShowItemBtnList. Each handler holds its own copy of the entry, as the list may be rebuilt
    // while the card is on screen.
    Node& column = card.at("panBtnList");
    onClick(column.at("btnBack"), [this, entry] {
        // On an attack card only an attacked troop is recalled, never the castle.
        if (entry.kind == Kind::BeAck && entry.id <= 0) return;
        onClickBack(entry.kind == Kind::BeAck ? entry.id : entry.id);
    });
    onClick(column.at("btnCancle"), [this, entry] { onClickCancle(entry); });
    onClick(column.at("btnSpeed"), [this, entry] { onClickSpeed(entry); });
    onClick(column.at("btnAddSoldier"), [this, entry] { onClickAddSoldier(entry); });
    onClick(column.at("btnSetDef"), [this] { onClickBtnSetDef(); });
}

void CCSlgTeamStatusUI::onClickSpeed(const Entry& entry) {
    const SlgTeam troop = Game.slgCom->getTeamInfo(entry.id);
    // No line_state means the troop isn't marching, so there is nothing to speed up.
    if (troop.line_state.empty()) return;
    const bool group = troop.state == SLG_TEAM_STATE::Team_Fight || troop.state == SLG_TEAM_STATE::Team_Back;
    const bool toCave = troop.line_state.front().opp_info.opp_type == SLG_UNIT_TYPE::Cave;
    // The server charges by the same rule, from the same countdown.
    const std::optional<int64_t> price = slgSpeedUpPrice(troop.nTime, group, toCave);
    // No price means this march can't be sped up; the player gets a tip and no dialog.
    if (!price) return Game.tipMsg(tip("slg_cave_speed_tips"));
    // The suffix keeps the kinds of question apart: linespeed1 for a single troop, linespeed3 for
    // a group, linespeed2 for a cave. The cave is tested last and wins, so a group on its way to a
    // cave uses linespeed2.
    std::string suffix = group ? "linespeed3" : "linespeed1";
    ModalDialogParams dialog;
    if (toCave) {
        suffix = "linespeed2";
        dialog.str2 = tip("slg_cave_speed_confirm");
        dialog.confirmColor = kConfirmRed;
    }
    // Remembered because the march goes on while the dialog is open. A troop that was attacking
    // when asked and is returning when confirmed gets the slg_team_tips1 message, and no speed-up
    // is requested.
    const SLG_TEAM_STATE was = troop.state;
    const int id = entry.id;
    dialog.content = stringCfgCom.contentfmt("slg_team_state_tips9", *price);
    dialog.callback1 = {this, [] {}};
    dialog.callback2 = {this, [id, was] {
                            const SLG_TEAM_STATE now = Game.slgCom->getTeamInfo(id).state;
                            if (now != was) {
                                if (was == SLG_TEAM_STATE::Atk) return Game.tipMsg(tip("slg_team_tips1"));
                                if (was == SLG_TEAM_STATE::Back) return Game.tipMsg(tip("slg_team_tips2"));
                            }
                            Game.slgCom->reqWarSpeedUp(id);
                        }};
    Game.slgCom->tryShowModalDialog(dialog, Value(suffix));
}

void CCSlgTeamStatusUI::askOncePerDay(std::string_view key, const Value& suffix, Task confirmed) {
    // The suffix tells this question from the others that go through tryShowModalDialog; confirmed
    // runs only from the second button, and the first does nothing.
    Game.slgCom->tryShowModalDialog({.content = tip(key), .callback1 = {this, [] {}}, .callback2 = confirmed}, suffix);
}

void CCSlgTeamStatusUI::onClickBack(int troopId) {
    const SlgTeam troop = Game.slgCom->getTeamInfo(troopId);
    // Builds the action for a confirmed recall. It reads the state again, because the troop may
    // have moved on while the dialog was open, and then shows the refusal instead of sending. The
    // refusal is copied into a string so that the closure owns its text.
    const auto recallIf = [troopId](SLG_TEAM_STATE expected, std::string_view refusal) {
        return [troopId, expected, refusal = std::string(refusal)] {
            if (Game.slgCom->getTeamInfo(troopId).state != expected) return Game.tipMsg(tip(refusal));
            Game.slgCom->reqWarBackNow(troopId);
        };
    };
    // Only gathering, stationed and attacking troops can be recalled; for any other state the
    // button does nothing.
    switch (troop.state) {
        case SLG_TEAM_STATE::Gatter:
            return askOncePerDay("slg_team_state_tips11", Value(3),
                                 {this, recallIf(SLG_TEAM_STATE::Gatter, "slg_team_tips2")});
        case SLG_TEAM_STATE::FLDef:
            return askOncePerDay("slg_team_state_tips15", Value("backfldef"),
                                 {this, recallIf(SLG_TEAM_STATE::FLDef, "slg_team_tips2")});
        case SLG_TEAM_STATE::Atk:
            // Recalling an attack has a price, so this goes straight to the plain dialog and names
            // it, without passing through askOncePerDay.
            Game.tinyCom->showModalDialog(
                {.content = stringCfgCom.contentfmt("slg_team_state_tips10", recallPrice()),
                 .callback1 = {this, [] {}},
                 .callback2 = {this, recallIf(SLG_TEAM_STATE::Atk, "slg_team_tips1")}});
            return;
        default: return;
    }
}

void CCSlgTeamStatusUI::onClickCancle(const Entry& entry) {
    // One button has three meanings. On the cards about an ally's castle it brings the player's
    // garrison home, on a helper's card it sends that helper away, and on the rest it opens the
    // defence picker.
    if (entry.kind == Kind::HelpOther || entry.kind == Kind::LeagueBeAck) {
        // Read before the dialog opens, so the request names the ally the question was about even
        // if the help info changes meanwhile.
        const int64_t owner = Game.slgCom->getMyHelpInfo().player_id;
        return askOncePerDay("slg_team_cancle_help", Value("helpOther"),
                             {this, [owner] { Game.slgCom->reqHelpLeagueBack(owner); }});
    }
    if (entry.kind == Kind::HelpMe) {
        const int64_t member = entry.playerId;
        return askOncePerDay("slg_team_cancle_helpMe", Value("helpMe"),
                             {this, [member] { Game.slgCom->reqKickHelpLeague(member); }});
    }
    onClickBtnSetDef();
}

void CCSlgTeamStatusUI::onClickAddSoldier(const Entry& entry) {
    const int troopId = troopOfEntry(entry);
    const SlgTeam troop = Game.slgCom->getTeamInfo(troopId);
    // Checked before the reserve: a troop at 500 of 500 is reported full even when no soldiers are
    // left at home.
    if (troop.soldier_num >= troop.max_soldier) return Game.tipMsg(tip("slg_team_soldier_full"));
    // With nobody at home to send, the player is offered the training panel and no request goes
    // out.
    if (Game.ccBuildingCom->getSoldierNum() <= 0) {
        return Game.tinyCom->showModalDialog({.content = tip("slg_team_no_soldier"),
                                              .callback1 = {this, [] {}},
                                              .callback2 = {this, [] { Game.ccBuildingCom->openMakeSoldierPanel(); }}});
    }
    Game.deployCom->reqSLGAddSoldiers(troopId);
}

void CCSlgTeamStatusUI::onClickBtnSetDef() {
    // The callback answers true for whatever troop is picked, which tells the picker to close.
    Game.slgCom->openSlgTeamSelectView(SLG_TEAM_DEPLOY_TYPE::Def, Callback<bool(int)>{this, [](int) { return true; }});
}

void CCSlgTeamStatusUI::onClickLocation(int tileKey) {
    // Painters pass 0 when they know no tile, so such a tap neither moves the map nor closes a
    // view.
    if (tileKey == 0) return;
    // The views are closed by the callback handed to the jump, not before it.
    Game.slgMapCom->jumpToSlgMapPosByKey(tileKey, {this, [] { Game.uiManager->closeAllView(); }});
}

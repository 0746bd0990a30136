/*
 * Shows the dungeon's current floor with its monster, awards and sweeps, and plays the walk upward
 * when the store moves past the floor on screen. m_last_dup_id is the floor shown; when the
 * store's current floor is higher, on a server notice or on entering the view, checkAction starts
 * the advance. Two chains then run side by side: animation callbacks lead from the death effect
 * through the teleport to the scroll, while a timed one fades the monster, walks the player off
 * and brings m_last_dup_id up to date. The end of the scroll fills the view again and allows the
 * next advance.
 */
#include "ui/monsterIIDup/MonsterIIDupUI.h"

#include "Game.h"
#include "config/MkMonsterDupConfig.h"
#include "config/StringTable.h"
#include "engine/action/Actions.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "types/GlobalEvent.h"
#include "types/ShopType.h"
#include "ui/attendant/AttendantCom.h"
#include "ui/common/Actor.h"
#include "ui/common/ComContentUI.h"
#include "ui/common/Spine.h"
#include "ui/common/decorator.h"
#include "ui/deploy/DeployCom.h"
#include "ui/deploy/deployParams.h"
#include "ui/dungeon/DungeonCom.h"
#include "ui/monsterIIDup/MonsterIIDupCom.h"
#include "ui/monsterIIDup/MonsterIIDupDB.h"
#include "ui/monsterIIDup/MonsterIIDupWipeOutUI.h"
#include "ui/role/PlayerDB.h"
#include "ui/shop/ShopCom.h"
#include "ui/talisman/TalismanCom.h"
#include "ui/tool/ToolCom.h"
#include "ui/tool/ToolDB.h"
#include "util/view_util.h"

namespace {

constexpr double kMonsterScale = 0.4;
constexpr double kRoleScale = 1.2;
/// The strategy kind of the monster dungeon's clears.
constexpr int kStrategyKind = 6;
/// The player's figure: the moving one seen from behind, the standing one from the front.
constexpr int kMovingSubFile = 5, kFrontSubFile = 1;
// The background starts moving at 1.0 s, stops at 1.7 s and is put back at 1.8 s, counted from the
// start of the scroll.
constexpr double kScrollWait = 1.0, kScrollTime = 0.7, kSnapBack = 0.1;
// The player is lowered at 1.3 s, while the background is moving, and has risen again by 2.1 s,
// 0.3 s after the background is back.
constexpr double kRoleWait = 1.3, kRoleRise = 0.8, kRoleDrop = 200;
/// How far the player walks up to the figure area's centre.
constexpr double kWalkRise = 60;

std::string effectFile(std::string_view name) {
    return formatText("uieffect/%s/skeleton", name);
}

// The effect becomes a child of the panel, so a caller that never touches it again may drop the
// returned handle, as the two background effects do.
Ref<Actor> sceneEffect(Node& panel, std::string_view name, bool shown) {
    Actor& effect = panel.emplace<Actor>(effectFile(name), ActorParams{.ani = "animation"});
    effect.fixParentCenterPos();
    effect.setVisible(shown);
    return Ref<Actor>(&effect);
}

}  // namespace

MonsterIIDupUI::MonsterIIDupUI(BaseCom* ctrler) : UIer(ctrler) {
    loadLayout("ui/monsterIIDup/monsterIIDupUI");
    at("itemAward").setVisible(false);
    // Must be set before init, which picks the floor's name and the buttons by it. Starting level
    // with the store also means that opening the view plays no advance.
    m_last_dup_id = Game.monsterIIDupDB->getCurDupId();
    initFigures();
    initButtons();
    for (const std::string_view event : {GlobalEvent::ON_TOOL_UPDATE, GlobalEvent::EQUIP_UPDATE})
        listenCustomEvent(event, [this] { updateBagRed(); });
    init();
}

// Creates both player figures at the same spot, with only one visible at a time, and the effects
// of the advance, hidden until their step comes.
void MonsterIIDupUI::initFigures() {
    Node& role = at("panRole");
    const std::string figure = Game.playerDB->getGender() == 1 ? "120" : "110";
    Spine& moving =
        role.add(Spine::create(figure, {.ani = "idle", .scale = kRoleScale, .sub_file_idx = kMovingSubFile}), 10);
    Spine& front =
        role.add(Spine::create(figure, {.ani = "idle", .scale = kRoleScale, .sub_file_idx = kFrontSubFile}), 10);
    for (Spine* spine : {&moving, &front}) spine->fixParentBotPos();
    front.setVisible(false);
    m_my_role = moving;
    m_my_role_front = front;
    sceneEffect(at("panSceneEff1"), "yaota_changjing", true);
    sceneEffect(at("panSceneEff2"), "yaota_changjing", true);
    tele1_ = sceneEffect(at("panTele1"), "yaota_chuansong", false);
    tele2_ = sceneEffect(at("panTele2"), "yaota_chuansong", false);
    light_ = sceneEffect(at("panLight"), "yaota_renguang", false);
    Actor& death = at("panDeath").emplace<Actor>("battle/modeleff/die/skeleton", ActorParams{.ani = "animation"});
    death.fixParentCenterPos();
    death_ = death;
    at("panDeath").setVisible(false);
    at("imgShade").setVisible(false);
}

void MonsterIIDupUI::initButtons() {
    // The row is looked up at the click, not when the button is set up, so the same handler serves
    // whichever floor the view has advanced to.
    const auto fight = [this] {
        const MkMonsterDupRow* row = MkMonsterDupConfig.find(m_last_dup_id);
        if (!row) return;
        auto params = std::make_shared<deployParams>();
        params->battle_type = E_BATTLE_TYPE::MONSTER_II_DUP;
        params->dup_id = row->dup_id;
        params->monster_dup_id = m_last_dup_id;
        Game.deployCom->openBattleFightDelayDeploy(params);
    };
    const auto sweep = [] {
        // With no sweeps left, the button offers to buy one instead; otherwise the highest passed
        // floor is swept, not the one on screen.
        if (Game.monsterIIDupDB->getSweepTimes() <= 0) return Game.monsterIIDupCom->buyTimes();
        Game.monsterIIDupCom->openMonsterIIDupWipeOutUI(
            {.wipe_type = 1, .dup_id = Game.monsterIIDupDB->getPassDupID()});
    };
    onClick("panBtn1/btnFight", fight);
    onClick("panBtn2/btnFight", fight);
    onClick("panBtn2/btnSweep", sweep);
    onClick("panBtn3/btnSweep", sweep);
    onClick("btnAdd", [] { Game.monsterIIDupCom->buyTimes(); });
    onClick("btnAttendant", [] { Game.attendantCom->openAttendantDetailOnMain(); });
    onClick("btnTalisman", [] { Game.talismanCom->openTalismanDetailUI(); });
    onClick("btnBag", [] { Game.toolCom->openToolUI(); });
    onClick("btnStrategy", [this] {
        if (const MkMonsterDupRow* row = MkMonsterDupConfig.find(m_last_dup_id))
            Game.dungeonCom->openStrategyView(kStrategyKind, row->dup_id);
    });
    onClick("btnRule", [] { common_util::openComContentUI({stringCfgCom.content("monster_II_dup_tips")}); });
    onClick("btnShop", [] { Game.shopCom->openShopUI(E_SHOP_TYPE::TALISMAN); });
    onClick("btnClose", [this] { destroy(); });
    onClick("btnPause", [this] { destroy(); });
}

// Fills the view for one floor and may be called again at will, as the old monster is removed
// first. The monster comes from the store's current floor but the name and buttons from
// m_last_dup_id, so the two must agree before a call.
void MonsterIIDupUI::init() {
    const MonsterIIDupDB& store = *Game.monsterIIDupDB;
    const MonsterIIDupOpponent opponent = store.getCurMonsterData();
    Node& figurePanel = at("panFigure");
    figurePanel.removeAllChildren();
    // 0 means that the tables gave no monster for this floor, and the panel stays empty.
    if (opponent.spine_ani != 0) {
        Actor& monster = figurePanel.emplace<Actor>(formatText("battle/model/%s/skeleton", opponent.spine_ani),
                                                    ActorParams{.ani = "idle", .scale = kMonsterScale});
        monster.fixParentBotPos();
        monster_ = monster;
    }
    initAwardsAndSweeps();
    const MkMonsterDupRow* shown = MkMonsterDupConfig.find(m_last_dup_id);
    at<Text>("labFloorName").setString(shown ? std::string_view(shown->name) : "");
    at<Text>("labMonsterName").setString(opponent.name);
    const int last = store.getMaxDupId();
    // With 50 floors, floor 1 shows panBtn1, floors 2 to 49 show panBtn2 and floor 50 shows
    // panBtn3.
    at("panBtn1").setVisible(m_last_dup_id == 1);
    at("panBtn2").setVisible(m_last_dup_id > 1 && m_last_dup_id < last);
    at("panBtn3").setVisible(m_last_dup_id == last);
    updateBagRed();
}

// Kept apart from init so that a notice can refresh these at once without replacing the monster
// that is about to play its death.
void MonsterIIDupUI::initAwardsAndSweeps() {
    const MonsterIIDupDB& store = *Game.monsterIIDupDB;
    const MkMonsterDupRow* current = MkMonsterDupConfig.find(store.getCurDupId());
    decorator::fillCells(at("lvAward"), at("itemAward"), current ? current->first_thru : AttrList{});
    at("lvAward").refreshLayout();
    at<Text>("labSweep").setString(formatText("%s/3", store.getSweepTimes()));
}

void MonsterIIDupUI::updateBagRed() {
    at("btnBag").at("red").setVisible(Game.toolDB->getToolRedNum() > 0);
}

void MonsterIIDupUI::notify(Topic topic, const EventData& data) {
    UIer::notify(topic, data);
    if (topic != Topic(cmd::MonsterDupData.id)) return;
    // The awards and the count follow the store; the floor's name and monster wait for the advance.
    initAwardsAndSweeps();
    // Passing the last floor leaves the current floor where it was, so no walk follows it.
    if (Game.monsterIIDupDB->getCurDupId() > m_last_dup_id) checkAction();
}

void MonsterIIDupUI::onEnter() {
    UIer::onEnter();
    // Catches a floor that was passed while the view was off the stage.
    if (Game.monsterIIDupDB->getCurDupId() > m_last_dup_id) checkAction();
}

void MonsterIIDupUI::destroy(Task closed) {
    // Sent before the base class closes the view, so listeners run while it still exists.
    Game.dispatchCustomEvent(GlobalEvent::ON_MONSTER_II_DUP_VIEW_CLOSE);
    UIer::destroy(closed);
}

// ---- The advance to the next floor

void MonsterIIDupUI::checkAction() {
    // One passed floor may arrive twice, by the push and by the return from the battle: one walk is enough.
    if (advancing_) return;
    // Stays set until the scroll's last step clears it.
    advancing_ = true;
    at("panDetail").setVisible(false);
    tele1_->setVisible(false);
    tele2_->setVisible(false);
    at("panDeath").setVisible(true);
    death_->setVisible(true);
    // Starts the animation chain: the end of the death effect starts the first teleport, and the
    // end of that one calls onTeleported.
    death_->playAnimationOnce("animation", false,
                              {this, [this] {
                                   death_->setVisible(false);
                                   at("panDeath").setVisible(false);
                                   tele1_->setVisible(true);
                                   tele1_->hideFirstFrame();
                                   tele1_->playAnimationOnce("animation", false, {this, [this] { onTeleported(); }});
                               }});
    // The fade ends at kFadeEnd, just when the timed step below hides the panel.
    if (Actor* monster = monster_.get())
        monster->runAction(act::sequence({act::delay(kFadeStart), act::fadeOut(kFadeEnd - kFadeStart)}));
    // This chain runs by time, independent of how long the death and teleport animations last.
    runAction(act::sequence(
        {act::delay(kFadeEnd), act::call({this, [this] {
                                              at("panMonster").setVisible(false);
                                              // The panel is hidden by now, so full opacity can be
                                              // restored unseen.
                                              if (Actor* monster = monster_.get()) monster->setOpacity(255);
                                              auto& moving = m_my_role->as<Spine>();
                                              moving.changeAnimation("run", true);
                                              // The walk lifts the figure itself, not its panel;
                                              // at its end the standing figure seen from the front
                                              // takes over.
                                              moving.runAction(act::sequence(
                                                  {act::moveBy(kWalkTime, {0, kWalkRise}),
                                                   act::call({this, [this] {
                                                                  m_my_role->as<Spine>().changeAnimation("idle", true);
                                                                  m_my_role->setVisible(false);
                                                                  m_my_role_front->setVisible(true);
                                                              }})}));
                                              // Has to come before init, which would otherwise
                                              // pair the new monster with the old floor's name and
                                              // buttons.
                                              m_last_dup_id = Game.monsterIIDupDB->getCurDupId();
                                              init();
                                              at("panMonster").setVisible(false);
                                          }})}));
}

// Lights the player, starts the scroll and plays the second teleport over it; both teleport
// effects disappear when that animation ends.
void MonsterIIDupUI::onTeleported() {
    light_->setVisible(true);
    scrollToNextFloor();
    tele2_->setVisible(true);
    tele2_->playAnimationOnce("animation2", false, {this, [this] {
                                                        tele1_->setVisible(false);
                                                        tele2_->setVisible(false);
                                                    }});
}

void MonsterIIDupUI::scrollToNextFloor() {
    // Relative moves only: the layout keeps placing the background, the shade and the player on every screen.
    Node& bg = at("imgBg");
    Node& shade = at("imgShade");
    shade.setVisible(true);
    // The background sinks by half its height and then jumps back by the same amount, so its net
    // move is zero and the next advance starts from the same place.
    const double drop = bg.getContentSize().height / 2;
    bg.runAction(act::sequence({act::delay(kScrollWait), act::moveBy(kScrollTime, {0, -drop}), act::delay(kSnapBack),
                                act::moveBy(0, {0, drop}), act::call({this, [this] {
                                                                          at("imgShade").setVisible(false);
                                                                          at("panMonster").setVisible(true);
                                                                          at("panDetail").setVisible(true);
                                                                          // Shows the new floor's details together with the
                                                                          // panels that were hidden during the walk.
                                                                          init();
                                                                          advancing_ = false;
                                                                      }})}));
    // Here the panel moves, down 200 at once and up 200 over 0.8 s, which again adds up to zero.
    at("panRole").runAction(
        act::sequence({act::delay(kRoleWait), act::moveBy(0, {0, -kRoleDrop}),
                       act::call({this,
                                  [this] {
                                      light_->setVisible(false);
                                      m_my_role_front->setVisible(false);
                                      auto& moving = m_my_role->as<Spine>();
                                      // Undoes the 60 that the walk added to the figure; without
                                      // it, the figure would stand higher after each advance.
                                      moving.fixParentBotPos();
                                      moving.setVisible(true);
                                      moving.changeAnimation("run", true);
                                  }}),
                       act::moveBy(kRoleRise, {0, kRoleDrop}),
                       act::call({this, [this] { m_my_role->as<Spine>().changeAnimation("idle", true); }})}));
    // The shade sinks by its full height along with the background and is hidden before it jumps
    // back, so the jump isn't seen.
    const double height = shade.getContentSize().height;
    shade.runAction(act::sequence(
        {act::delay(kScrollWait), act::moveBy(kScrollTime, {0, -height}), act::hide(), act::moveBy(0, {0, height})}));
}

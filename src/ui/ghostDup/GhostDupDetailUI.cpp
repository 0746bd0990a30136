/*
 * Shows the current floor of a run and moves the run on by its stored state. The constructor
 * builds the figures and handlers, and checkAction then picks the next step on entry and after
 * each fight reply: the picker, the box, the draw or the reset. Awards that fly out of the box
 * lead to the draw, and closing the draw makes playRoleAction bring on the next monster. Figures
 * belong to their panels and are held here by weak references, so they are tested before use.
 */
#include "ui/ghostDup/GhostDupDetailUI.h"

#include "Game.h"
#include "config/EffMgrConfig.h"
#include "config/GhostDupConfig.h"
#include "config/ModelCfg.h"
#include "config/StringTable.h"
#include "data/GameCom.h"
#include "engine/action/Actions.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/Text.h"
#include "lib/ActionEx.h"
#include "types/AttrType.h"
#include "types/DeployType.h"
#include "types/ShopType.h"
#include "ui/common/Actor.h"
#include "ui/common/ComContentUI.h"
#include "ui/common/ModalDialogParams.h"
#include "ui/common/Spine.h"
#include "ui/common/decorator.h"
#include "ui/deploy/DeployCom.h"
#include "ui/deploy/deployParams.h"
#include "ui/dungeon/DungeonCom.h"
#include "ui/ghostDup/GhostDupCom.h"
#include "ui/ghostDup/GhostDupDB.h"
#include "ui/role/PlayerDB.h"
#include "ui/shop/ShopCom.h"
#include "util/view_util.h"

namespace {

using enum E_GHOST_DUP_STATE;
using namespace GhostDupRule;

constexpr double kMonsterScale = 0.5;
constexpr double kRoleScale = 1.2;
constexpr int kRoleSubFile = 5;
constexpr std::string_view kBoxEffect = "travel15";
constexpr std::string_view kBoxName = "box_spine";
constexpr std::string_view kDeathEffect = "die";
constexpr double kEnterDelay = 0.05;
constexpr double kReviveRefreshDelay = 0.1;
constexpr double kDrawDelay = 0.8;
constexpr double kAwardFlyDelay = 1.2;
constexpr double kAwardFlyTime = 0.5;
constexpr double kAwardStay = 1;
constexpr double kMonsterViewScale = 0.65;
// Both the price shown and the check before paying use this one value, so they cannot drift apart.
const AttrTriple kRevivePriceTriple{E_ROLE_ATTR_TYPE::ASSETS, toInt(E_CURRENCY_ATTR::GOLD), kRevivePrice};

GhostDupCom& tower() {
    return *Game.ghostDupCom;
}
GhostDupDB& store() {
    return *Game.ghostDupDB;
}

}  // namespace

GhostDupDetailUI::GhostDupDetailUI(GhostDupCom* ctrler) : UIer(ctrler) {
    loadLayout("ui/ghostDup/ghostDupDetailUI");
    // Has to be read before createMonster moves the shadow. Each monster's offset is counted from
    // this laid-out position; reading it later would add one monster's offset to the next.
    m_fShadowPosx = at("imgShadow").getPositionX();
    // A view opened on a start comes before the new run's record, which follows the start's reply.
    m_pickerDue = store().getOriGhostDupID() == 0;
    createMonster();
    createRole();
    createBox();
    createBackgrounds();
    refreshNames();
    updateBtnState();
    refreshRedDot();

    const auto help = [] { common_util::openComContentUI({.desc = stringCfgCom.content("ghost_dup_tips")}); };
    onClick("btnHelp", help);
    onClick("panRule/btn", [] {
        // The floor is read at the click, because the view stays open while the run moves from
        // floor to floor.
        Game.dungeonCom->openStrategyView(toInt(EStrategyKind::Ghost),
                                          GhostDupConfig.get(store().getCurGhostDupID()).dup_id);
    });
    onClick("btnAward", [] { tower().openGhostDupFirstPassAwardUI(); });
    onClick("btnShop", [] { Game.shopCom->openShopUI(E_SHOP_TYPE::RANDOM); });
    onClick("btnAttendant", [] { tower().openGhostAttendantUI(); });
    onClick("btnReset", [this] { confirmGiveUp(); });
    onClick("btnGiveUp", [this] { confirmGiveUp(); });
    onClick("btnPause", [this] { destroy(); });
    onClick("btnClose", [this] { destroy(); });
    onClick("btnRevive", [this] { onRevive(); });
    onClick("btnBattle", [this] { onBattle(); });

    onNotify({cmd::GhostDupData}, [this] { refreshRedDot(); });
    // updateBtnState reads the state and the revive count from the store, so the short wait leaves
    // time for a run record that follows this reply.
    onNotify({cmd::GhostDupRelive}, [this] { doSthDelay([this] { updateBtnState(); }, kReviveRefreshDelay); });
    onNotify({cmd::GhostDupBattle}, [this] {
        checkAction(false);
        updateBtnState();
    });
    onNotify({"on_ghost_draw_ui_close"}, [this] { playRoleAction(); });
    // Awards may still be flying or a draw may be waiting when the run is reset. They test this
    // flag when their time comes, so no draw opens for a run that has ended.
    onNotify({cmd::GhostDupReset}, [this] { showDawUi = false; });
}

void GhostDupDetailUI::onEnter() {
    UIer::onEnter();
    // Acting on the state can open another view on top, so it comes a moment after entry and not
    // in the middle of it.
    doSthDelay(
        [this] {
            checkAction(true);
            updateBtnState();
        },
        kEnterDelay);
}

// ---- Building

void GhostDupDetailUI::createMonster() {
    Node& panel = at("panMonsterBody");
    // This also runs on the walk to each next floor, so the former monster has to go or both would
    // stand in the panel.
    if (m_monster) m_monster->removeFromParent();
    const GhostMonsterData monster = store().getCurMonsterData();
    const Ref<Actor> actor = make<Actor>(formatText("battle/model/%s/skeleton", monster.spine_ani),
                                         ActorParams{.ani = "idle", .scale = kMonsterScale});
    panel.addChild(actor);
    actor->setPosition({panel.getContentWidth() / 2, 0});
    // The member is only a weak reference; it is the panel that keeps the actor alive once this
    // method returns.
    m_monster = *actor;

    const ModelRow* model = ModelCfg.find(monster.spine_ani);
    // A model without a row of its own takes the default row's shadow size and offset. The size
    // shrinks with the monster: a shadow width of 1.2 becomes 0.6 at scale 0.5.
    const ModelRow shape = model ? *model : ModelRow{};
    Node& shadow = at("imgShadow");
    shadow.setScaleX(shape.EM_shadow_x * kMonsterScale);
    shadow.setScaleY(shape.EM_shadow_y * kMonsterScale);
    shadow.setPosition({m_fShadowPosx + shape.shadowOffset(0), shape.shadowOffset(1)});
}

void GhostDupDetailUI::createRole() {
    Node& panel = at("panSpine");
    const Ref<Spine> figure = Spine::create(Game.playerDB->getGender() == 1 ? "120" : "110",
                                            {.ani = "idle", .scale = kRoleScale, .sub_file_idx = kRoleSubFile});
    panel.addChild(figure);
    figure->setPosition({panel.getContentWidth() / 2, 0});
    m_my_role = *figure;
}

void GhostDupDetailUI::createBox() {
    Node& panel = at("panReward");
    // A box already in the panel is found by its name and used again, so a second call adds no
    // duplicate.
    if (Node* kept = panel.getChildByName(kBoxName)) {
        m_box = kept->as<Actor>();
        return;
    }
    const EffMgrRow& row = EffMgrConfig.get(kBoxEffect);
    const Ref<Actor> box = make<Actor>(row.file_name, ActorParams{.ani = row.anim_name, .isLoop = false, .scale = 1});
    box->setName(std::string(kBoxName));
    panel.addChild(box, -1);
    box->setPosition({panel.getContentWidth() / 2, 0});
    // Stays hidden until playBox shows it for a claim.
    box->setVisible(false);
    m_box = *box;
}

void GhostDupDetailUI::createBackgrounds() {
    for (const auto& [path, effect] : {std::pair{"panMainBg", "yinbing_bg"}, std::pair{"panFog", "yinbing_wu"},
                                       std::pair{"panRoad", "yinbing_lumian"}, std::pair{"panFlower", "yinbing_hehua"},
                                       std::pair{"panDoor", "yinbing_niaoju"}}) {
        const Ref<Spine> spine =
            Spine::create(formatText("uieffect/%s/skeleton", effect), {.ani = "animation", .isLoop = true});
        spine->setName("spine");
        at(path).addChild(spine);
        spine->fixParentCenterPos();
        // Only the road is remembered, since it is the one background that stops and runs with the
        // player.
        if (std::string_view(path) == "panRoad") m_road = *spine;
    }
    // The player's figure starts in its idle pose, so the road starts at rest.
    setRoadRunning(false);
}

void GhostDupDetailUI::setRoadRunning(bool running) {
    if (!m_road) return;
    if (running) {
        m_road->resume();
    } else {
        m_road->pause();
    }
}

void GhostDupDetailUI::refreshNames() {
    const int floor = store().getCurGhostDupID();
    at<Text>("labDupName").setString(GhostDupConfig.get(floor).name);
    at<Text>("labMonsterName").setString(store().getCurMonsterData().name);
    // The second number is the highest floor open to the player, not the height of the tower:
    // floor 7 with 40 open reads 7/40.
    at<Text>("lbProgress").setString(formatText("%s/%s", floor, store().calculateNowOpenedMaxDupId()));
}

void GhostDupDetailUI::refreshRedDot() {
    at("btnAward/imgRed").setVisible(store().checkHaveCanGetFirstPassAward());
}

// ---- The panels

void GhostDupDetailUI::updateBtnState() {
    const E_GHOST_DUP_STATE state = store().getCurGhostState();
    // While the box or the draw is due, or the run is finished, neither panel shows, so the player
    // can neither fight nor revive during the step that checkAction plays.
    at("panBattle").setVisible(state == NORMAL);
    at("panRevive").setVisible(state == DEAD);
    const int used = store().getReviveTimes();
    const int freeLeft = freeRevivesLeft(used);
    const bool free = freeLeft > 0;
    at("panFreeDesc").setVisible(free);
    at("panCost").setVisible(!free);
    if (free) {
        // With 2 free revives left the label reads 免费(剩余2/3次) and the price stays hidden; at 0 the
        // price cell takes its place.
        at<Text>("labFree").setString(formatText("免费(剩余%s/3次)", freeLeft));
    } else {
        decorator::addToolAttr(at("panCost/cell"), kRevivePriceTriple);
    }
}

void GhostDupDetailUI::refreshMonsterPanel(bool withDeathEffect) {
    setRoadRunning(false);
    const E_GHOST_DUP_STATE state = store().getCurGhostState();
    Node& monsterPanel = at("panMonster");
    // Hidden while the box or the draw is due, when there is no monster left to fight on this
    // floor.
    monsterPanel.setVisible(state == NORMAL || state == DEAD || state == FINISHED);
    // The effect is for a monster that the state has just taken off the floor. One that is still
    // shown gets none.
    if (!withDeathEffect || monsterPanel.isVisible() || !m_monster) return;
    Node& figurePanel = at("panSpine");
    const Ref<Spine> death = Spine::create(kDeathEffect, {.ani = "animation", .isLoop = true});
    figurePanel.addChild(death);
    // The monster and the effect have different parents, so the spot goes through world
    // coordinates to put the effect where the monster stood.
    death->setPosition(figurePanel.convertToNodeSpace(m_monster->convertToWorldSpace({0, 0})));
    death->playAnimationOnce("animation", true);
}

void GhostDupDetailUI::checkAction(bool withDeathEffect) {
    refreshMonsterPanel(withDeathEffect);
    // The picker opens while the stored run has no floor, and once more for a view that was built
    // before the new run's record came, even if that record has arrived since. The flag is cleared
    // first so that later calls depend on the floor alone. The switch below runs in either case.
    if (store().getOriGhostDupID() == 0 || m_pickerDue) {
        m_pickerDue = false;
        tower().openGhostGetAttendantUI();
    }
    switch (store().getCurGhostState()) {
        case CAN_GET_BOX_AWARD:
            tower().reqToGetGhostDupBoxAward(
                {this, [this](const std::vector<rec_ghost_award>& awards) { playBox(awards); }});
            break;
        case CAN_DRAW_CARD:
            if (showDawUi)
                doSthDelay(
                    [this] {
                        // Tested again after the wait, because a reset reply may have come within
                        // those 0.8 seconds.
                        if (showDawUi) tower().openGhostDrawUI();
                    },
                    kDrawDelay);
            break;
        // A finished run has nothing left to play here; the reset request also brings up the
        // settlement.
        case FINISHED: tower().reqToReset(); break;
        default: break;
    }
}

Vec2 GhostDupDetailUI::awardFlightTarget(int index, int count, Size panel) {
    // Cuts the width into count + 1 equal parts, so no award lands on an edge: 3 awards in a panel
    // 400 wide go to x 100, 200 and 300, all at its top. The added 1 also keeps the divisor above
    // zero when the count is 0.
    return {panel.width / (count + 1) * index, panel.height};
}

void GhostDupDetailUI::playBox(const std::vector<rec_ghost_award>& awards) {
    if (m_box) {
        m_box->setVisible(true);
        m_box->playAnimationOnce(EffMgrConfig.get(kBoxEffect).anim_name, false,
                                 {this, [this] {
                                      if (m_box) m_box->setVisible(false);
                                      // The claim itself may finish the run. checkAction chose the
                                      // box before the claim was answered, so the finished state
                                      // has to be looked for again here, once the animation is
                                      // over.
                                      if (store().getCurGhostState() == FINISHED) tower().reqToReset();
                                  }});
    }
    Node& panel = at("panReward");
    const double width = panel.getContentWidth();
    const double height = panel.getContentHeight();
    // Shared by the callbacks of all the awards, which run long after this method has returned; a
    // plain local would be gone by then.
    auto firstGone = std::make_shared<bool>(false);
    // With no awards the loop does nothing, so no flight ends and the draw is not opened from
    // here.
    for (size_t i = 0; i < awards.size(); ++i) {
        const Ref<Node> cell = at("panTool").deepClone();
        decorator::addToolAttr(*cell, {E_ROLE_ATTR_TYPE(awards[i].type), awards[i].tid, awards[i].num});
        cell->setVisible(false);
        cell->setAnchorPoint({0.5, 0.5});
        panel.addChild(cell);
        // Every award starts at the bottom centre, where the box stands, and spreads out from
        // there.
        cell->setPosition({width / 2, 0});
        const Vec2 target = awardFlightTarget(int(i) + 1, int(awards.size()), {width, height});
        doSthDelay(
            [this, firstGone, target, weak = Weak<Node>(*cell)] {
                // The cell may have been removed during the wait, and then there is nothing left
                // to move.
                if (!weak) return;
                // All awards keep the same times: the 1.2 second wait, the 1 second stay and the
                // 0.5 second flight end about 2.7 seconds after the box opens.
                ActionEx::moveTo(*weak, {.x = target.x,
                                         .y = target.y,
                                         .time = kAwardFlyTime,
                                         .delay_time = kAwardStay,
                                         .isBounce = true,
                                         .callBack = {this, [this, firstGone, weak] {
                                                          if (weak) weak->removeFromParent();
                                                          // The first award to go opens the draw; the others only go.
                                                          if (*firstGone) return;
                                                          *firstGone = true;
                                                          if (showDawUi) tower().openGhostDrawUI();
                                                      }}});
            },
            kAwardFlyDelay);
    }
}

// Runs when the draw closes. The monster and the names are rebuilt from the stored floor first,
// and the new monster then comes nearer while the player runs in place on a moving road.
void GhostDupDetailUI::playRoleAction() {
    refreshMonsterPanel(false);
    createMonster();
    refreshNames();
    Node& view = at("panMonsterView");
    view.setVisible(false);
    // Growing from 0.65 to full size over one second makes the monster seem to approach.
    view.setScale(kMonsterViewScale);
    // Has to follow refreshMonsterPanel, which stops the road.
    setRoadRunning(true);
    if (m_my_role) m_my_role->changeAnimation("run", true);
    ActionEx::fadeInAndScale(
        view, {.fade_time = 0.25, .scale_time = 1, .scale = 1, .callBack = {this, [this] {
                                                                                setRoadRunning(false);
                                                                                // Left to the end of the walk, so that the panel for
                                                                                // the new state does not come in while the player is
                                                                                // still running.
                                                                                updateBtnState();
                                                                                Node& battle = at("panBattle");
                                                                                // The fight panel pops up from a tenth of its size
                                                                                // in 0.2 seconds.
                                                                                battle.setScale(0.1);
                                                                                battle.runAction(act::scaleTo(0.2, 1));
                                                                                if (m_my_role)
                                                                                    m_my_role->changeAnimation("idle",
                                                                                                               true);
                                                                                // The monster greets the player with one attack and
                                                                                // falls back to idle.
                                                                                if (m_monster)
                                                                                    m_monster->playAnimation(
                                                                                        "attack", false, "idle");
                                                                            }}});
}

// ---- Buttons

void GhostDupDetailUI::onRevive() {
    const int used = store().getReviveTimes();
    // A free revive is sent at once; only a paid one asks for confirmation.
    if (freeRevivesLeft(used) > 0) return tower().reqToGhostDupRelive();
    const int left = revivesLeft(used);
    // Reached only when the free revives are used up, so a count of 0 here means that no paid one
    // is left either.
    if (left <= 0) return Game.tipMsg("没有复活次数");
    tower().tryShowModalDialog(
        {.content = stringCfgCom.contentfmt("ghost_revive_tips", kRevivePrice, left, kRevives - kFreeRevives),
         .callback1 = {this, [](bool) {}},
         .callback2 = {&tower(),
                       [](bool) {
                           // The gold is checked on acceptance and not when the dialog opens,
                           // since the balance can change in between. The callback is bound to the
                           // controller, so it does not depend on this view staying open.
                           if (Game.checkEnoughAndTips({kRevivePriceTriple})) tower().reqToGhostDupRelive();
                       }},
         .directCallback = {&tower(), [] {
                                if (Game.checkEnoughAndTips({kRevivePriceTriple})) tower().reqToGhostDupRelive();
                            }}});
}

void GhostDupDetailUI::onBattle() {
    if (store().getCurGhostState() != NORMAL) return;
    // The lent pool is asked for before the line-up opens, so that the line-up can offer what the
    // server lends now. The callback runs even when the pool is refused, and the fight then opens
    // with the pool already stored.
    tower().reqToGhostDupList({this, [] {
                                   // Read when the reply comes, so the dungeon and the floor
                                   // number passed on belong to the run as it is then.
                                   const int floor = store().getCurGhostDupID();
                                   Game.deployCom->openBattleFightDelayDeploy(std::make_shared<deployParams>(
                                       deployParams{.battle_type = E_BATTLE_TYPE::GHOST_DUP,
                                                    .dup_id = GhostDupConfig.get(floor).dup_id,
                                                    .ghost_dup_id = floor}));
                               }});
}

// Both the reset and the give-up button come here. Cancelling does nothing, and accepting sends
// the same request that a finished run uses.
void GhostDupDetailUI::confirmGiveUp() {
    Game.tinyCom->showModalDialog({.content = stringCfgCom.content("commmon_giveup_confirm"),
                                   .callback1 = {this, [](bool) {}},
                                   .callback2 = {&tower(), [](bool) { tower().reqToReset(); }}});
}

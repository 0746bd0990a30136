/*
 * Builds the battle screen and gives other battle code access to its widgets by key. Construction
 * sets the battle clock and runs `init`, which loads the layout, fills the widget map, registers
 * the view with `BattleCom`, places the two player figures and starts listening for events.
 * Lookups go through that map: shared keys directly, per-side keys through `sideKey`, which puts a
 * prefix before a suffix. HP, fury, hurt numbers and cards are left to helper objects that hold a
 * reference to the view. `onExit` undoes the registration and releases preloaded resources.
 */
#include "ui/battle/BattleView.h"

#include "Game.h"
#include "config/DungeonConfig.h"
#include "config/ModelCfg.h"
#include "config/Settings.h"
#include "data/GameCom.h"
#include "engine/action/Actions.h"
#include "engine/core/Error.h"
#include "engine/widget/CheckBox.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/Text.h"
#include "engine/widget/TextBMFont.h"
#include "types/BattleUtil.h"
#include "types/GlobalEvent.h"
#include "ui/battle/BattleActor.h"
#include "ui/battle/BattleBarrage.h"
#include "ui/battle/BattleCardShow.h"
#include "ui/battle/BattleCom.h"
#include "ui/battle/BattleDB.h"
#include "ui/battle/BattleHpPanel.h"
#include "ui/battle/BattleHurtShow.h"
#include "ui/battle/FuryOrb.h"
#include "ui/common/Spine.h"
#include "ui/common/display.h"
#include "ui/slg/SlgMapCom.h"

namespace {

constexpr const char* kLayout = "ui/battle/battle_main";
// The farthest that a shake moves the screen; the arena reaches that far beyond each edge, so that none shows.
constexpr double kShakeReach = 32;

/// Shared keys of the widget map and their layout paths.
struct KeyPath {
    const char* key;
    const char* path;
};
// `bindWidgetMap` resolves these from the layout's root, so a path is written whole even where its
// parent has an entry too.
constexpr KeyPath kSharedWidgets[] = {
    {"hurtImgL", "pan_red/img_l"},
    {"hurtImgR", "pan_red/img_r"},
    {"Panel_bg", "Panel_forclip/Panel_clip/Panel_bg"},
    {"Panel_bg_bottom", "Panel_forclip/Panel_clip/Panel_bg_bottom"},
    {"Panel_bg_top", "Panel_forclip/Panel_clip/Panel_bg_top"},
    {"pan_bg_mask", "Panel_forclip/Panel_clip/pan_mask"},
    {"Panel_comment", "Panel_comment"},
    {"Panel_forclip", "Panel_forclip"},
    {"Panel_scene", "Panel_forclip/Panel_scene"},
    {"Panel_menu", "Panel_forclip/Panel_menu"},
    {"Panel_btns", "Panel_forclip/Panel_menu/Panel_btns"},
    {"btnJiaSu", "Panel_forclip/Panel_menu/Panel_btns/btn_01"},
    {"speedNormalImg", "Panel_forclip/Panel_menu/Panel_btns/btn_01/img"},
    {"speedHLImg", "Panel_forclip/Panel_menu/Panel_btns/btn_01/imgHL"},
    {"imgSpeed_1", "Panel_forclip/Panel_menu/Panel_btns/btn_01/img_1"},
    {"imgSpeed_2", "Panel_forclip/Panel_menu/Panel_btns/btn_01/img_2"},
    {"imgSpeed_3", "Panel_forclip/Panel_menu/Panel_btns/btn_01/img_3"},
    {"btnTiaoGuo", "Panel_forclip/Panel_menu/Panel_btns/btn_02"},
    {"btnBarrage", "Panel_forclip/Panel_menu/Panel_btns/btn_03"},
    {"BarrageImg", "Panel_forclip/Panel_menu/Panel_btns/btn_03/imgSelected"},
    {"noBarrageImg", "Panel_forclip/Panel_menu/Panel_btns/btn_03/img"},
    {"Panel_round", "Panel_forclip/Panel_round"},
    {"txt_curRound", "Panel_forclip/Panel_round/txt_cur"},
    {"Panel_temp", "Panel_temp"},
    {"temp_attendant_card", "Panel_temp/temp_attendant_card"},
    {"temp_skill_card", "Panel_temp/temp_skill_card"},
    {"temp_buff", "Panel_temp/temp_buff"},
    {"temp_hp_txt", "Panel_temp/temp_hp_txt"},
    {"temp_shout_txt", "Panel_temp/temp_shout_txt"},
    {"Panel_batBegin", "Panel_batBegin"},
    {"txt_battleName", "Panel_batBegin/bg/txt_battleName"},
    {"Panel_fight", "Panel_batBegin/Panel_fight"},
    {"Panel_ForSkill", "Panel_ForActs/Panel_ForSkill"},
    {"Panel_guide", "Panel_guide"},
    {"Panel_guide_8", "Panel_guide/Panel_guide_8"},
    {"Panel_ready", "Panel_ready"},
    {"panMaskReady", "panMaskReady"},
    {"panFirstRcg", "panFirstRcg"},
};

/// Per-side suffixes and their paths: the own side's, then the enemy's.
struct SidePaths {
    const char* suffix;
    const char* own;
    const char* enemy;
};
// The prefix is joined to the suffix as it stands: "Panel_HP" becomes "m_Panel_HP" and
// "e_Panel_HP", while "_HP" becomes "m__HP" and "e__HP", with two underscores.
constexpr SidePaths kSideWidgets[] = {
    {"Panel_side", "Panel_forclip/Panel_bottom", "Panel_forclip/Panel_top"},
    {"_ListView_buff", "Panel_forclip/Panel_bottom/ListView_buff", "Panel_forclip/Panel_top/ListView_buff"},
    {"pan_tal_fu1", "Panel_forclip/Panel_bottom/pan_tal_fu1", "Panel_forclip/Panel_top/pan_tal_fu1"},
    {"pan_tal_fu2", "Panel_forclip/Panel_bottom/pan_tal_fu2", "Panel_forclip/Panel_top/pan_tal_fu2"},
    {"_fury", "Panel_forclip/Panel_bottom/Panel_fury", "Panel_forclip/Panel_top/Panel_fury"},
    {"Panel_HP", "Panel_forclip/Panel_bottom/Panel_HP", "Panel_forclip/Panel_top/Panel_HP"},
    {"_HP_back", "Panel_forclip/Panel_bottom/Panel_HP/HP_cut_back", "Panel_forclip/Panel_top/Panel_HP/HP_cut_back"},
    {"_HP", "Panel_forclip/Panel_bottom/Panel_HP/HP_cut", "Panel_forclip/Panel_top/Panel_HP/HP_cut"},
    {"_HP_txt", "Panel_forclip/Panel_bottom/Panel_HP/HP_txt", "Panel_forclip/Panel_top/Panel_HP/HP_txt"},
    {"_name", "Panel_forclip/Panel_bottom/txtName", "Panel_forclip/Panel_top/txtName"},
    {"Panel_actors", "Panel_forclip/Panel_bottom_actors", "Panel_forclip/Panel_top_actors"},
    {"Panel_back", "Panel_forclip/Panel_bottom_actors/Panel_back", "Panel_forclip/Panel_top_actors/Panel_back"},
    {"Panel_show", "Panel_forclip/Panel_bottom_actors/Panel_show", "Panel_forclip/Panel_top_actors/Panel_show"},
    {"Panel_player", "Panel_forclip/Panel_bottom_actors/Panel_player", "Panel_forclip/Panel_top_actors/Panel_player"},
    {"Panel_skill", "Panel_forclip/Panel_bottom_actors/Panel_skill", "Panel_forclip/Panel_top_actors/Panel_skill"},
    {"Panel_buff_eff", "Panel_forclip/Panel_bottom_actors/Panel_buff_eff",
     "Panel_forclip/Panel_top_actors/Panel_buff_eff"},
    {"_head_1", "Panel_forclip/Panel_bottom_actors/head_1", "Panel_forclip/Panel_top_actors/head_1"},
    {"_head_2", "Panel_forclip/Panel_bottom_actors/head_2", "Panel_forclip/Panel_top_actors/head_2"},
    {"_head_3", "Panel_forclip/Panel_bottom_actors/head_3", "Panel_forclip/Panel_top_actors/head_3"},
    {"_head_4", "Panel_forclip/Panel_bottom_actors/head_4", "Panel_forclip/Panel_top_actors/head_4"},
    {"_head_5", "Panel_forclip/Panel_bottom_actors/head_5", "Panel_forclip/Panel_top_actors/head_5"},
    {"Panel_hpeffc", "Panel_forclip/Panel_bottom_hpeffc", "Panel_forclip/Panel_top_hpeffc"},
    {"_Panel_skill_fb", "Panel_forclip/Panel_skill_fb", "Panel_forclip/Panel_skill_fb_eny"},
    {"_firstAtkNum", "Panel_forclip/Panel_menu/Panel_bottom_xiangong/firstAtkNum",
     "Panel_forclip/Panel_menu/Panel_top_xiangong/firstAtkNum"},
    {"_firstAtkNumAnim", "Panel_forclip/Panel_menu/Panel_bottom_xiangong/anim",
     "Panel_forclip/Panel_menu/Panel_top_xiangong/anim"},
};

constexpr const char* kOwnPrefix = "m_";
constexpr const char* kEnemyPrefix = "e_";

}  // namespace

BattleView::BattleView()
    : cardShow_(std::make_unique<BattleCardShow>(*this)),
      hpPanel_(std::make_unique<BattleHpPanel>(*this)),
      hurtShow_(std::make_unique<BattleHurtShow>(*this)),
      furyOrb_(std::make_unique<FuryOrb>(*this)) {
    BattleCom& battle = *Game.battleCom;
    // Read before `init`, because `initViews` uses it to decide whether the ready panel shows.
    quickStartMode_ = battle.getAutoStartBatSkipDeploy();
    Game.tinyCom->clearMem();
    pauseGuideUpdate();
    // The view takes the battle clock before it has children; `setUpClocks` then frees what runs in real time.
    battle.setNodeScheduler(this, false);
    init();
}

BattleView::~BattleView() = default;

// The order matters: `initViews` comes first because the later steps look up widgets that it
// binds, and the listeners come last, so that an event finds a screen already set up.
void BattleView::init() {
    BattleCom& battle = *Game.battleCom;
    BattleDB& model = *Game.battleDB;
    initViews();
    hurtShow_->fillPool();
    battle.setBattleView(this);
    initPlayerUI();
    Game.slgMapCom->playBgMusic("BATTLE");
    battle.resetVar();
    battle.initSkillNode();
    battle.initBuffNode();
    if (!isSkillPreview()) {
        for (EBatSide side : AllSidesTab) {
            // The current HP is reset to the starting value before `refreshHP`, so that the bar is
            // drawn from the new fight's number.
            model.setCurHP(side, model.getInitHP(side));
            refreshHP(side);
            furyOrb_->initFury(side);
            furyOrb_->refreshFury(side);
        }
    }
    showPlayer();
    initSpeed();
    adaptTallScreen();
    startListening();
}

void BattleView::startListening() {
    listenCustomEvent(std::string(BattleEvent::BATTLE_HP_EVENT),
                      [this](const Event& event) { refreshHP(event.data.as<BatSideEvent>().side); });
    listenCustomEvent(std::string(BattleEvent::BATTLE_CRIT_EVENT), [this] { shake(); });
    listenCustomEvent(GlobalEvent::ON_RCG_SUCCESS, [this] { updateFirstRcgBtn(); });
    // An absent barrage setting counts as off.
    listenCustomEvent(GlobalEvent::BATTLE_BARRAGE,
                      [this] { onBarrage(Game.battleCom->getIsOpenBarrage().value_or(false)); });
    listenCustomEvent(GlobalEvent::ON_TOOL_UPDATE, [this] { updateVipDonfugSkip(); });
}

// Works from the given root alone and returns a new map. A per-side entry yields two keys, one for
// each prefix.
BattleView::WidgetMap BattleView::bindWidgetMap(Node& root) {
    WidgetMap widgets;
    for (const KeyPath& entry : kSharedWidgets) widgets[entry.key] = &root.at(entry.path);
    for (const SidePaths& entry : kSideWidgets) {
        widgets[std::string(kOwnPrefix) + entry.suffix] = &root.at(entry.own);
        widgets[std::string(kEnemyPrefix) + entry.suffix] = &root.at(entry.enemy);
    }
    return widgets;
}

// Replaces the whole map, so a key added through `setWidget` is lost if this runs again.
void BattleView::bindWidgets() {
    widgets_ = bindWidgetMap(getRoot());
}

// Brings the layout to its state before the fight starts: templates and guides hidden, buttons
// transparent, HP bars out of place. The widgets are bound right after loading, since the rest of
// the method looks them up by key.
void BattleView::initViews() {
    Node& root = loadLayout(kLayout, ViewType::fullScr);
    root.setLocalZOrder(1);
    bindWidgets();
    for (const char* hidden : {"Panel_temp", "Panel_batBegin", "Panel_guide", "Panel_guide_8"}) widget(hidden).hide();
    for (EBatSide side : AllSidesTab) sideWidget(side, "Panel_skill").hide();
    widget("Panel_ready").setVisible(!quickStartMode_);
    // Zero opacity is separate from the visible flag: a widget listed here stays unseen, even if
    // its flag is on, until its opacity is raised.
    for (const char* clear : {"hurtImgL", "hurtImgR", "Panel_ready", "btnJiaSu", "btnTiaoGuo", "btnBarrage"})
        widget(clear).setOpacity(0);
    initReadyPanel();
    initBattleName();
    // Runs after `initBattleName`, which may load another picture, so that the picture measured is
    // the one shown.
    fitBackground();
    // This scales the panel, while `fitBackground` scales the picture inside it; the two factors
    // multiply.
    widget("Panel_bg").setScale(BatConst::PreStartRunAllScale);
    for (EBatSide side : AllSidesTab) {
        Node& hp = sideWidget(side, "Panel_HP");
        // The layout's height must be saved before the bar is moved below, as the move overwrites
        // it.
        origHpPanelY_[sideIndex(side)] = hp.getPositionY();
        // Both bars wait out of their places, unseen, until the start.
        hp.setPositionY(side == EBatSide::ME ? 0 : hp.getParent()->getContentHeight());
        hp.hide();
    }
    widget("Panel_round").hide();
    setUpClocks();
    for (EBatSide side : AllSidesTab) {
        Node& anchor = sideWidget(side, "_firstAtkNumAnim");
        anchor.add(Spine::create("bat_xiangong", {.ani = side == EBatSide::ME ? "animation2" : "animation1"}));
    }
    onClick(widget("btnJiaSu"), &BattleView::onClickSpeed);
    onClick(widget("btnTiaoGuo"), &BattleView::onTiaoGuo);
    onClick(widget("panFirstRcg"), &BattleView::onClickFistRcg);
    updateFirstRcgBtn();
}

// With scene 0 or a scene without a row, the name and picture stay as the layout has them. A row
// with an empty background path changes only the name.
void BattleView::initBattleName() {
    BattleDB& model = *Game.battleDB;
    const int scene = model.getSceneId();
    const DungeonRow* row = scene != 0 ? DungeonConfig.find(scene) : nullptr;
    if (!row) return;
    widget("txt_battleName").as<TextBMFont>().setString(row->desc);
    if (const std::string background = row->bgPath(); !background.empty())
        widget("Panel_bg").at<ImageView>("imgBg").loadTexture(background);
}

void BattleView::fitBackground() {
    auto& picture = widget("Panel_bg").at<ImageView>("imgBg");
    const Size size = picture.getContentSize();
    // Guards the divisions below against a picture without a size.
    if (size.width <= 0 || size.height <= 0) return;
    // The largest factor wins, so the picture covers both directions and is not shrunk below its
    // own size. For a 640 x 1136 picture on a display of the same size, the factors are 704 / 640
    // = 1.1 and 1200 / 1136 = 1.06, so the scale is 1.1.
    picture.setScale(std::max(
        {1.0, (display::width() + 2 * kShakeReach) / size.width, (display::height() + 2 * kShakeReach) / size.height}));
}

void BattleView::setUpClocks() {
    BattleCom& battle = *Game.battleCom;
    // What lies at the layout's root runs in real time, except these four and what they hold.
    getRoot().restoreDefaultScheduler();
    for (const char* key : {"Panel_forclip", "Panel_batBegin", "Panel_ForSkill", "Panel_ready"})
        battle.setNodeScheduler(&widget(key), true);
    // Has to follow the loop: this panel lies inside "Panel_forclip", which has just been put on
    // the battle clock with its contents.
    widget("Panel_menu").restoreDefaultScheduler();
}

// Spreads the screen's parts for displays taller than 1136: a height of 1336 gives an offset of
// 100, and 1136 or less gives 0 and changes nothing. The moves are relative to the current
// positions, so a second call would shift everything again.
void BattleView::adaptTallScreen() {
    tallOffset_ = std::max(0.0, (display::height() - 1136) / 2);
    const double d = tallOffset_;
    if (d == 0) return;
    sideWidget(EBatSide::ME, "Panel_actors").moveVec2({0, d});
    sideWidget(EBatSide::ME, "Panel_hpeffc").moveVec2({0, d});
    sideWidget(EBatSide::ENEMY, "Panel_actors").moveVec2({0, -d});
    sideWidget(EBatSide::ENEMY, "Panel_hpeffc").moveVec2({0, -d});
    // This panel is a child of the enemy's "Panel_actors", moved down by `d` above; moving it up
    // by `d` keeps it where it was on the screen.
    sideWidget(EBatSide::ENEMY, "Panel_buff_eff").moveVec2({0, d});
    for (const char* strip : {"Panel_bg_bottom", "Panel_bg_top"}) {
        Node& node = widget(strip);
        node.setContentHeight(node.getContentHeight() + d);
    }
    Node& ready = widget("Panel_ready");
    ready.moveVec2({0, d});
    // Cancels the parent's move, so the bottom background stays in place. The quit button below
    // adds its own move to the parent's and rises by `2 * d` in all.
    ready.at("imgBottomBG").moveVec2({0, -d});
    ready.at("btnQuit").moveVec2({0, d});
    if (Node* guide4 = widget("Panel_guide").find<Node>("Panel_guide_4")) guide4->moveVec2({0, d});
}

void BattleView::showPlayer() {
    BattleDB& model = *Game.battleDB;
    for (EBatSide side : AllSidesTab) {
        BattleActor& figure = placePlayerFigure(side, model.getPlayerShow(side));
        if (side == EBatSide::ENEMY) figure.setPositionY(model.getEnemyPlayerOffY());
    }
}

// Replaces the side's figure, so that one stands on the stage at a time. The stage keeps the new
// figure alive after the local `Ref` ends, which is what makes the returned reference usable.
BattleActor& BattleView::placePlayerFigure(EBatSide side, int modelId) {
    Node& stage = sideWidget(side, "Panel_player");
    if (BattleActor* old = playerSpine_[sideIndex(side)].get()) old->removeFromParent();
    const Ref<BattleActor> figure = make<BattleActor>(
        GetBatModelSpinePath(modelId), ActorParams{.ani = "idle", .scale = BatConst::PLAYER_SCALE(side)});
    figure->setDefaulIdle("idle");
    figure->setTag(0);
    figure->setName("player");
    stage.addChild(figure, 0);
    // The enemy's figure stands on its ground shadow.
    if (side == EBatSide::ENEMY) figure->addShadow(modelId > 0 ? modelId : 2101);
    playerSpine_[sideIndex(side)] = figure.get();
    return *figure;
}

// The height comes from the model's own row here, not from `BattleDB` as in `showPlayer`; a model
// without a row stands at 0.
void BattleView::setEnemyFigure(int modelId) {
    BattleActor& figure = placePlayerFigure(EBatSide::ENEMY, modelId);
    const ModelRow* row = ModelCfg.find(modelId);
    figure.setPositionY(row ? row->EM_fight_offY : 0);
}

void BattleView::setBackground(const std::string& path) {
    auto& picture = widget("Panel_bg").at<ImageView>("imgBg");
    picture.loadTexture(path);
    picture.ignoreContentAdaptWithSize(true);
}

bool BattleView::isSkillPreview() {
    return settings().DebugCfg.USE_SKILL_TEST;
}

// Side value 2 takes the enemy prefix and any other value the own one, so the enemy's
// "Panel_skill" is looked up as "e_Panel_skill".
std::string BattleView::sideKey(EBatSide side, std::string_view suffix) {
    return std::string(static_cast<int>(side) == 2 ? kEnemyPrefix : kOwnPrefix) + std::string(suffix);
}

// Null means either an unknown key or an entry whose handle is empty.
Node* BattleView::findWidget(std::string_view key) const {
    const auto found = widgets_.find(key);
    return found == widgets_.end() ? nullptr : found->second.get();
}

// For widgets that must exist: a missing one ends in `fail` with its key. Use `findWidget` where
// absence is acceptable.
Node& BattleView::widget(std::string_view key) const {
    Node* found = findWidget(key);
    if (!found) fail("The battle screen has no widget %s", key);
    return *found;
}

Node* BattleView::findSideWidget(EBatSide side, std::string_view suffix) const {
    return findWidget(sideKey(side, suffix));
}

Node& BattleView::sideWidget(EBatSide side, std::string_view suffix) const {
    return widget(sideKey(side, suffix));
}

// An existing entry under the same key is overwritten.
void BattleView::setWidget(std::string key, Node& node) {
    widgets_[std::move(key)] = &node;
}

// Index 0 holds the own cards and 1 the enemy's, split by the same test as in `sideKey`.
const std::vector<BattleView::CardEntry>& BattleView::cards(EBatSide side) const {
    return cards_[static_cast<int>(side) == 2 ? 1 : 0];
}

void BattleView::updateFunc(double /*dt*/) {}

void BattleView::onExit() {
    BattleCom& battle = *Game.battleCom;
    // Only the registered view clears the registration; if another view has taken its place by
    // now, that one stays registered.
    if (battle.getBattleView() == this) battle.setBattleView(nullptr);
    UIer::onExit();
    Game.battleDB->clearAllPreloadModel();
    battle.clearLoadSkillRes();
}

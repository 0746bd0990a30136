#include "ui/dungeon/CCDupView.h"

#include "Game.h"
#include "config/DhConfig.h"
#include "config/DungeonConfig.h"
#include "config/StringTable.h"
#include "data/AttrCom.h"
#include "data/GameCom.h"
#include "data/LocalDB.h"
#include "engine/action/Actions.h"
#include "engine/widget/Button.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/ScrollView.h"
#include "engine/widget/Text.h"
#include "protocol/player.h"
#include "types/GlobalEvent.h"
#include "ui/common/Actor.h"
#include "ui/common/ModalDialogParams.h"
#include "ui/common/Spine.h"
#include "ui/deploy/DeployCom.h"
#include "ui/deploy/deployParams.h"
#include "ui/dungeon/CCDupMap.h"
#include "ui/dungeon/DungeonCom.h"
#include "ui/role/PlayerDB.h"
#include "ui/role/RoleDhCom.h"
#include "ui/tool/ToolCom.h"

namespace {

using enum EBatDungeonType;

constexpr const char* kNeedToOpenChapKey = "dupView_m_NeedToOpenChap";
constexpr double kPressScale = 1.05;
constexpr double kPressBrightening = 0.2;
constexpr Color kPowerEnough{104, 234, 28};
constexpr Color kPowerNear{250, 206, 51};
constexpr Color kPowerShort{243, 69, 40};
/// Percent of the recommended power from which it shows yellow.
constexpr double kPowerNearShare = 80;
constexpr int kManaShown = 100;
constexpr double kArrowTolerance = 30;
constexpr double kSecondStepDelay = 0.3;
constexpr double kThirdStepDelay = 0.2;
constexpr double kChapterMoveDelay = 0.3;
constexpr double kChapterOpenDelay = 0.9;
constexpr double kChapterZoom = 3;
constexpr double kChapterZoomBack = 0.5;
constexpr int kRankPage = 2;
const AttrTriple kMana{E_ROLE_RECOVER_ATTR::MANA};

bool isElite(const DungeonRow& row) {
    return row.type == toInt(ELITE);
}

}  // namespace

CCDupView::CCDupView(DungeonCom* ctrler, std::optional<int> section) : BaseMap(ctrler), _ctrler(*ctrler) {
    buildWidgets();
    m_nShowDupId = section.value_or(currentSection());
    _ctrler.setNormalRed(false);
}

int CCDupView::currentSection() const {
    return _ctrler.getDB().getSectionId();
}

int CCDupView::chapterOf(int section) const {
    const DungeonRow* row = DungeonConfig.find(section);
    return row ? row->chapter : 0;
}

void CCDupView::buildWidgets() {
    loadLayout("ui/dungeon/CCDupMain", ViewType::fullScr);
    onClick("panel/btnClose", [this] { destroy(); });
    ScrollView& scrollView = at<ScrollView>("panBg/scv");
    scrollView.setScrollBarEnabled(false);
    scrollView.onScroll({this, [this](ScrollEvent event) {
                             if (event == ScrollEvent::CONTAINER_MOVED || event == ScrollEvent::AUTOSCROLL_ENDED)
                                 checkBtnLR();
                         }});
    at<ImageView>("panManaCost/img2").loadTexture(Game.attrCom->getIcon(kMana));
    at<Text>("panMana/txt1").setString(stringCfgCom.content("mana"));
    onClick("panMana/btn", [] { Game.toolCom->openGainWayUI(kMana); });
    onClick("panDetail/btnWipe", [this] { onWipeOut(); });
    onClick("panDetail/btnStrategy", [this] { _ctrler.openStrategyView(0, m_nShowDupId); });
    onClick("panLR/btnL", [this] { onArrow(false); });
    onClick("panLR/btnR", [this] { onArrow(true); });
    handlebtnChallenge();
    initEntryRow();
    refreshOn({cmd::UpdatePlayerAttr});
}

// ---- Entering

void CCDupView::onEnter() {
    BaseMap::onEnter();
    refreshEntryRow();
    listenCustomEvent(GlobalEvent::on_dungeon_data_update, [this] {
        refreshEntryRow();
        if (m_CurMapObj) m_CurMapObj->checkDupSelected();
    });
    if (!m_NeedToOpenChap) {
        if (Game.localDB->getPlayerIntValue(kNeedToOpenChapKey).value_or(0) != 0) {
            const int current = currentSection();
            const DungeonChapRow* chapter = DungeonChapConfig.find(chapterOf(current));
            if (!chapter || current != chapter->firstId() || current == 1) {
                setNeedToOpenChap(false);
                m_NeedToOpenChap.reset();
            } else {
                m_NeedToOpenChap = true;
            }
        }
    }
    scheduleUpdate(1);
    if (__count > 0) _ctrler.reqGetDungeonData();
    ++__count;
    if (!m_bInitNomarl) {
        m_bInitNomarl = true;
        createFigures();
        updateNormalDupMap();
        updateView();
    } else {
        updateDetail();
    }
    handleMove();
    checkClose();
}

void CCDupView::checkClose() {
    const int won = _ctrler.getDupIdFinishClose();
    if (won == -1) return;
    const DungeonRow* row = DungeonConfig.find(won);
    if (!row || row->auto_back != 1) return;
    _ctrler.setDupIdFinishClose(-1);
    doSthDelay([this] { destroy(); });
}

void CCDupView::refresh() {
    if (Game.getScenceIdx() == SCENCE_ID::BATTLE) return;
    updateView();
}

void CCDupView::updateView() {
    refreshEntryRow();
    updateDetail();
}

// ---- Chapters

void CCDupView::setNeedToOpenChap(bool waiting) {
    m_NeedToOpenChap = waiting;
    Game.localDB->setPlayerIntValue(kNeedToOpenChapKey, waiting ? 1 : 0);
}

void CCDupView::updateCurShowId(int chapter) {
    const DungeonChapRow* row = DungeonChapConfig.find(chapter);
    if (row) m_nShowDupId = std::min(row->lastId(), currentSection());
}

void CCDupView::updateNormalDupMap(std::optional<int> chapter) {
    int shown = chapter.value_or(chapterOf(m_nShowDupId));
    std::optional<int> selection = m_nShowDupId;
    if (m_NeedToOpenChap == true) {
        shown = std::max(shown - 1, 1);
        m_nShowDupId = m_nShowDupId - 1;
        selection.reset();
    }
    ScrollView& scrollView = at<ScrollView>("panBg/scv");
    scrollView.getInnerContainer().removeAllChildren();
    const Ref<CCDupMap> map = make<CCDupMap>(shown, scrollView, selection);
    scrollView.getInnerContainer().addChild(map);
    m_CurMapObj = *map;
    setScollView(scrollView);
    if (Node* role = map->getRole()) setRole(*role);
    if (Node* mapNode = map->getMapNode()) setMap(*mapNode);
    if (map->getRole()) focusOnRole();

    Node& effects = at("panMapEffet/panEffect");
    Node& particles = at("panMapEffet/panPaticle");
    effects.removeAllChildren();
    particles.removeAllChildren();
    if (const DungeonChapRow* row = DungeonChapConfig.find(shown)) {
        for (const std::string& effect : row->bg_effect) {
            if (!effect.empty()) effects.addChild(Spine::create(effect, {.ani = "animation", .x = 100, .y = 100}));
        }
        for (const std::string& particle : row->bg_paticle) {
            if (!particle.empty())
                particles.emplace<Actor>(particle, ActorParams{.x = 100, .y = 100, .animType = ActorType::particle});
        }
    }
}

void CCDupView::updateDetail(bool keepScroll) {
    const DungeonRow* row = DungeonConfig.find(m_nShowDupId);
    if (!row) return;
    const bool waiting = m_NeedToOpenChap == true && m_moreSelected != true;
    at<Text>("panCb/board/txtTitle").setString(DungeonChapConfig.get(row->chapter).chapter_desc);
    at<Text>("panManaCost/txt").setString(formatText("%s", row->mana_cost));
    const int64_t mana = Game.playerDB->getMana();
    at<Text>("panMana/txt2").setString(formatText("%s/%s", mana, kManaShown));

    Node& limitPanel = at("panDetail/panTxt");
    Node& costPanel = at("panDetail/panManaCost");
    limitPanel.setVisible(true);
    costPanel.setVisible(true);
    const int64_t recommended = row->commend_power;
    const int64_t power = Game.playerDB->getRoleFightPower();
    Text& powerText = at<Text>("panRecomPower/labRecomPower");
    powerText.setColor(recommended <= power                                           ? kPowerEnough
                       : double(power) / double(recommended) * 100 >= kPowerNearShare ? kPowerNear
                                                                                      : kPowerShort);
    at("panTxtDup/panRecomPower").setVisible(recommended > 0);
    powerText.setString(stringCfgCom.contentfmt("dungeon_power_tips", recommended));

    const DungeonLimit limit = _ctrler.getLimitStr(m_nShowDupId);
    if (!limit.open()) {
        at<Text>("panTxt/txt").setString(limit.text);
        costPanel.setVisible(false);
        if (waiting) limitPanel.setVisible(false);
    } else {
        limitPanel.setVisible(false);
        if (waiting) costPanel.setVisible(false);
    }
    at<Text>("panGrpDupId/txt").setString(row->name);

    auto& sweep = at<Button>("panDetail/btnWipe");
    const bool sweepable = m_auto_select.has_value() && isElite(*row);
    sweep.changeEnabled(sweepable);
    sweep.at("imgIcon").setGray(!sweepable);

    if (waiting) {
        if (const DungeonLimit next = _ctrler.getLimitStr(currentSection()); !next.open()) {
            at<Text>("panTxt/txt").setString(next.text);
            limitPanel.setVisible(true);
        }
        at("panDetail/btn/panTxtDup").setVisible(false);
        at("panDetail/btn/panNextChap").setVisible(true);
        at<Text>("panDetail/btn/panel/txt").setString("开启新章节");
        setBottomEnabled(true);
    } else {
        at("panDetail/btn/panTxtDup").setVisible(true);
        at("panDetail/btn/panNextChap").setVisible(false);
        at<Text>("panDetail/btn/panel/txt").setString("挑战");
    }

    if (keepScroll) return;
    auto& scrollView = at<ScrollView>("panBg/scv");
    if (m_NeedToOpenChap == true) {
        scrollView.jumpToRight();
        at("panLR/btnL").setVisible(false);
        at("panLR/btnR").setVisible(true);
    } else if (m_CurMapObj) {
        const double viewWidth = scrollView.getContentWidth();
        const double innerWidth = scrollView.getInnerContainerSize().width;
        const double x =
            std::clamp(m_CurMapObj->selectedX.value_or(0) - viewWidth / 2, 0.0, std::max(0.0, innerWidth - viewWidth));
        scrollView.setInnerContainerPosition({-x, scrollView.getInnerContainerPosition().y});
        checkBtnLR();
    }
}

void CCDupView::setBottomEnabled(bool on) {
    at<Button>("panDetail/btn/panel").changeEnabled(on);
    at<Button>("panDetail/btnStrategy").changeEnabled(on);
    bool sweepable = false;
    if (on) {
        const DungeonRow* row = DungeonConfig.find(m_nShowDupId);
        sweepable = row && m_nShowDupId <= currentSection() && isElite(*row) &&
                    _ctrler.getDB().getHardDupStar(m_nShowDupId) >= 3;
    }
    auto& sweep = at<Button>("panDetail/btnWipe");
    sweep.changeEnabled(sweepable);
    sweep.at("imgIcon").setGray(!sweepable);
}

void CCDupView::checkBtnLR() {
    Node& left = at("panLR/btnL");
    Node& right = at("panLR/btnR");
    left.setVisible(false);
    right.setVisible(false);
    const int chapter = chapterOf(m_nShowDupId);
    const DungeonChapRow* row = DungeonChapConfig.find(chapter);
    if (!row) return;
    auto& scrollView = at<ScrollView>("panBg/scv");
    const double x = scrollView.getInnerContainerPosition().x;
    const double viewWidth = scrollView.getContentWidth();
    const double innerWidth = scrollView.getInnerContainerSize().width;
    if (x >= -kArrowTolerance && chapter > 1) {
        left.setVisible(true);
    } else if (innerWidth <= std::abs(x) + viewWidth + kArrowTolerance && row->lastId() < currentSection()) {
        right.setVisible(true);
    }
}

void CCDupView::onArrow(bool right) {
    const int chapter = chapterOf(m_nShowDupId);
    if (!right) {
        if (chapter > 1) moveToChapter(chapter - 1);
        return;
    }
    const DungeonChapRow* row = DungeonChapConfig.find(chapter);
    if (!row || row->lastId() > currentSection()) return;
    moveToChapter(chapter + 1);
}

void CCDupView::moveToChapter(int chapter) {
    const int current = currentSection();
    if (chapter == chapterOf(current)) {
        if (const DungeonLimit limit = _ctrler.getLimitStr(current); !limit.open()) return Game.tipMsg(limit.text);
    }
    setNeedToOpenChap(false);
    updateCurShowId(chapter);
    playChapterCloud();
    Node& map = at("panBg");
    map.runAction(act::sequence({act::delay(kChapterMoveDelay),
                                 act::call({this,
                                            [this, chapter] {
                                                updateNormalDupMap(chapter);
                                                updateView();
                                                handleMove();
                                                p_playing_new_chapter = false;
                                            }}),
                                 act::scaleTo(kChapterZoomBack, 1)}));
}

void CCDupView::playerChangeChapAction(int chapter) {
    const DungeonLimit limit = _ctrler.getLimitStr(currentSection());
    if (!limit.open()) {
        p_playing_new_chapter = false;
        const std::optional<AttrTriple>& condition = limit.condition;
        if (condition && condition->is(E_BASE_ATTR::DH_ID)) {
            Game.tinyCom->showModalDialog(
                {.content = stringCfgCom.contentfmt("dh_lv_need_str", DhConfig.get(int(condition->num)).name),
                 .callback1 = {this, [](bool) {}},
                 .callback2 = {this, [](bool) { Game.dhCom->openRoleDhView(kRankPage); }}});
        } else {
            Game.tipMsg(limit.text);
        }
        return;
    }
    setNeedToOpenChap(false);
    updateCurShowId(chapter);
    playChapterCloud();
    Node& map = at("panBg");
    map.runAction(act::sequence({act::delay(kChapterOpenDelay),
                                 act::call({this,
                                            [this, chapter] {
                                                updateNormalDupMap(chapter);
                                                updateView();
                                                handleMove();
                                                at("panBg").setScale(kChapterZoom);
                                                p_playing_new_chapter = false;
                                            }}),
                                 act::scaleTo(kChapterZoomBack, 1)}));
}

void CCDupView::playChapterCloud() {
    if (!ChapCloudSpine) {
        const Ref<Spine> cloud = Spine::create("dungeon_cloud", {.ani = "animation", .isLoop = false});
        at("panel").addChild(cloud, 100);
        ChapCloudSpine = *cloud;
    }
    Spine& cloud = *ChapCloudSpine;
    cloud.fixParentCenterPos();
    cloud.hideFirstFrame();
    cloud.changeAnimation("animation", false);
}

// ---- The challenge

void CCDupView::handlebtnChallenge() {
    auto& button = at<Button>("panDetail/btn/panel");
    const auto rest = [](Widget& widget) {
        widget.setScale(1);
        widget.setBright(0);
    };
    onClick(button,
            [this, rest](Widget& widget) {
                rest(widget);
                onClickBtnChallenge();
            },
            {.touchBegan = {this,
                            [](Widget& widget) {
                                widget.setScale(kPressScale);
                                widget.setBright(kPressBrightening);
                            }},
             .touchCancel = {this, rest}});
}

void CCDupView::onClickBtnChallenge() {
    if (p_playing_new_chapter) return;
    if (m_NeedToOpenChap == true && m_moreSelected != true) {
        p_playing_new_chapter = true;
        const int chapter = chapterOf(currentSection());
        _ctrler.getDB().setOpenChapId(chapter);
        return playerChangeChapAction(chapter);
    }
    const DungeonRow* row = DungeonConfig.find(m_nShowDupId);
    if (!row) return;
    if (isElite(*row) && _ctrler.getRemainTimes(row->id) <= 0) {
        if (m_CurMapObj) m_CurMapObj->addChallengeTimes();
        return;
    }
    if (!isElite(*row) && row->id != currentSection()) return;
    if (row->mana_cost > Game.playerDB->getMana()) {
        Game.toolCom->openGainWayUI(kMana);
        return;
    }
    if (const DungeonLimit limit = _ctrler.getLimitStr(row->id); !limit.open()) {
        if (!row->condition.empty()) Game.toolCom->openGainWayUI(row->condition.front());
        return;
    }
    m_auto_select.reset();
    auto params = std::make_shared<deployParams>();
    params->battle_type = E_BATTLE_TYPE::NORMAL_DUP;
    params->dup_id = row->id;
    Game.deployCom->openBattleFightDelayDeploy(params);
}

void CCDupView::onWipeOut() {
    if (_ctrler.getDB().getHardDupStar(m_nShowDupId) < 3)
        return Game.tipMsg(stringCfgCom.content("dup_hard_wipe_need_3"));
    if (_ctrler.getRemainTimes(m_nShowDupId) <= 0) {
        if (m_CurMapObj) m_CurMapObj->addChallengeTimes();
        return;
    }
    _ctrler.openWipeOutView(m_nShowDupId);
}

Node* CCDupView::getWidget(std::string_view name) const {
    return name == "challenge" ? find("panDetail/btn/panel") : nullptr;
}

// ---- Notices

void CCDupView::notify(Topic topic, const EventData& data) {
    BaseMap::notify(topic, data);
    if (topic == Topic(cmd::DungeonBox)) return setBottomEnabled(false);
    if (topic == Topic(cmd::DungeonPass)) {
        const auto& pass = data.as<s2c_dungeon_pass>();
        if (pass.id != 0) return afterPass(pass.id);
        m_auto_select = false;
        return setBottomEnabled(true);
    }
    if (topic == Topic(cmd::DungeonHardUpdate)) {
        const auto& push = data.as<s2c_dungeon_hard_update>();
        if (push.hard_dup && m_CurMapObj) m_CurMapObj->refreshEliDup(*push.hard_dup);
        return;
    }
    if (topic == Topic(GlobalEvent::on_dungeon_selected)) {
        m_nShowDupId = int(data.value().asInt());
        const bool advancing = m_auto_select == true;
        m_auto_select = false;
        m_moreSelected = true;
        if (advancing && m_CurMapObj) m_CurMapObj->refreshStage();
        setBottomEnabled(true);
        return updateDetail(true);
    }
    if (topic == Topic(GlobalEvent::on_dungeon_auto_changed)) {
        m_auto_select = false;
        m_moreSelected = true;
        m_nShowDupId = int(data.value().asInt());
        setBottomEnabled(true);
        return updateDetail();
    }
    if (topic == Topic(GlobalEvent::on_dungeon_hard_star_update)) {
        if (const auto* star = data.find<Weak<Node>>(); star && *star) flyStarToAward(**star);
        return;
    }
    if (topic == Topic(11101) || topic == Topic(11102) || topic == Topic(15004)) refreshEntryRow();
}

void CCDupView::afterPass(int section) {
    m_nShowDupId = section;
    if (m_CurMapObj) m_CurMapObj->m_canSelected = section + 1;
    m_moreSelected = false;
    checkNextChap();
    if (m_auto_select != false && m_NeedToOpenChap != true) {
        setBottomEnabled(false);
        m_auto_select = true;
    } else {
        setBottomEnabled(true);
    }
    const auto step = [this](int number) {
        return act::call({this, [this, number] {
                              const bool advancing = m_auto_select == true;
                              if (!m_CurMapObj) return;
                              if (number == 1 ? advancing || m_NeedToOpenChap == true : advancing)
                                  m_CurMapObj->refreshStage(number);
                          }});
    };
    runAction(act::sequence({step(1), act::delay(kSecondStepDelay), step(2), act::delay(kThirdStepDelay), step(3)}));
    Game.dispatchCustomEvent(GlobalEvent::ON_DUP_PASS, Value(section));
}

void CCDupView::checkNextChap() {
    const DungeonChapRow* chapter = DungeonChapConfig.find(chapterOf(m_nShowDupId));
    if (chapter && chapter->lastId() + 1 == currentSection()) {
        setNeedToOpenChap(true);
        updateDetail();
    }
}

// ---- The entry row, idle box and scenery

void CCDupView::initEntryRow() {
    const struct {
        const char* name;
        const char* text;
        const char* icon;
    } entries[] = {
        {"btnAward", "进度奖励", "icon/trophy.png"},    {"btnSkin", "青禾装扮", "icon/robe.png"},
        {"btnManual", "我要变强", "icon/book.png"},     {"btnGift", "礼包", "icon/gift.png"},
        {"btnLiudao", "六道", "icon/gate.png"},         {"btnSanjie", "三界", "icon/mountain.png"},
        {"btnQuick", "快速战斗", "icon/hourglass.png"},
    };
    for (const auto& entry : entries) {
        Node& button = at(formatText("panTopBtn/%s", entry.name));
        button.at<Text>("txt").setString(entry.text);
        button.at<ImageView>("imgIcon").loadTexture(entry.icon);
    }
    onClick("panTopBtn/btnAward", [this] { _ctrler.openYonchuangView(); });
    onClick("panTopBtn/btnSkin", [this] { _ctrler.openQingheSkinView(); });
    onClick("panTopBtn/btnManual", [this] { _ctrler.openPowerManualView(); });
    onClick("panTopBtn/btnQuick", [this] { _ctrler.openQuickFightView(); });
    onClick("panTopBtn/btnGift", [] { notYetBuiltOpener("CCDupView::openGift"); });
    onClick("panTopBtn/btnLiudao", [] { notYetBuiltOpener("CCDupView::openLiudao"); });
    onClick("panTopBtn/btnSanjie", [] { notYetBuiltOpener("CCDupView::openSanjie"); });
    onClick("btnIdle", [this] { _ctrler.openSettleView(); });
}

void CCDupView::refreshEntryRow() {
    at("panTopBtn/btnAward/panRed").setVisible(_ctrler.yongChuangRed());
    at("panTopBtn/btnQuick/panRed").setVisible(_ctrler.getDB().getQuickFightRed());
    at("btnIdle/panRed").setVisible(_ctrler.getDB().getOfflineRewardCount() > 0);
    notYetBuilt("CCDupView::refreshEntryRow");
}

void CCDupView::onSecondEvent(double /*dt*/) {
    notYetBuilt("CCDupView::onSecondEvent");
}

void CCDupView::createFigures() {
    notYetBuilt("CCDupView::createFigures");
}

void CCDupView::handleMove() {
    notYetBuilt("CCDupView::handleMove");
}

void CCDupView::flyStarToAward(Node& /*star*/) {
    notYetBuilt("CCDupView::flyStarToAward");
}

/*
 * Runs the dungeon screen: a scrollable chapter map, the detail panel of one section, the
 * challenge and sweep buttons, a row of entries to other systems and moving scenery. Its parts
 * share m_nShowDupId, the section on show, and two optional flags: m_NeedToOpenChap, set while a
 * finished chapter's successor waits to be opened, and m_auto_select, which steers the advance
 * after a win. Entering builds the map once and later only refreshes the detail. Server replies
 * and section events arrive in notify, which changes that state before the buttons and panel are
 * redrawn. Chapter changes go through enterChapter, which swaps the map under a cloud effect.
 */
#include "ui/dungeon/CCDupView.h"

#include "Game.h"
#include "config/DhConfig.h"
#include "config/DungeonConfig.h"
#include "config/GuideConfig.h"
#include "config/RoleResConfig.h"
#include "config/StringTable.h"
#include "data/AttrCom.h"
#include "data/GameCom.h"
#include "data/GameSystemCom.h"
#include "data/LocalDB.h"
#include "engine/action/Actions.h"
#include "engine/core/Random.h"
#include "engine/core/Services.h"
#include "engine/widget/Button.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/ScrollView.h"
#include "engine/widget/Text.h"
#include "protocol/player.h"
#include "types/GlobalEvent.h"
#include "types/HudType.h"
#include "types/SystemFuncType.h"
#include "ui/common/Actor.h"
#include "ui/common/GuideKeys.h"
#include "ui/common/ModalDialogParams.h"
#include "ui/common/Spine.h"
#include "ui/common/display.h"
#include "ui/dailyDungeon/DailyDungeonCom.h"
#include "ui/deploy/DeployCom.h"
#include "ui/deploy/deployParams.h"
#include "ui/dungeon/CCDupMap.h"
#include "ui/dungeon/DungeonCom.h"
#include "ui/guide/GuideCom.h"
#include "ui/recharge/RechargeCom.h"
#include "ui/role/PlayerDB.h"
#include "ui/roleDh/RoleDhCom.h"
#include "ui/tool/ToolCom.h"
#include "util/common_util.h"

namespace {

// The waiting chapter opening is also kept in the local store under this key, so that a newly
// created view can pick it up in onEnter.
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

}  // namespace

// Without a section from the caller the view starts at the current one. The layout and handlers
// are ready after construction, but the map, the figures and the scenery are not built until the
// first onEnter.
CCDupView::CCDupView(DungeonCom* ctrler, std::optional<int> section) : BaseMap(ctrler), _ctrler(*ctrler) {
    buildWidgets();
    m_nShowDupId = section.value_or(currentSection());
    _ctrler.setNormalRed(false);
}

int CCDupView::currentSection() const {
    return _ctrler.getDB().getSectionId();
}

// Gives 0 for a section that is missing from the table. Callers that need the chapter's row look
// it up with find and test the result, so an unknown section leaves the view as it is.
int CCDupView::chapterOf(int section) const {
    const DungeonRow* row = DungeonConfig.find(section);
    return row ? row->chapter : 0;
}

void CCDupView::buildWidgets() {
    loadLayout("ui/dungeon/CCDupMain", ViewType::fullScr);
    onClick("panel/btnClose", [this] { destroy(); });
    ScrollView& scrollView = at<ScrollView>("panBg/scv");
    scrollView.setScrollBarEnabled(false);
    // The arrows depend on how far the map is scrolled, so they are worked out again on each
    // container move and once more when the automatic scrolling has ended.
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
    // New dungeon data touches just the quick fight mark and the map's selection here. The detail
    // panel is redrawn by the handlers in notify and by refresh.
    listenCustomEvent(GlobalEvent::on_dungeon_data_update, [this] {
        updateQuickFightRed();
        if (m_CurMapObj) m_CurMapObj->checkDupSelected();
    });
}

// ---- Entering

void CCDupView::onEnter() {
    BaseMap::onEnter();
    initLilianRed();
    // An unset flag means that this view has not yet learned whether a chapter waits to be opened,
    // so the stored value is consulted. Once the flag holds true or false, later entries skip
    // this.
    if (!m_NeedToOpenChap) {
        if (Game.localDB->getPlayerIntValue(kNeedToOpenChapKey).value_or(0) != 0) {
            const int current = currentSection();
            const DungeonChapRow* chapter = DungeonChapConfig.find(chapterOf(current));
            // The stored flag counts only while the current section is the first of its chapter,
            // and not section 1, which has no chapter before it. If a chapter starts at section
            // 21, a current section of 21 keeps the flag, while 22 shows the chapter has been
            // entered already, so the flag is dropped.
            if (!chapter || current != chapter->firstId() || current == 1) {
                setNeedToOpenChap(false);
                // The call above clears the stored value and leaves the member at false. Resetting
                // the member makes it unset again, so the next entry consults the store once more.
                m_NeedToOpenChap.reset();
            } else {
                m_NeedToOpenChap = true;
            }
        }
    }
    scheduleUpdate(1);
    // The first entry works with the data already at hand. Each later one, such as a return from
    // another view, asks the server for fresh data.
    if (__count > 0) _ctrler.reqGetDungeonData();
    ++__count;
    // The figures and the map are built a single time, as a second pass through initCreateSpine
    // would add the figures again. The map must come before updateView, because updateNormalDupMap
    // may lower m_nShowDupId and updateDetail scrolls to the position the new map reports.
    if (!m_bInitNomarl) {
        m_bInitNomarl = true;
        initCreateSpine();
        updateNormalDupMap();
        updateView();
    } else {
        updateDetail();
    }
    handleMove();
    updateYongchuangPan();
    updateGiftShow();
    checkClose();
}

// Leaves the view by itself after a win in a section whose row has auto_back set to 1. The value
// -1 means there is no such win to handle, and it is written back before leaving so that the same
// win cannot close the view twice.
void CCDupView::checkClose() {
    const int won = _ctrler.getDupIdFinishClose();
    if (won == -1) return;
    const DungeonRow* row = DungeonConfig.find(won);
    if (!row || row->auto_back != 1) return;
    _ctrler.setDupIdFinishClose(-1);
    // The view only passes through on its way home: the guide decides once it has gone from the views, not on it.
    if (Game.guideCom) Game.guideCom->pauseGuideUpdate();
    doSthDelay([this] {
        if (Game.guideCom) {
            // The resume is bound to Game and not to this view, since the view is destroyed right
            // after. Running it a frame later lets the guide look at the screen once the view has
            // gone. guideCom is tested again because it is read afresh at that time.
            common_util::doSthNextFrame({&Game, [] {
                                             if (Game.guideCom) Game.guideCom->resumeGuideUpdate();
                                         }});
        }
        destroy();
    });
}

// Does nothing while a battle is on the screen. The panel is brought up to date by the next entry
// or by a later refresh.
void CCDupView::refresh() {
    if (Game.getScenceIdx() == SCENCE_ID::BATTLE) return;
    updateView();
}

void CCDupView::updateView() {
    updateBubbleSpine();
    updateTitle();
    updateZoneSkin();
    updateDetail();
}

// ---- Chapters

void CCDupView::setNeedToOpenChap(bool waiting) {
    // Every change to a definite value goes through here so that the member and the stored copy
    // agree. The one direct write of true, in onEnter, repeats what the store already holds.
    m_NeedToOpenChap = waiting;
    Game.localDB->setPlayerIntValue(kNeedToOpenChapKey, waiting ? 1 : 0);
}

// Picks the furthest section of the chapter that the player has reached. With a last section of
// 20, a current section of 15 gives 15 and a current section of 27 gives 20. An unknown chapter
// leaves the shown section alone.
void CCDupView::updateCurShowId(int chapter) {
    const DungeonChapRow* row = DungeonChapConfig.find(chapter);
    if (row) m_nShowDupId = std::min(row->lastId(), currentSection());
}

// Replaces the map, hands its parts to the base class and puts in the chapter's background
// effects. Without a chapter argument it takes the chapter of the section on show.
void CCDupView::updateNormalDupMap(std::optional<int> chapter) {
    int shown = chapter.value_or(chapterOf(m_nShowDupId));
    std::optional<int> selection = m_nShowDupId;
    // While a new chapter waits, the finished one stays on screen with nothing selected. If
    // section 21 opens chapter 3, chapter 2 is shown and m_nShowDupId drops to 20. Because this
    // steps back on each call, enterChapter clears the flag before it gets here.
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
    // The base class receives the scroll view, the role and the map node first, as focusOnRole
    // comes after them and takes no arguments. A map without a role is not focused.
    setScollView(scrollView);
    if (Node* role = map->getRole()) setRole(*role);
    if (Node* mapNode = map->getMapNode()) setMap(*mapNode);
    if (map->getRole()) focusOnRole();

    Node& effects = at("panMapEffet/panEffect");
    Node& particles = at("panMapEffet/panPaticle");
    // The effects of the previous chapter would otherwise stay and pile up with each change of
    // chapter.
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

// Fills the panel for m_nShowDupId and then scrolls the map to that section. Pass keepScroll when
// the player has just tapped a section, so that the map does not move away under the finger.
void CCDupView::updateDetail(bool keepScroll) {
    const DungeonRow* row = DungeonConfig.find(m_nShowDupId);
    if (!row) return;
    // The offer to open a chapter gives way once a section has been selected, since m_moreSelected
    // is then true and the panel shows that section instead.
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
    // A recommended power of 1000 shows green from 1000 upwards, yellow at 850, which is 85
    // percent, and red at 750. The first test also keeps a recommendation of 0 away from the
    // division, and the line is hidden for it further down.
    powerText.setColor(recommended <= power                                           ? kPowerEnough
                       : double(power) / double(recommended) * 100 >= kPowerNearShare ? kPowerNear
                                                                                      : kPowerShort);
    at("panTxtDup/panRecomPower").setVisible(recommended > 0);
    powerText.setString(stringCfgCom.contentfmt("dungeon_power_tips", recommended));

    // The limit text and the mana cost share the panel: a closed section shows its reason, an open
    // one its price. While a chapter waits to be opened both are hidden, and the block for that
    // case below decides whether a reason appears.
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
    // m_auto_select has no value from the start of a challenge until its result or a selection
    // arrives, which keeps the sweep button off in that time. Stars are not looked at here:
    // onWipeOut checks them and answers with a tip.
    const bool sweepable = m_auto_select.has_value() && row->isElite();
    sweep.changeEnabled(sweepable);
    sweep.at("imgIcon").setGray(!sweepable);

    if (waiting) {
        // The limit that matters now belongs to the current section, the first of the new chapter,
        // and not to the one on show. The button stays enabled even so, because pressing it
        // explains what is lacking.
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
    // With a chapter waiting, the map rests at its right end, next to the arrow that leads on,
    // instead of centring on a section.
    if (m_NeedToOpenChap == true) {
        scrollView.jumpToRight();
        at("panLR/btnL").setVisible(false);
        at("panLR/btnR").setVisible(true);
    } else if (m_CurMapObj) {
        const double viewWidth = scrollView.getContentWidth();
        const double innerWidth = scrollView.getInnerContainerSize().width;
        // Centres the selected section and stops at the map's ends. With a view 750 wide and a map
        // of 2000, a section at 900 gives 525, one at 200 gives 0 and one at 1900 gives 1250. The
        // inner max keeps the upper bound from falling below 0 on a map narrower than the view, as
        // std::clamp needs ordered bounds. The container moves left, hence the minus sign.
        const double x =
            std::clamp(m_CurMapObj->selectedX.value_or(0) - viewWidth / 2, 0.0, std::max(0.0, innerWidth - viewWidth));
        scrollView.setInnerContainerPosition({-x, scrollView.getInnerContainerPosition().y});
        checkBtnLR();
    }
}

// Switches the challenge, strategy and sweep buttons together. The sweep button also needs an
// elite section that has been reached and holds three stars. updateDetail sets the same button by
// its own rule, so whichever of the two runs last decides its state.
void CCDupView::setBottomEnabled(bool on) {
    at<Button>("panDetail/btn/panel").changeEnabled(on);
    at<Button>("panDetail/btnStrategy").changeEnabled(on);
    bool sweepable = false;
    if (on) {
        const DungeonRow* row = DungeonConfig.find(m_nShowDupId);
        sweepable = row && m_nShowDupId <= currentSection() && row->isElite() &&
                    _ctrler.getDB().getHardDupStar(m_nShowDupId) >= 3;
    }
    auto& sweep = at<Button>("panDetail/btnWipe");
    sweep.changeEnabled(sweepable);
    sweep.at("imgIcon").setGray(!sweepable);
}

// Shows at most one arrow, and hides both when the chapter is unknown.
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
    // The container's x is 0 at the left end and falls as the map scrolls right. With a view of
    // 750 and a map of 2000, the left arrow shows from x = -30 upwards, and the right one from x =
    // -1220 downwards. The right arrow also needs the whole chapter to lie behind the current
    // section. On a map that fits the view, the left arrow wins.
    if (x >= -kArrowTolerance && chapter > 1) {
        left.setVisible(true);
    } else if (innerWidth <= std::abs(x) + viewWidth + kArrowTolerance && row->lastId() < currentSection()) {
        right.setVisible(true);
    }
}

// Checks the borders again instead of relying on the arrows' visibility: nothing lies left of
// chapter 1, and a chapter whose last section is still ahead cannot be left to the right.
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

// The chapter of the current section may still be closed by a condition, so its limit is tested
// and its text shown as a tip. Other chapters are entered without that test.
void CCDupView::moveToChapter(int chapter) {
    const int current = currentSection();
    if (chapter == chapterOf(current)) {
        if (const DungeonLimit limit = _ctrler.getLimitStr(current); !limit.open()) return Game.tipMsg(limit.text);
    }
    enterChapter(chapter, kChapterMoveDelay, false);
}

// Opens the waiting chapter after the challenge button was pressed, or tells the player what is
// lacking.
void CCDupView::playerChangeChapAction(int chapter) {
    const DungeonLimit limit = _ctrler.getLimitStr(currentSection());
    if (!limit.open()) {
        // onClickBtnChallenge set this flag before calling. If it stayed true on this early way
        // out, every later press of the challenge button would be ignored.
        p_playing_new_chapter = false;
        const std::optional<AttrTriple>& condition = limit.condition;
        // For this kind of condition a dialog names what is needed, and its second button leads to
        // the matching view. Other conditions get a plain tip.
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
    enterChapter(chapter, kChapterOpenDelay, true);
}

void CCDupView::enterChapter(int chapter, double delay, bool zoomIn) {
    // The flag goes first, since updateNormalDupMap would otherwise step back to the chapter
    // before. The section to show is settled next, because the delayed rebuild reads it.
    setNeedToOpenChap(false);
    updateCurShowId(chapter);
    playChapterCloud();
    // The old map stays until the delay has passed, with the cloud playing over it. Then the map,
    // the panel and the scenery are renewed in that order. A chapter opened for the first time
    // starts at three times its size and shrinks to normal in half a second; for the arrows the
    // scale is already 1, so the last action changes nothing visible.
    at("panBg").runAction(act::sequence({act::delay(delay),
                                         act::call({this,
                                                    [this, chapter, zoomIn] {
                                                        updateNormalDupMap(chapter);
                                                        updateView();
                                                        handleMove();
                                                        if (zoomIn) at("panBg").setScale(kChapterZoom);
                                                        p_playing_new_chapter = false;
                                                    }}),
                                         act::scaleTo(kChapterZoomBack, 1)}));
}

// The cloud is created at the first use and replayed from then on. It does not loop, so each
// chapter change has to start the animation again.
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
    // Used for both release and cancel, so a finger that slides off the button does not leave it
    // enlarged and bright.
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

// The checks run from the general to the particular, and each one that fails ends the press: a
// chapter change under way, a chapter waiting to be opened, the tries left, the progress, the mana
// and finally the section's own limit.
void CCDupView::onClickBtnChallenge() {
    if (p_playing_new_chapter) return;
    if (m_NeedToOpenChap == true && m_moreSelected != true) {
        // Blocks further presses until enterChapter has built the new map or
        // playerChangeChapAction has found the chapter closed.
        p_playing_new_chapter = true;
        const int chapter = chapterOf(currentSection());
        _ctrler.getDB().setOpenChapId(chapter);
        return playerChangeChapAction(chapter);
    }
    const DungeonRow* row = DungeonConfig.find(m_nShowDupId);
    if (!row) return;
    if (row->isElite() && _ctrler.getRemainTimes(row->id) <= 0) {
        if (m_CurMapObj) m_CurMapObj->addChallengeTimes();
        return;
    }
    // A normal section can be fought only while it is the current one. Elite sections may be
    // fought again as long as tries remain.
    if (!row->isElite() && row->id != currentSection()) return;
    if (row->mana_cost > Game.playerDB->getMana()) {
        Game.toolCom->openGainWayUI(kMana);
        return;
    }
    if (const DungeonLimit limit = _ctrler.getLimitStr(row->id); !limit.open()) {
        if (!row->condition.empty()) Game.toolCom->openGainWayUI(row->condition.front());
        return;
    }
    // Clears what earlier selections left behind. afterPass advances unless this flag is false, so
    // a win counts as a reason to advance if no selection came in between.
    m_auto_select.reset();
    auto params = std::make_shared<deployParams>();
    params->battle_type = E_BATTLE_TYPE::NORMAL_DUP;
    params->dup_id = row->id;
    Game.deployCom->openBattleFightDelayDeploy(params);
}

// Tests the stars before the tries, so a section with fewer than three stars gets the tip and not
// the offer of more tries.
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

// Resolves guide paths that carry a section number, under the key "section" for the stage on the
// map or "challenge" for the button. Other paths go to the base class.
Node* CCDupView::seekGuideWidget(std::string_view path) {
    const std::optional<int> stage = guideKeyNumber(path, "section");
    const std::optional<int> section = stage ? stage : guideKeyNumber(path, "challenge");
    if (!section) return BaseMap::seekGuideWidget(path);
    const int current = currentSection();
    // A section already won has nothing left to press, so the detail panel stands in for it.
    // checkViewGuideCanSkip recognises the step by that panel.
    if (*section < current) return find("panDetail");
    // A section not reached yet waits for the one before it to be won.
    if (*section > current) return nullptr;
    // The challenge button acts on the section on show, so it is offered to the guide only when
    // that is the section the step asks for. A stage likewise needs the map of its own chapter.
    if (!stage) return m_nShowDupId == *section ? find("panDetail/btn/panel") : nullptr;
    CCDupMap* map = getMap();
    if (!map || map->getChapter() != chapterOf(*section)) return nullptr;
    return map->getStage(findDupIdxInChap(*section));
}

// A step can be skipped when seekGuideWidget answered with the detail panel. The path is read as
// well, so a step that points at this panel for another reason is not skipped.
bool CCDupView::checkViewGuideCanSkip(Node& widget, int guideId) {
    const GuideRow* step = GuideConfig.find(guideId);
    if (!step || &widget != find("panDetail")) return false;
    const std::string path = step->widgetText(1);
    return guideKeyNumber(path, "section") || guideKeyNumber(path, "challenge");
}

// ---- Notices

void CCDupView::notify(Topic topic, const EventData& data) {
    BaseMap::notify(topic, data);
    if (topic == Topic(cmd::DungeonBox)) return setBottomEnabled(false);
    if (topic == Topic(cmd::DungeonPass)) {
        // An id of 0 means that no section was won: advancing is switched off and the buttons come
        // back. Any other id is handled by afterPass.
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
        // The old value is read before it is cleared. If the player selects a section during the
        // advance, the stage is refreshed at once, and the timed steps of afterPass still to come
        // find the flag no longer true and do nothing.
        const bool advancing = m_auto_select == true;
        m_auto_select = false;
        m_moreSelected = true;
        if (advancing && m_CurMapObj) m_CurMapObj->refreshStage();
        setBottomEnabled(true);
        // Runs after setBottomEnabled, so the sweep button ends up in the state that updateDetail
        // gives it. The scroll position is kept because the player chose a section already in
        // view.
        return updateDetail(true);
    }
    if (topic == Topic(GlobalEvent::on_dungeon_auto_changed)) {
        m_auto_select = false;
        m_moreSelected = true;
        m_nShowDupId = int(data.value().asInt());
        setBottomEnabled(true);
        // Unlike a selection by the player, this change may lie outside the visible part, so the
        // map scrolls to it.
        return updateDetail();
    }
    if (topic == Topic(GlobalEvent::on_dungeon_hard_star_update)) {
        // The star is held weakly and may be gone by the time the event arrives, so both the
        // payload and the node are tested.
        if (const auto* star = data.find<Weak<Node>>(); star && *star) playRunStarAnimation(**star);
        return;
    }
    if (topic == Topic(11101) || topic == Topic(11102) || topic == Topic(15004)) updateGiftShow();
}

void CCDupView::afterPass(int section) {
    // The won section must be on show before checkNextChap, which takes the chapter from it.
    // Clearing m_moreSelected lets the panel offer the new chapter even if a section had been
    // selected before the fight.
    m_nShowDupId = section;
    if (m_CurMapObj) m_CurMapObj->m_canSelected = section + 1;
    m_moreSelected = false;
    checkNextChap();
    // An unset flag also passes this test, which is the state onClickBtnChallenge leaves behind.
    // With the advance under way the buttons are off, and the section events in notify turn them
    // on again.
    if (m_auto_select != false && m_NeedToOpenChap != true) {
        setBottomEnabled(false);
        m_auto_select = true;
    } else {
        setBottomEnabled(true);
    }
    const auto step = [this](int number) {
        return act::call({this, [this, number] {
                              // The flag is read when the step runs, not when it is queued, so a
                              // selection made in the meantime stops the rest. The first step also
                              // runs with a chapter waiting, to renew the stage just won; the
                              // second and third belong to the advance.
                              const bool advancing = m_auto_select == true;
                              if (!m_CurMapObj) return;
                              if (number == 1 ? advancing || m_NeedToOpenChap == true : advancing)
                                  m_CurMapObj->refreshStage(number);
                          }});
    };
    // The steps fall at 0, 0.3 and 0.5 seconds, as the delays add up.
    runAction(act::sequence({step(1), act::delay(kSecondStepDelay), step(2), act::delay(kThirdStepDelay), step(3)}));
    Game.dispatchCustomEvent(GlobalEvent::ON_DUP_PASS, Value(section));
}

// A chapter waits to be opened when the one on show ends right before the current section, for
// example with a last section of 20 and a current one of 21. This relies on the progress having
// moved on already.
void CCDupView::checkNextChap() {
    const DungeonChapRow* chapter = DungeonChapConfig.find(chapterOf(m_nShowDupId));
    if (chapter && chapter->lastId() + 1 == currentSection()) {
        setNeedToOpenChap(true);
        updateDetail();
    }
}

// ---- The entry row

namespace {

struct EntrySlot {
    int slot;
    const char* button;
};
/// The row's order, which puts the gift before the power manual.
constexpr EntrySlot kEntryRow[] = {{1, "btnYongchuang"}, {2, "btnSkin"},   {4, "btnGift"},    {3, "btnPower"},
                                   {6, "btnLiuDao"},     {7, "btnSanJie"}, {8, "btnQuickBat"}};
constexpr double kEntryGap = 20;
constexpr int kPowerManualSystem = 1002;
constexpr int kFirstRechargeSystem = 18;
constexpr const char* kGiftName = "vip_gift_name";

constexpr int64_t kPileStep = 720;
constexpr int64_t kPileTopLevel = 5;
constexpr double kPileBrightening = 0.3;
constexpr double kClaimDelay = 0.9;
constexpr double kSceneSpeed = 260;
constexpr int kDecorationLeft = 100;
constexpr int kDecorationRight = 500;
constexpr int kDecorationZ = 100;
constexpr double kRoleScale = 1.3;
constexpr int kRoleSubFile = 3;
constexpr int kBubbleFirstSection = 4;
constexpr int kBubbleLastSection = 6;
constexpr double kSkinScaleDivisor = 10000;
constexpr const char* kHeroEffect = "120";
constexpr const char* kHeroineEffect = "110";
constexpr const char* kBubbleEffect = "dungeon11";
constexpr const char* kGhostEffect = "dungeon6";
constexpr const char* kMainEffect = "dungeon7";
constexpr const char* kAwardBoxEffect = "com_award_box";
constexpr const char* kAwardPileEffect = "dungeon_award";
constexpr const char* kPlainLookEffect = "zoneSkin1";
constexpr const char* kSummerLookEffect = "zoneSkin2";

// The flight of a collected thing.
constexpr int kStarZ = 200;
constexpr double kHopScale = 0.8;
constexpr double kHopScaleTime = 0.1;
constexpr double kFadeTime = 0.5;
constexpr double kPulseScale = 1.2;
constexpr double kPulseTime = 0.12;
constexpr int kPulses = 10;

// The slot number is part of the node's name: 4 gives "panTopBtn/panBtn4".
std::string slotPath(int slot) {
    return formatText("panTopBtn/panBtn%s", slot);
}

}  // namespace

void CCDupView::initEntryRow() {
    onClick("btnYongchuang", [this] { onYongchuang(); });
    onClick("btnSkin", [this] { _ctrler.openQingheSkinView(); });
    onClick("btnPower", [this] { onPowerClick(); });
    onClick("btnLiuDao", [this] { onLiuDaoClicked(); });
    onClick("btnSanJie", [this] { onSanJieClicked(); });
    onClick("btnQuickBat", [this] { onEnterClicked(); });
    auto& gift = at<Widget>("btnGift");
    onClick(gift,
            [this](Widget& widget) {
                widget.setBright(0);
                onGiftClicked();
            },
            {.touchBegan = {this, [](Widget& widget) { widget.setBright(kPileBrightening); }},
             .touchCancel = {this, [](Widget& widget) { widget.setBright(0); }}});
    // The gift slot stays hidden until updateGiftShow, which onEnter calls, has looked at the
    // recharge state.
    at(slotPath(4)).setVisible(false);
    updateQuickFightRed();

    listenCustomEvent(GlobalEvent::NOTIFY_HUD,
                      [this](const Event& event) { onHudTopic(event.data.value().toString()); });
    listenCustomEvent(GlobalEvent::ON_ROLE_ATTR_ADD, [this] { refreshMana(); });
    listenCustomEvent(GlobalEvent::ON_GET_PLAYER_DATA, [this] {
        refreshMana();
        initLilianRed();
    });
    listenCustomEvent(GlobalEvent::GAME_PERSON_MODIFY_IMG, [this] { refreshSkinBtn(); });
    listenCustomEvent(GlobalEvent::ON_RCG_SUCCESS, [this] {
        refreshSkinBtn();
        if (m_CurMapObj) m_CurMapObj->refreshMonthCard();
    });
    listenCustomEvent(GlobalEvent::ON_SYSTEM_OPEN, [this] {
        initLilianRed();
        updateQuickFightRed();
    });
    listenCustomEvent(GlobalEvent::on_daily_dungeon_update, [this] { initLilianRed(); });
}

void CCDupView::onHudTopic(std::string_view topic) {
    if (topic == HudTopic::Activity) updateYongchuangPan();
    if (topic == HudTopic::Task) updateTopBtnList();
}

void CCDupView::refreshMana() {
    at<Text>("panMana/txt1").setString(stringCfgCom.content("mana"));
    at<Text>("panMana/txt2").setString(formatText("%s/%s", Game.playerDB->getMana(), kManaShown));
}

// Packs the visible slots from the left with a gap of 20. Slots 80 and 100 wide start at 0 and
// 100, and a third would start at 220. The anchor is added because a position refers to the anchor
// and not to the left edge. Call this after any change to a slot's visibility, or the row keeps a
// hole or an overlap.
void CCDupView::updateTopBtnList() {
    Node& row = at("panTopBtn");
    double x = 0;
    for (const EntrySlot& entry : kEntryRow) {
        Node* slot = row.find(formatText("panBtn%s", entry.slot));
        if (!slot || !slot->isVisible()) continue;
        const double width = slot->getContentWidth() * slot->getScaleX();
        slot->setPositionX(x + slot->getAnchorPoint().x * width);
        x += width + kEntryGap;
    }
}

// Shows the slots whose systems are open. The counts behind the red marks are asked for only when
// the system is open, as a hidden slot needs none.
void CCDupView::initLilianRed() {
    const GameSystemCom& systems = *Game.gameSystemCom;
    const bool liudao = systems.isOpenBySystemId(E_SYSTEM_ID::LIU_DAO);
    at(slotPath(6)).setVisible(liudao);
    if (liudao) at("btnLiuDao/panRed").setVisible(Game.ddCom->getLiudaoRedNum() > 0);
    const bool sanjie = systems.isOpenBySystemId(E_SYSTEM_ID::SAN_JIE);
    at(slotPath(7)).setVisible(sanjie);
    if (sanjie) at("btnSanJie/panRed").setVisible(Game.ddCom->getSanjieRedNum() > 0);
    at(slotPath(3)).setVisible(systems.isOpenBySystemId(kPowerManualSystem));
    updateTopBtnList();
}

void CCDupView::updateYongchuangPan() {
    at("btnYongchuang/panRed").setVisible(_ctrler.yongChuangRed());
    at(slotPath(1)).setVisible(true);
    updateTopBtnList();
}

void CCDupView::updateGiftShow() {
    RechargeCom& recharge = *Game.rcgCom;
    Node& slot = at(slotPath(4));
    // With this recharge closed the slot goes and the row closes up. Otherwise it also needs a
    // gift level and an open system, and the mark and name are set only once that system is open.
    if (!recharge.isOpenFrcg()) {
        slot.setVisible(false);
        return updateTopBtnList();
    }
    slot.setVisible(recharge.getGiftVipLv().has_value() && recharge.isOpenFrcgSys());
    if (Game.gameSystemCom->isOpenBySystemId(kFirstRechargeSystem)) {
        at("btnGift/panRed").setVisible(recharge.getRedNum() > 0 || recharge.getFRcgRed());
        at<Text>("btnGift/txtName").setString(stringCfgCom.content(kGiftName));
        at("btnGift/panAnim").setVisible(true);
    }
    updateTopBtnList();
}

void CCDupView::updateQuickFightRed() {
    at("btnQuickBat/panRed").setVisible(_ctrler.getDB().getQuickFightRed());
}

// The remaining quick fights may not be known yet; the text is then left empty instead of showing
// a made-up count.
void CCDupView::updateTitle() {
    const std::optional<int> left = _ctrler.getDB().getQFTimes();
    at<Text>("btnQuickBat/txtTimes").setString(left ? formatText("%s/%s", *left, _ctrler.getQuickTimes()) : "");
}

// Also renews the gift entry, so the listeners for a changed look and a finished recharge get both
// from this one call.
void CCDupView::refreshSkinBtn() {
    at("btnSkin/panRed").setVisible(_ctrler.skinRed());
    updateGiftShow();
}

void CCDupView::onYongchuang() {
    _ctrler.openYonchuangView();
}

void CCDupView::onPowerClick() {
    _ctrler.openPowerManualView();
}

void CCDupView::onGiftClicked() {
    Game.rcgCom->openFrcgView();
}

void CCDupView::onLiuDaoClicked() {
    if (!Game.gameSystemCom->isOpenBySystemId(E_SYSTEM_ID::LIU_DAO))
        return Game.tipMsg(Game.gameSystemCom->getSystemOpenConditionStr(E_SYSTEM_ID::LIU_DAO));
    Game.ddCom->openLiudao();
}

void CCDupView::onSanJieClicked() {
    if (!Game.gameSystemCom->isOpenBySystemId(E_SYSTEM_ID::SAN_JIE))
        return Game.tipMsg(Game.gameSystemCom->getSystemOpenConditionStr(E_SYSTEM_ID::SAN_JIE));
    Game.ddCom->openSanjie();
}

void CCDupView::onEnterClicked() {
    if (Game.gameSystemCom->checkSystemOpenBySysId(DungeonRule::kQuickFightSystem, true)) _ctrler.openQuickFightView();
}

// ---- The idle reward box and the figures

void CCDupView::onSecondEvent(double /*dt*/) {
    // The reward pile is hidden behind the battle, so its level is left for the first tick after
    // it.
    if (Game.getScenceIdx() == SCENCE_ID::BATTLE) return;
    updateAwardBoxAnima();
}

// Adds its figures without removing earlier ones, so it must run once per view; onEnter sees to
// that with m_bInitNomarl.
void CCDupView::initCreateSpine() {
    createAwardBox();

    for (const char* path : {"panRoleGrp/panpaopao", "panZoneGrp/panpaopao"}) {
        const Ref<Spine> bubbles = Spine::create(kBubbleEffect, {.ani = "animation"});
        at(path).addChild(bubbles);
        bubbles->fixParentCenterPos();
    }

    Node& role = at("panRoleGrp/panRole");
    const Ref<Spine> figure = Spine::create(Game.playerDB->getGender() == 1 ? kHeroEffect : kHeroineEffect,
                                            {.ani = "animation", .scale = kRoleScale, .sub_file_idx = kRoleSubFile});
    role.addChild(figure);
    figure->fixParentCenterPos();
    figure->addMiniShadow();
    m_roleSpine = *figure;

    for (const auto& [path, effect] : {std::pair{"panGhost", kGhostEffect}, std::pair{"panmain", kMainEffect}}) {
        const Ref<Spine> still = Spine::create(effect, {.ani = "animation"});
        at(path).addChild(still);
        still->fixParentCenterPos();
    }
}

// Creates the box, which loops, and the pile, which stays hidden until updateAwardBoxAnima finds
// at least level 1. The touch area is a separate panel, while the pressed look is given to the
// pile.
void CCDupView::createAwardBox() {
    Node& boxPanel = at("panBoxSpine");
    const Ref<Spine> box = Spine::create(kAwardBoxEffect, {.ani = "animation",
                                                           .isLoop = true,
                                                           .x = boxPanel.getContentWidth() / 2,
                                                           .y = boxPanel.getContentHeight() / 5});
    boxPanel.addChild(box);
    m_AwardBoxSpine = *box;

    Node& pilePanel = at("panAwardSpine");
    const Ref<Actor> pile = Actor::create(kAwardPileEffect, {.ani = "01", .y = pilePanel.getContentHeight() / 5});
    pilePanel.addChild(pile);
    pile->setVisible(false);
    m_SpineAward = *pile;

    onClick("panGetAward",
            [this](Widget&) {
                if (m_SpineAward) m_SpineAward->setBright(0);
                onSettleClicked();
            },
            {.touchBegan = {this,
                            [this](Widget&) {
                                if (m_SpineAward) m_SpineAward->setBright(kPileBrightening);
                            }},
             .touchCancel = {this, [this](Widget&) {
                                 if (m_SpineAward) m_SpineAward->setBright(0);
                             }}});
}

// One level for each full 720 of elapsed time, from 0 to 5: 700 gives 0, 1500 gives 2, and 3600 or
// more gives 5. The clamp also turns a negative time into 0.
int CCDupView::idlePileLevel(int64_t elapsed) {
    return int(std::clamp<int64_t>(elapsed / kPileStep, 0, kPileTopLevel));
}

void CCDupView::updateAwardBoxAnima() {
    if (!m_SpineAward) return;
    const int level = idlePileLevel(_ctrler.getDB().getElapsedTime());
    // Without this test the animation would start over at each tick. Level 3 plays "03".
    if (m_AwardSpineIdx == level) return;
    m_SpineAward->setVisible(level >= 1);
    m_SpineAward->changeAnimation(formatText("0%s", level), true);
    m_AwardSpineIdx = level;
}

void CCDupView::onSettleClicked() {
    if (m_AwardBoxSpine) m_AwardBoxSpine->changeAnimation("animation1", false, "animation");
    // The view opens after 0.9 seconds, which leaves time for the box's opening animation to be
    // seen.
    doSthDelay([this] { _ctrler.openSettleView(); }, kClaimDelay);
}

// The bubbles belong to sections 4 to 6, both included, and are switched together for the role and
// the figure beside it.
void CCDupView::updateBubbleSpine() {
    const bool shown = m_nShowDupId >= kBubbleFirstSection && m_nShowDupId <= kBubbleLastSection;
    at("panRoleGrp/panpaopao").setVisible(shown);
    at("panZoneGrp/panpaopao").setVisible(shown);
}

void CCDupView::updateZoneSkin() {
    const std::optional<int> worn = Game.playerDB->getActQingheSkinId();
    // The figure is rebuilt only when the worn look differs from the last one built, since
    // updateView comes through here on every refresh.
    if (worn == __skinId) return;
    Node& zone = at("panZoneGrp/panZone");
    zone.removeAllChildren();
    if (worn) {
        const RoleResRow* look = RoleResConfig.find(*worn);
        // The table holds the scale in ten-thousandths, so 12000 means 1.2. A look without a row
        // is shown at its normal size.
        zone.setScale(look ? look->scale / kSkinScaleDivisor : 1);
        const char* effect = *worn == DungeonRule::kPlainLook    ? kPlainLookEffect
                             : *worn == DungeonRule::kSummerLook ? kSummerLookEffect
                                                                 : nullptr;
        // Looks other than these two have no figure here, and the zone stays empty after the old
        // one was removed.
        if (effect) {
            const Ref<Spine> figure = Spine::create(effect, {.ani = "animation"});
            zone.addChild(figure);
            figure->fixParentCenterPos();
        }
    }
    refreshSkinBtn();
    __skinId = worn;
}

// ---- The scenery and the star flight

void CCDupView::handleMove() {
    const DungeonRow* section = DungeonConfig.find(m_nShowDupId);
    const DungeonChapRow* chapter = section ? DungeonChapConfig.find(section->chapter) : nullptr;
    if (!chapter) return;
    Node& group = at("panFrontBg/panBgGrp");
    // The background moves in an endless loop, so the old one has to be stopped before moveBg
    // starts another, or two would pull at the same node.
    group.stopAllActions();
    group.setPositionX(0);
    moveBg(*chapter);
    moveDec(at("panFrontBg/panDesContent1"), *chapter, kSceneSpeed);
    Node& second = at("panFrontBg/panDesContent2");
    // The second decoration panel starts one screen to the right, so one panel comes in while the
    // other leaves.
    second.setPositionX(display::width());
    moveDec(second, *chapter, kSceneSpeed);
}

// Lays up to three copies of the picture side by side and slides the group left by one picture
// width. At that point the second copy stands where the first began, so the jump back to 0 does
// not show. A picture 1300 wide takes 5 seconds at a speed of 260.
void CCDupView::moveBg(const DungeonChapRow& chapter) {
    Node& group = at("panFrontBg/panBgGrp");
    double spacing = 0;
    for (int i = 1; i <= 3; ++i) {
        auto* image = group.find<ImageView>(formatText("bg%s", i));
        if (!image) break;
        image->ignoreContentAdaptWithSize(true);
        image->loadTexture(chapter.bg1Path());
        if (i == 1) spacing = image->getContentWidth();
        image->setPosition({(i - 1) * spacing, 0});
    }
    // A width of 0 would make an endless loop of actions that take no time.
    if (spacing <= 0) return;
    group.runAction(
        act::repeatForever(act::sequence({act::moveTo(spacing / kSceneSpeed, {-spacing, group.getPositionY()}),
                                          act::place({0, group.getPositionY()})})));
}

// Fills the panel with freshly picked decorations, moves it off the left edge and starts over from
// the right edge. The time follows from the distance, so the speed is the same for any start: on a
// screen 780 wide, a panel starting at 780 covers 1560 in 6 seconds.
void CCDupView::moveDec(Node& panel, const DungeonChapRow& chapter, double speed) {
    panel.setLocalZOrder(kDecorationZ);
    panel.stopAllActions();
    fillDecoration(panel.at("panDes1"), chapter.dec_1);
    fillDecoration(panel.at("panDes2"), chapter.dec_2);
    const double target = -display::width();
    const double seconds = std::abs(target - panel.getPositionX()) / speed;
    // The next cycle looks the chapter up again, since the tables may have been reloaded meanwhile.
    const auto next = [this, weak = Weak<Node>(panel), id = chapter.id, speed] {
        const DungeonChapRow* row = DungeonChapConfig.find(id);
        // The panel is held weakly and may be gone by the end of a lap. With the panel or the
        // chapter's row missing, the movement simply ends.
        if (!weak || !row) return;
        weak->setPositionX(display::width());
        moveDec(*weak, *row, speed);
    };
    panel.runAction(act::sequence({act::moveTo(seconds, {target, panel.getPositionY()}), act::call({this, next})}));
}

// Picks one entry of the list at random. Its first number names the picture, and a second number
// above 0 shows the picture twice: {7, 1} shows "battle/map/7.png" two times, {7} once. An empty
// list or entry hides the group.
void CCDupView::fillDecoration(Node& slot, const std::vector<std::vector<int>>& list) {
    Node& group = slot.at("grpImg");
    if (list.empty()) return group.setVisible(false);
    Random& random = service<Random>();
    const std::vector<int>& entry = list[size_t(random.between(0, int64_t(list.size()) - 1))];
    if (entry.empty()) return group.setVisible(false);
    const std::string picture = formatText("battle/map/%s.png", entry[0]);
    auto& first = group.at<ImageView>("imgDes1");
    first.ignoreContentAdaptWithSize(true);
    first.loadTexture(picture);
    first.setPosition({0, 0});
    const double width = first.getContentWidth();
    auto& second = group.at<ImageView>("imgDes2");
    const bool twice = entry.size() > 1 && entry[1] > 0;
    second.setVisible(twice);
    if (twice) {
        second.ignoreContentAdaptWithSize(true);
        second.loadTexture(picture);
        second.setPosition({2 * width, 0});
    }
    group.setContentSize({(twice ? 2 : 1) * width, first.getContentHeight()});
    // A new random offset in each lap keeps the scenery from repeating visibly. It is taken inside
    // the slot, so it travels along with the panel.
    group.setPosition({double(random.between(kDecorationLeft, kDecorationRight)),
                       double(random.between(0, int64_t(slot.getContentHeight())))});
    group.setVisible(true);
}

void CCDupView::playRunStarAnimation(Node& star) {
    Node& root = getRoot();
    // Both ends are converted into the root's space because showCollect adds the copies to the
    // root when no parent is given. Positions passed to it must be in the space of the parent it
    // uses.
    const Vec2 from = root.convertToNodeSpace(star.getWorldPosition());
    const Vec2 to = root.convertToNodeSpace(at("btnYongchuang").getWorldPosition());
    showCollect(star, from, to, {.count = 1});
}

// Lets copies of the model hop up, wait, fly to the end point, fade and remove themselves. The
// model stays where it is.
void CCDupView::showCollect(const Node& model, Vec2 start, Vec2 end, CollectParams params) {
    static constexpr std::array<Vec2, 10> kHops{
        {{26, 35}, {-10, 10}, {35, 20}, {15, 5}, {-36, 18}, {-15, 25}, {-40, 10}, {20, 25}, {32, 16}, {31, 40}}};
    Node& parent = params.parent ? *params.parent : getRoot();
    Random& random = service<Random>();
    for (int i = 1; i <= params.count; ++i) {
        const Ref<Node> copy = model.deepClone<Node>();
        // What flies is won already, though its model may not show it lit yet.
        copy->setGray(false);
        // Each copy stays hidden until its own delay is over. The delay grows with i, so the
        // copies set out one after another.
        copy->setVisible(false);
        parent.addChild(copy, kStarZ);
        const Vec2 from = start + Vec2{double(random.between(-5, 5)) * params.randomX, double(random.between(-10, 10))};
        copy->setPosition(from);
        // Keeps the index within the table for any count: copies 3 and 13 both take the third hop,
        // and copy 10 takes the first. One is subtracted below, as the array counts from 0.
        const int hopIndex = i % int(kHops.size()) == 0 ? 1 : i % int(kHops.size());
        const Vec2 hop = from + kHops[size_t(hopIndex - 1)] + Vec2{0, params.extraY};
        // Ten pulses of twice 0.12 seconds last 2.4 seconds and run beside the flight. The copy is
        // removed when its flight and fade are done, whatever the pulses are doing.
        Ref<Action> pulse =
            act::repeat(act::sequence({act::scaleTo(kPulseTime, kPulseScale), act::scaleTo(kPulseTime, 1)}), kPulses);
        copy->runAction(
            act::sequence({act::delay(i * params.delayStep), act::show(),
                           act::spawn({act::moveTo(params.firstTime, hop), act::scaleTo(kHopScaleTime, kHopScale)}),
                           act::spawn({act::sequence({act::delay(params.stayTime), act::moveTo(params.flyTime, end),
                                                      act::fadeOut(kFadeTime), act::removeSelf()}),
                                       pulse})}));
    }
}

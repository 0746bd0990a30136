/*
 * Draws one talisman from m_talisman, a copy of its record, and sends the player's requests
 * through Game.talismanCom. The fill methods read that copy, so readTalisman has to run before
 * them. Notices from the model lead back to the same fill methods. A strengthen is the exception:
 * it sets p_lock_update, which mutes talisman notices until the reply comes or is lost, and the
 * reply then runs the bar from the old state to the new before the record is drawn plainly again.
 */
#include "ui/talisman/TalismanInfoUI.h"

#include "Game.h"
#include "config/StringTable.h"
#include "data/AttrCom.h"
#include "engine/core/Saturating.h"
#include "engine/widget/LoadingBar.h"
#include "engine/widget/Text.h"
#include "lib/ActionEx.h"
#include "protocol/comment.h"
#include "protocol/item.h"
#include "types/ChatType.h"
#include "ui/attendant/AttendantCom.h"
#include "ui/attendant/AttendantLooks.h"
#include "ui/common/Spine.h"
#include "ui/common/decorator.h"
#include "ui/forum/ForumCom.h"
#include "ui/role/PlayerDB.h"
#include "ui/talisman/TalismanCom.h"
#include "ui/talisman/TalismanDB.h"
#include "ui/talisman/talisman_views.h"
#include "ui/tool/ToolCom.h"
#include "util/common_util.h"
#include "util/sound_util.h"

namespace {

constexpr AttrTriple kStrengthenItem{E_ROLE_ATTR_TYPE::TOOL, TalismanRules::LevelUpItemId};
constexpr double kBarSeconds = 0.5;
constexpr double kBarSettle = 0.1;
constexpr Hover kBobbing{.range = 15, .time = 1.2};
constexpr int kEffectZ = 999;

}  // namespace

TalismanInfoUI::TalismanInfoUI(int64_t talismanId) : m_talisman_id(talismanId) {
    loadLayout("ui/talisman/talismanInfoUI");
    storeViewType(ViewType::pageScr);
    ActionEx::floatingUpAndDown(at("panFloat"), kBobbing);
    onClick("btnUpgrade", &TalismanInfoUI::onBtnUpgradeClicked, {.bLongPress = true});
    onClick("btnTips", [this] { Game.talismanCom->openTalismanStarTipsUI(m_talisman); });
    // btnLock is the button seen while the talisman is locked, so a press on it asks to unlock;
    // btnUnlock is the reverse. updateBtnState keeps exactly one of the two visible.
    onClick("btnLock", [this] { Game.talismanCom->reqUnlockTalisman({m_talisman_id}); });
    onClick("btnUnlock", [this] { Game.talismanCom->reqLockTalisman({m_talisman_id}); });
    onClick("btnReborth", &TalismanInfoUI::onBtnReborth);
    onClick("btnShare", [this] { showShare(!m_show_share); });
    onClick("panShare", [this] { showShare(false); });
    onClick("panMain", [this] { showShare(false); });
    // Both buttons share a handler. The button's tag carries the channel number that
    // onShareTalisman compares with E_CHAT_CHANNEL.
    for (const char* channel : {"btnWorld", "btnLeague"})
        onClick(channel, [this](Widget& button) { onShareTalisman(button.getTag()); });
    onClick("btnComment", [this] { Game.forumCom->openForumView(CommentKind::Talisman, m_talisman.tid); });
    // A notice that comes while a strengthen waits is dropped, not queued. Drawn at once, it would
    // put the bar at its new place before the animation could start from the old one.
    onNotify({cmd::TalismanUpdate}, [this] {
        if (!p_lock_update) onTalismanUpdate();
    });
    // Item notices pass even during a strengthen, because they redraw the count and the buttons
    // but leave the bar alone.
    onNotify({cmd::ItemUpdate}, [this] {
        updateItemCount();
        updateBtnState();
    });

    auto& effect =
        at("panUpgradeSucc")
            .add(Spine::create("", {.ani = "animation", .isLoop = false, .file_name = "uieffect/talisman6/skeleton"}),
                 kEffectZ);
    effect.fixParentBotPos();
    // The effect is made once and replayed on each rise in level. The reference is weak, so
    // playUpgradeSucc tests it before use.
    succEffect_ = effect;
    at("panUpgradeSucc").hide();
    readTalisman();
    fillAll();
}

void TalismanInfoUI::changeTalisman(int64_t talismanId) {
    m_talisman_id = talismanId;
    // A wait begun for the previous talisman must not mute the notices about this one.
    p_lock_update = false;
    readTalisman();
    fillAll();
}

// Returns false when the talisman is no longer owned, and then leaves the last copy in place, so
// the page still has something to draw. Copying also means that no pointer into the model is kept
// between calls.
bool TalismanInfoUI::readTalisman() {
    const TalismanData* owned = Game.talismanDB->getTailsmanDataById(m_talisman_id);
    if (owned) m_talisman = *owned;
    return owned != nullptr;
}

void TalismanInfoUI::fillAll() {
    updateTitle();
    updateSkill();
    initPanPencentView();
    updateBtnState();
    updateItemCount();
    // Passing the flag back in keeps the share panel open or closed as it was when the hub changes
    // the talisman.
    showShare(m_show_share);
    at("imgArmed").setVisible(m_talisman.is_deploy);
    updateDisplay();
}

void TalismanInfoUI::onTalismanUpdate() {
    if (!readTalisman()) return;  // the hub closes itself
    updateTitle();
    // A reset or a new star brings another skill.
    updateSkill();
    initPanPencentView();
    updateBtnState();
    updateItemCount();
    updateDisplay();
}

void TalismanInfoUI::updateTitle() {
    auto& name = at<Text>("labName");
    name.setString(m_talisman.name);
    name.setTextColor(Game.talismanDB->getTalismanNameColor(Code(m_talisman.quality)));
    showPositionBadge(*this, m_talisman.pos);
    at<Text>("labPower").setString(m_talisman.power);
}

void TalismanInfoUI::updateSkill() {
    TalismanCom::updateTalismanSkillWidget(at("panSkill"), AttendantLooks::getSkillData(m_talisman.skill));
}

void TalismanInfoUI::updateDisplay() {
    TalismanCom::createTalismanSpine(&at("panTalisman"), m_talisman.tid, m_talisman.star);
    updateStars(at("panStar"), m_talisman.star);
}

// The arguments serve the bar's animation, which shows a count and level that differ from the
// record. With shownLevel given, the text stays a count even at the star's cap.
void TalismanInfoUI::initPanPencentView(std::optional<int64_t> shownExp, std::optional<int> shownLevel) {
    const int level = shownLevel.value_or(m_talisman.level);
    at<Text>("panLevel/labLevel").setString(stringCfgCom.contentfmt("talisman_tips_11", level, m_talisman.max_level));
    auto& bar = at<LoadingBar>("loadingBar");
    auto& text = at<Text>("labBarDes");
    // The highest level has no next one to fill towards, so this returns before a span is asked
    // for.
    if (level >= TalismanRules::MaxStrengLv) {
        bar.setPercent(100);
        text.setString(stringCfgCom.content("rcg_lv_full"));
        return;
    }
    // The record holds experience as a running total, and span.base is taken off to get the part
    // within this level. With a total of 250, a base of 200 and a length of 100, the text reads
    // 50/100 and the bar stands at 50.
    const LevelSpan span = strengthenSpan(m_talisman, level);
    const int64_t held = shownExp.value_or(saturatingSub(m_talisman.expOr0(), span.base));
    // A span of length 0 counts as full, which avoids a division by zero. Surplus experience is
    // capped on the bar but not in the text: 130 of 100 gives a full bar reading 130/100.
    bar.setPercent(span.length > 0 ? std::min(100.0 * double(held) / double(span.length), 100.0) : 100);
    // A level at the star's cap waits for the next star; the bar says so rather than show a count that cannot grow.
    text.setString(!shownLevel && level >= m_talisman.max_level ? stringCfgCom.content("talisman_tips_28")
                                                                : formatText("%s/%s", held, span.length));
}

void TalismanInfoUI::updateBtnState() {
    at("imgRed_upgrade").setVisible(TalismanDB::checkUpgradeRed(m_talisman));
    // At the star's own cap, max_level, the button stays; it goes away at MaxStrengLv.
    at("btnUpgrade").setVisible(m_talisman.level < TalismanRules::MaxStrengLv);
    at("btnLock").setVisible(m_talisman.is_lock);
    at("btnUnlock").setVisible(!m_talisman.is_lock);
    at<Text>("txtLockName").setString(stringCfgCom.content(m_talisman.is_lock ? "common_unlock" : "common_lock"));
}

void TalismanInfoUI::updateItemCount() {
    at<Text>("labItemCnt").setString(common_util::unitConvert(TalismanDB::getUpLevelCostItemNum()));
    decorator::initTinyIconAndTips(at("imgItemIcon"), kStrengthenItem);
}

void TalismanInfoUI::showShare(bool shown) {
    m_show_share = shown;
    at("panShare").setVisible(shown);
}

// ---- Strengthening

void TalismanInfoUI::onBtnUpgradeClicked() {
    if (m_talisman.level >= TalismanRules::MaxStrengLv) {
        return Game.tipMsg(
            stringCfgCom.content(m_talisman.star >= TalismanRules::MaxStartLv ? "rcg_lv_full" : "talisman_tips_12"));
    }
    // Without the item no request is sent; the player is shown where to get it.
    if (TalismanDB::getUpLevelCostItemNum() <= 0) {
        Game.toolCom->openGainWayUI(kStrengthenItem);
        return;
    }
    // Both values are taken now because the reply overwrites m_talisman, and the animation needs
    // the old state to start from.
    const int levelBefore = m_talisman.level;
    const double barBefore = strengthenBarPercent(m_talisman);
    // Set before the request goes out, so that a notice arriving ahead of the reply is already
    // held back.
    p_lock_update = true;
    Game.talismanCom->reqToTalismanStreng(
        m_talisman_id,
        {this, [this, levelBefore, barBefore](int code) { onStrengthened(code, levelBefore, barBefore); }},
        {this, &TalismanInfoUI::onStrengthenLost});
}

void TalismanInfoUI::onStrengthenLost() {
    // The page hears the talisman's pushes again, and shows what it missed while it waited.
    p_lock_update = false;
    onTalismanUpdate();
}

void TalismanInfoUI::onStrengthened(int code, int levelBefore, double barBefore) {
    // Released before the code is tested, so a refused strengthen also leaves the page listening.
    p_lock_update = false;
    if (code != 0 || !readTalisman()) return;
    const int level = m_talisman.level;
    // The star goes in as both old and new, so just the levels differ.
    TalismanCom::showAttrTips(m_talisman.tid, levelBefore, level, m_talisman.star, m_talisman.star);
    onUpgradeAction(barBefore, strengthenBarPercent(m_talisman), saturatingSub(level, levelBefore), levelBefore);
}

// However many levels were gained, the bar fills once. From level 4 at 30 percent to level 6 at
// 20, it runs from 30 to 100, and endFunc then draws level 6 at 20. Without a gain it runs
// straight to barAfter.
void TalismanInfoUI::onUpgradeAction(double barBefore, double barAfter, int gain, int levelBefore) {
    const double target = gain >= 1 ? 100 : barAfter;
    if (gain >= 1) playUpgradeSucc();
    // The span is that of the old level, since the counts shown on the way belong to it.
    const LevelSpan span = strengthenSpan(m_talisman, levelBefore);
    ActionEx::runLoadingBar(at<LoadingBar>("loadingBar"),
                            {.ori_precent = barBefore,
                             .target_percent = target,
                             .action_time = kBarSeconds,
                             .delay_reset_time = kBarSettle,
                             .callBack = {this,
                                          [this, target, span, levelBefore](double percent) {
                                              // The last step is left to endFunc, which draws from
                                              // the record. Before that the percentage is turned
                                              // back into a count, rounded up: 40.1 percent of 250
                                              // is 100.25 and shows as 101.
                                              if (percent >= target) return;
                                              initPanPencentView(
                                                  int64_t(std::ceil(percent * double(span.length) / 100)), levelBefore);
                                          }},
                             .endFunc = {this, [this] {
                                             initPanPencentView();
                                             updateTitle();
                                         }}});
}

void TalismanInfoUI::playUpgradeSucc() {
    if (!succEffect_) return;
    common_util::playSoundByConfig("talisman_success");
    Node& panel = at("panUpgradeSucc");
    panel.show();
    succEffect_->hideFirstFrame();
    succEffect_->playAnimationOnce("animation", false, {this, [this] { at("panUpgradeSucc").hide(); }});
}

// ---- Reset and sharing

void TalismanInfoUI::onBtnReborth() {
    const TalismanData& t = m_talisman;
    // The first reason that applies is the one told. A talisman at star 1 and level 0 has nothing
    // to give back, but star 1 with level 3, or star 2 with level 0, passes that test.
    const char* refusal = t.is_deploy                   ? "talisman_reborth_3"
                          : t.is_lock                   ? "talisman_reborth_4"
                          : t.star <= 1 && t.level <= 0 ? "talisman_reborth_5"
                          : int(Game.talismanDB->getTailsmanList().size()) >= Game.talismanDB->getMaxNum()
                              ? "talisman_reborth_6"
                              : nullptr;
    if (refusal) return Game.tipMsg(stringCfgCom.content(refusal));

    const AttrList cost = TalismanRules::resetCost(t.tid);
    std::string costText;
    for (const AttrTriple& each : cost)
        costText += (costText.empty() ? "" : "、") + formatText("%s%s", each.num, Game.attrCom->getName(each));
    Game.talismanCom->openTalismanDecomposeTipsUI({
        .awards = TalismanRules::resetAward(t.wire()),
        // The popup may outlive the page.
        .callback = {Game.talismanCom.get(),
                     [cost, id = m_talisman_id] {
                         // The cost is checked when the player confirms, not when the popup opens.
                         // Cost and id are copies, so choosing another talisman behind the popup
                         // cannot redirect the reset.
                         Game.checkEnoughAndTips(
                             cost, {Game.talismanCom.get(), [id] { Game.talismanCom->reqResetTalisman(id); }});
                         return true;
                     }},
        .title = stringCfgCom.contentfmt("talisman_reborth_1", costText),
        .imgTitle = "uires/fonts/word/font_fb1.png",
        .okLabel = stringCfgCom.content("talisman_reborth_7"),
    });
}

void TalismanInfoUI::onShareTalisman(int channel) {
    // A player without a league is told so and the share panel stays open, leaving the other
    // channel within reach.
    if (channel == int(E_CHAT_CHANNEL::CN_LEAGUE) && !Game.playerDB->isInLeague())
        return Game.tipMsg(stringCfgCom.content("league_shop_tips"));
    showShare(false);
    Game.talismanCom->reqToShareTalisman(m_talisman_id, channel);
}

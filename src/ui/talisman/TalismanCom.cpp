/*
 * Turns talisman requests into server commands, opens the talisman views and draws talismans into
 * panels and cards that its callers supply. Server data goes into Game.talismanDB through handlers
 * registered once in the constructor, while reply callbacks tell the views through Game.notify,
 * show a tip or open a view. The drawing half keeps no fields: what a panel shows is remembered in
 * node tags and child names, so renaming or retagging those nodes elsewhere breaks the reuse of
 * actors. Drawing is layered, from single skeletons through a talisman with its effects and a card
 * up to a recommended slot with its chip bar and tap.
 */
#include "ui/talisman/TalismanCom.h"

#include "Game.h"
#include "config/ItemConfig.h"
#include "config/StringTable.h"
#include "data/AttrHelper.h"
#include "data/GameCom.h"
#include "data/GameSystemCom.h"
#include "engine/core/Log.h"
#include "engine/core/Saturating.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/Text.h"
#include "types/ChatType.h"
#include "types/DeployType.h"
#include "types/SystemFuncType.h"
#include "ui/attendant/AttendantCom.h"
#include "ui/attendant/AttendantData.h"
#include "ui/common/Actor.h"
#include "ui/common/ComponentRender.h"
#include "ui/common/SharedViewParams.h"
#include "ui/common/clicks.h"
#include "ui/common/text_ext.h"
#include "ui/common/uiext.h"
#include "ui/deploy/DeployCom.h"
#include "ui/talisman/CCTalismanChipTipsUI.h"
#include "ui/talisman/CCTalismanSoulMasterTipsUI.h"
#include "ui/talisman/CCTalismanSoulMasterUpgradeUI.h"
#include "ui/talisman/CCTalismanSoulUI.h"
#include "ui/talisman/CCTalismanStarTipsUI.h"
#include "ui/talisman/GetNewTalismanUI.h"
#include "ui/talisman/TalismanBagUI.h"
#include "ui/talisman/TalismanDB.h"
#include "ui/talisman/TalismanDecomposeTipsUI.h"
#include "ui/talisman/TalismanDetailUI.h"
#include "ui/talisman/TalismanInfoUI.h"
#include "ui/talisman/TalismanPage.h"
#include "ui/talisman/TalismanShareUI.h"
#include "ui/talisman/TalismanUI.h"
#include "ui/talisman/TalismanUpgradeStarSuccUI.h"
#include "ui/talisman/TalismanUpgradeStarUI.h"
#include "ui/tool/ToolCom.h"
#include "ui/tool/ToolDB.h"
#include "util/view_util.h"

GAME_MODULE(TalismanCom)

TalismanCom::TalismanCom() {
    // These three handlers capture nothing and look up Game.talismanDB when a message arrives, so
    // the model need not exist yet when this constructor runs.
    registerNetHandler(
        cmd::TalismanList, [](const s2c_talisman_list& list) { Game.talismanDB->handleTalismanList(list); }, true,
        true);
    registerNetHandler(
        cmd::TalismanNew, [](const s2c_talisman_new& added) { Game.talismanDB->handleNewTalismans(added); }, true,
        true);
    registerNetHandler(
        cmd::TalismanUpdate, [](const s2c_talisman_update& update) { Game.talismanDB->handleTalismanUpdate(update); },
        true, true);
}

// ---- Requests

void TalismanCom::reqToGetTalismanList(Task done) {
    // The standing handler has applied the list by the time this runs.
    request(cmd::TalismanList, {0}, [done](const s2c_talisman_list& list) {
        // A refused list ends here without a word to the caller, so whatever waits on `done`, such
        // as the opening of the hub, does not happen.
        if (list.code == 0) done();
    });
}

void TalismanCom::reqToTalismanStreng(int64_t id, Done done, const Task& lost) {
    request(
        cmd::TalismanStreng, {id},
        [done](const CodeReply& reply) {
            // Listeners hear the reply before `done` runs, so a caller's `done` finds the views
            // already notified. The code is passed on unchecked, and both sides must tell success
            // from refusal themselves.
            Game.notify(cmd::TalismanStreng, reply);
            done(reply.code);
        },
        lost);
}

void TalismanCom::reqToTalismanUpStar(int64_t id, const std::vector<int64_t>& sameTemplate,
                                      const std::vector<int64_t>& anyTemplate, Task done) {
    request(cmd::TalismanUpStar, {id, counted(sameTemplate), counted(anyTemplate)},
            [this, id, done](const CodeReply& reply) {
                Game.notify(cmd::TalismanUpStar, reply);
                // A refusal has already reached the listeners by this point; it skips the success
                // view and `done`, so a caller that must react to failure has to listen for the
                // notification.
                if (reply.code != 0) return;
                openTalismanUpgradeStarSuccUI(id);
                done();
            });
}

void TalismanCom::reqLockTalisman(const std::vector<int64_t>& ids) {
    // Locking and unlocking share one command, told apart by the leading 1 or 0. Listeners get the
    // same notification for both and can't tell from its command which of the two was asked for.
    request(cmd::TalismanLock, {1, counted(ids)}, [](const CodeReply& reply) {
        Game.notify(cmd::TalismanLock, reply);
        if (reply.code == 0) Game.tipMsg(stringCfgCom.content("talisman_tips_lock_succ"));
    });
}

void TalismanCom::reqUnlockTalisman(const std::vector<int64_t>& ids) {
    request(cmd::TalismanLock, {0, counted(ids)}, [](const CodeReply& reply) {
        Game.notify(cmd::TalismanLock, reply);
        if (reply.code == 0) Game.tipMsg(stringCfgCom.content("talisman_tips_unlock_succ"));
    });
}

void TalismanCom::reqCombineTalisman(int itemTid, int64_t count) {
    request(cmd::TalismanCombine, {itemTid, count},
            [](const CodeReply& reply) { Game.notify(cmd::TalismanCombine, reply); });
}

void TalismanCom::reqTalismanDecompose(const std::vector<int64_t>& ids) {
    // The reply is broadcast whatever its code, so a listener must check the code before it treats
    // the talismans as gone.
    request(cmd::TalismanDecompose, {counted(ids)},
            [](const CodeReply& reply) { Game.notify(cmd::TalismanDecompose, reply); });
}

void TalismanCom::reqToShareTalisman(std::optional<int64_t> id, std::optional<int> channel, Task done) {
    // An absent id travels as 0, and an absent channel as the world channel's number, so the
    // command has the same two fields in each case.
    request(cmd::TalismanShare, {channel.value_or(toInt(E_CHAT_CHANNEL::CN_WORLD)), id.value_or(0)},
            [done](const CodeReply& reply) {
                if (reply.code == 0) Game.tipMsg(stringCfgCom.content("share_tips_2"));
                done();
            });
}

void TalismanCom::reqResetTalisman(int64_t id) {
    // Sent without a reply callback: unlike the requests around it, this one raises no
    // notification and shows no tip from here.
    request(cmd::TalismanReset, {id});
}

void TalismanCom::reqActiveSoul(int64_t id) {
    request(cmd::TalismanSoulActive, {id}, [](const CodeReply& reply) {
        // The notification carries no reply and is raised on success alone, so listeners may take
        // its arrival as success. A refusal is silent here.
        if (reply.code == 0) Game.notify(cmd::TalismanSoulActive);
    });
}

void TalismanCom::reqUpgradeSoul(int64_t id, int type, int cell, Done done) {
    request(cmd::TalismanSoulUpgrade, {id, type, cell}, [done](const CodeReply& reply) {
        // Success is broadcast first and `done` runs afterwards with the code, so on a refusal
        // `done` is the one place that learns of it.
        if (reply.code == 0) Game.notify(cmd::TalismanSoulUpgrade);
        done(reply.code);
    });
}

// ---- Views

void TalismanCom::openTalismanUI() {
    Game.gameSystemCom->checkSystemOpenAndTips(
        E_SYSTEM_TYPE::TALISMAN, {this, [this] {
                                      // The view opens inside the reply, when the model holds a
                                      // fresh list. The line-up request below is sent without
                                      // waiting for that reply, so the hub must cope with opening
                                      // before the line-up has arrived.
                                      reqToGetTalismanList({this, [this] { openView<TalismanUI>(this, 1); }});
                                      // The attendant line-up's talismans decide which changes the hub announces.
                                      Game.deployCom->reqDeployTroopsData(toInt(E_DEPLOY_TYPE::ATTENDANT));
                                  }});
}

void TalismanCom::openTalismanDetailUI(int64_t talismanId, int tab) {
    if (talismanId == 0) {
        const TalismanData* first = Game.talismanDB->getFirstOpendTalisman();
        // With no talisman to show, the requested tab is dropped along with the detail view.
        if (!first) return openTalismanBagUI();
        talismanId = first->id;
    }
    openView<TalismanDetailUI>(this, talismanId, tab);
}

void TalismanCom::openTalismanUpgradeStarSuccUI(int64_t talismanId) {
    openView<TalismanUpgradeStarSuccUI>(talismanId);
}

void TalismanCom::openTalismanDecomposeTipsUI(const TalismanDecomposeTipsParams& params) {
    openView<TalismanDecomposeTipsUI>(params);
}

// Built and added to the scene directly, where the other views go through openView.
void TalismanCom::openGetNewTalismanUI(const TalismanData& talisman) {
    // Several may stack, one for each new template.
    make<GetNewTalismanUI>(this, talisman)->addToScene({}, true);
}

void TalismanCom::openTalismanShareUI(int tid, std::optional<TalismanData> talisman, TalismanShareState state) {
    if (!talisman) talisman = Game.talismanDB->parseTalismanData({.tid = tid});
    openView<TalismanShareUI>(this, tid, *talisman, state);
}

void TalismanCom::openTalismanChipTipsUI(int chipTid) {
    openView<CCTalismanChipTipsUI>(this, chipTid);
}

void TalismanCom::openTalismanBagUI(int /*mode*/) {
    openView<TalismanBagUI>();
}

void TalismanCom::openTalismanStarTipsUI(const TalismanData& talisman) {
    openView<CCTalismanStarTipsUI>(talisman);
}

void TalismanCom::openTalismanSoulMasterTipsUI(const TalismanData& talisman, int type) {
    openView<CCTalismanSoulMasterTipsUI>(talisman, type);
}

void TalismanCom::openTalismanSoulMasterUpgradeUI(const TalismanData& talisman, int type) {
    // The content is made before the award frame because the frame's height is taken from it.
    const auto content = make<CCTalismanSoulMasterUpgradeUI>(talisman, type);
    Game.tinyCom->openComAwardContent({.bPosAtCent = true,
                                       .closeOnClickAnywhere = true,
                                       .delayNSecToClose = 0.5,
                                       .hasCloseBtn = false,
                                       .sAnimaFileName = "dh_break_through",
                                       .sAnimaName = "qihun",
                                       .nAnimaPosY = -28,
                                       .nContenHight = content->getContentHeight()},
                                      content);
}

Ref<TalismanPage> TalismanCom::createTalismanPage(TalismanTab tab, const TalismanData& talisman) {
    switch (tab) {
        case TalismanTab::Info: return make<TalismanInfoUI>(talisman.id);
        case TalismanTab::Star: return make<TalismanUpgradeStarUI>(talisman);
        case TalismanTab::Soul: return make<CCTalismanSoulUI>(talisman);
    }
    // Reached by a value outside the three tabs, for instance an integer cast to the enum, so
    // callers have to check for null.
    return nullptr;
}

// ---- Drawing

namespace {

// Depths among the children of the main skeleton: the front effect at 9999 is drawn over the back
// one at 1. Effects in panels of their own use kSpineZ instead.
constexpr int kFrontZ = 9999;
constexpr int kBackZ = 1;
constexpr int kSpineZ = 999;
constexpr int kStarImages = 5;

/// The actor named "spine" among the panel's children.
Actor* spineIn(Node& panel) {
    // A missing child gives null here as well, since a dynamic_cast of null is null.
    return dynamic_cast<Actor*>(panel.getChildByName("spine"));
}

// createSpine names its actor "spine" and gives it kSpineZ; both are replaced afterwards, so that
// effects hung on the main skeleton can be found and layered separately. The row's colour tints
// the effects, while the main skeleton is created without a hue.
Actor& extraEffect(Node& parent, std::string_view animation, const BaseTalismanRow& row, bool centred,
                   std::string_view name, int z) {
    Actor& effect = TalismanCom::createSpine(parent, animation, row.exSpinePath(), centred, row.color);
    effect.setName(name);
    effect.setLocalZOrder(z);
    return effect;
}

}  // namespace

TalismanSpines TalismanCom::createTalismanSpine(Node* panel, int tid, std::optional<int> star, bool forceExtra,
                                                bool centred) {
    if (!panel) return {};
    const int shownStar = star.value_or(TalismanRules::MinStarLv);
    // The tag encodes what is drawn: template 1203 at star 7 gives 120307, and a different star
    // gives a different tag and so a redraw. The product is taken in 64 bits and clamped, because
    // a tag is an int.
    const int tag = clampedTo<int>(int64_t(tid) * 100 + shownStar);
    Node* spinePanel = panel->find("panSpine");
    Node* frontPanel = panel->find("panExSpineFront");
    Node* backPanel = panel->find("panExSpineBack");
    // Handled before the row lookup, since 0 means no template. The sub-panels are retagged as
    // well as emptied; with the old tag left on, drawing the same talisman again would be taken
    // for already done and the panel would stay empty.
    if (tid == 0) {
        for (Node* sub : {spinePanel, backPanel, frontPanel}) {
            if (!sub) continue;
            sub->removeAllChildren();
            sub->setTag(tag);
        }
        // Without a "panSpine" the skeleton hangs directly on the panel, so all of the panel's own
        // children go, including any that were not drawn here.
        if (!spinePanel) panel->removeAllChildren();
        return {};
    }
    const BaseTalismanRow& row = TalismanRules::base(tid);
    // Effects start at star 6 unless forced, and a template without an effect file has none at any
    // star.
    const bool extras = (forceExtra || shownStar >= 6) && !row.exSpinePath().empty();

    TalismanSpines made;
    bool madeMain = false;
    if (spinePanel) {
        // With a "panSpine" the tag sits on that panel, not on the actor, and the panel is emptied
        // before a new skeleton goes in.
        if (spinePanel->getTag() != tag) {
            spinePanel->removeAllChildren();
            made.main = &createSpine(*spinePanel, "animation", row.spinePath(), centred);
            madeMain = true;
        }
        spinePanel->setTag(tag);
    } else if (auto* old = dynamic_cast<Actor*>(panel->getChildByName("animation")); old && old->getTag() == tag) {
        made.main = old;
    } else {
        // Here the panel may hold other widgets, so just the old skeleton is removed, by name.
        if (Node* stale = panel->getChildByName("animation")) stale->removeFromParent();
        made.main = &createSpine(*panel, "animation", row.spinePath(), centred);
        // createSpine has named the actor "spine"; the lookup above searches for "animation", so
        // without this renaming the next call would not find it and would stack a second skeleton
        // on the first.
        made.main->setName("animation");
        made.main->setTag(tag);
        madeMain = true;
    }

    if (frontPanel && backPanel) {
        // The front panel's tag speaks for both panels, which are emptied and filled together. It
        // is set even when no effects are made, so a low-star talisman isn't cleared again on each
        // call.
        if (frontPanel->getTag() != tag) {
            frontPanel->removeAllChildren();
            backPanel->removeAllChildren();
            if (extras) {
                made.front = &extraEffect(*frontPanel, "animation", row, centred, "spine", kSpineZ);
                // The back effect is a second animation of the same file, made just for rows whose
                // `bottom` is 1.
                if (row.bottom == 1) made.back = &extraEffect(*backPanel, "animation1", row, centred, "spine", kSpineZ);
            }
            frontPanel->setTag(tag);
        } else {
            made.front = spineIn(*frontPanel);
            made.back = spineIn(*backPanel);
        }
    } else if (madeMain) {
        for (const char* name : {"tal_front", "tal_back"}) {
            if (Node* old = made.main->getChildByName(name)) old->removeFromParent();
        }
        if (extras) {
            made.front = &extraEffect(*made.main, "animation", row, true, "tal_front", kFrontZ);
            if (row.bottom == 1) made.back = &extraEffect(*made.main, "animation1", row, true, "tal_back", kBackZ);
        }
    }
    if (made.main) {
        for (Actor* companion : {made.front, made.back}) {
            // Effects in separate panels are not below the main skeleton in the tree, so they are
            // tied to its fading explicitly; those that are its children are skipped.
            if (companion && companion->getParent() != made.main) made.main->fadeAlongWith(*companion);
        }
    }
    return made;
}

Actor& TalismanCom::createSpine(Node& parent, std::string_view animation, std::string_view file, bool centred,
                                int hue) {
    Actor& actor = parent.emplace<Actor>(file, ActorParams{.ani = std::string(animation), .isLoop = true});
    actor.setName("spine");
    actor.setLocalZOrder(kSpineZ);
    const Size size = parent.getContentSize();
    // In a parent of 200 by 300 the actor stands at (100, 0), or at (100, 150) when centred. The
    // size is read once, so a parent resized later does not move it.
    actor.setPosition(size.width / 2, centred ? size.height / 2 : 0);
    if (hue != 0) actor.changeSpineColor(hue);
    return actor;
}

std::string TalismanCom::getStarTexturePath(int64_t stars) {
    // Stars 1 to 5 use the first image, 6 to 9 the second and 10 upwards the third.
    // updateStarPanel splits stars at the same limits, and the two must change together.
    return formatText("uires/common/star%d.png", stars <= 5 ? 1 : stars <= 9 ? 2 : 3);
}

std::string TalismanCom::getPosBadgePath(int position) {
    constexpr std::array kBadges = {"uires/fonts/word/font_bz9.png", "uires/fonts/word/font_bz6.png",
                                    "uires/fonts/word/font_bz8.png"};
    // Clamping keeps the index inside the array: position 0 gives the first badge and position 7
    // the third.
    return kBadges[size_t(std::clamp(position, 1, 3) - 1)];
}

void TalismanCom::updateStarPanel(Node& panel, const std::vector<Node*>& images, int star) {
    if (images.empty()) return;
    if (images.size() != kStarImages) printError("updateStarPanel Failure. imgLst not equip 5");
    const auto width = [](const Node& image) { return image.getContentSize().width * image.getScaleX(); };
    // The spacing is read from the layout as it stands: with images at 0 and 30 and a scaled width
    // of 24, the gap is 6. This counts on the first two images still being where the layout or the
    // last call left them.
    const double gap =
        images.size() > 1 ? images[1]->getPositionX() - images[0]->getPositionX() - width(*images[0]) : 0;
    // Each image colour starts counting afresh: star 5 shows five images, star 7 shows two and
    // star 12 shows three.
    const int shown = star <= 5 ? star : star <= 9 ? star - 5 : star - 9;
    common_util::Widgets visible;
    for (size_t index = 0; index < images.size(); ++index) {
        if (auto* image = dynamic_cast<ImageView*>(images[index])) image->loadTexture(getStarTexturePath(star));
        images[index]->setVisible(int(index) < shown);
        if (int(index) < shown) visible.push_back(images[index]);
    }
    common_util::compose_and_center_widgets(visible, panel, {.gap = gap});
    // With at most one star visible, the second image was not arranged. It is put back at its
    // distance from the first so that the next call measures the same gap: a first image moved to
    // 48 puts the second at 48 + 24 + 6 = 78, which again yields 6.
    if (shown <= 1 && images.size() > 1) images[1]->setPositionX(images[0]->getPositionX() + width(*images[0]) + gap);
}

void TalismanCom::updateTailsmanCardWidget(Node& card, const TalismanData& talisman) {
    if (Node* figure = card.find("panTalisman")) createTalismanSpine(figure, talisman.tid, talisman.star);
    if (auto* level = card.find<Text>("labLevel"))
        level->setString(stringCfgCom.contentfmt("talisman_tips_23", talisman.level));
    if (auto* name = card.find<Text>("labName")) {
        name->setString(talisman.name);
        changeColor(*name, Game.talismanDB->getTalismanNameColor(toInt(talisman.quality)), ColorScheme::C2);
    }
    if (auto* name = card.find<Text>("panNamePlate/labNameOnDark")) name->setString(talisman.name);
    if (auto* badge = card.find<ImageView>("imgType")) {
        // The layout's size is saved and restored around the load, so a badge texture of another
        // size can't change the space the badge takes.
        const Size size = badge->getContentSize();
        badge->loadTexture(getPosBadgePath(talisman.pos));
        badge->setContentSize(size);
    }
}

void TalismanCom::showCardOwned(Node& card, bool owned) {
    setWidgetIsDark(card, !owned, true);
    Node* plate = card.find("panNamePlate");
    // A card without a plate is still dimmed but keeps its ordinary name. One with a plate must
    // also have a "labName", as that lookup is not checked.
    if (!plate) return;
    plate->setVisible(!owned);
    card.at("labName").setVisible(owned);
}

void TalismanCom::updateTalismanSKillItem(Node& cell, const SkillData& skill) {
    if (auto* board = cell.find<ImageView>("imgBoard")) board->loadTexture(skill.quality_icon_board);
    if (auto* icon = cell.find<ImageView>("imgIcon")) icon->loadTexture(skill.icon);
    if (auto* name = cell.find<Text>("labName")) {
        name->setString(skill.name);
        changeColor(*name, skill.name_color, ColorScheme::C2);
    }
    // The tap keeps a copy of the id, because `skill` is a reference that may be gone when the
    // player taps.
    bindClickFunc(cell, {&cell, [id = skill.id] { Game.attendantCom->openSkillDescUI(id); }});
}

void TalismanCom::updateTalismanSkillWidget(Node& widget, const SkillData& skill) {
    if (Node* cell = widget.find("panSkill")) updateTalismanSKillItem(*cell, skill);
    if (auto* level = widget.find<Text>("labLevel"))
        level->setString(std::to_string(skill.lv) + stringCfgCom.content("common_lv"));
    if (auto* name = widget.find<Text>("labName")) {
        name->setString(skill.name);
        changeColor(*name, skill.name_color, ColorScheme::C2);
    }
    // The inner cell, if present, has its own binding to the same description, so both the icon
    // and the area around it respond.
    bindClickFunc(widget, {&widget, [id = skill.id] { Game.attendantCom->openSkillDescUI(id); }});
}

void TalismanCom::showAttrTips(int tid, int levelBefore, int levelAfter, int starBefore, int starAfter) {
    // Builds the complete attributes for one level and star: base values by level, then extra
    // values and team percentages by star. Subtracting the earlier set from the later one leaves
    // what the change gives, and a call that changes one of the two passes the other unchanged.
    const auto setOf = [tid](int level, int star) {
        using Rule = TalismanRules;
        AttrHelper attributes;
        attributes.addAttrLst(Rule::toAttrList(Rule::getBaseAttrListByLevel(tid, level)));
        attributes.addAttrLst(Rule::toAttrList(Rule::getExAttrList(tid, star)));
        attributes.addAttrTeamPercent(Rule::toAttrList(Rule::getExAttrPercentList(tid, star)));
        return attributes;
    };
    std::vector<AttrTip> tips;
    for (const AttrHelper::Line& line :
         (setOf(levelAfter, starAfter) - setOf(levelBefore, starBefore)).getFormatStringLst())
        tips.push_back({.sContent = line.sContent});
    // Equal sets leave no lines, and then no tip is played.
    if (!tips.empty()) Game.tinyCom->playCustomAttrTip(tips);
}

void TalismanCom::fillRecommendedTalismans(Node& container, const Node& slot, const std::vector<int>& tids) {
    for (const int tid : tids) {
        const std::optional<TalismanData> grown = Game.talismanDB->parseMaxTalismanDataByTid(tid);
        // A template for which no fully grown record can be made is left out without an empty
        // slot. The slot is cloned for each one, so the original stays untouched as a pattern.
        if (grown) fillRecommendedTalisman(container.add(slot.deepClone()), *grown);
    }
}

void TalismanCom::fillRecommendedTalisman(Node& slot, const TalismanData& grown) {
    const int tid = grown.tid;
    Node& card = slot.at("panShow");
    card.setTag(tid);
    updateTailsmanCardWidget(card, grown);
    const bool owned = Game.talismanDB->existTidTalisman(tid);
    showCardOwned(card, owned);
    const int chip = grown.chip_id;
    const ItemRow* chipRow = chip != 0 ? ItemConfig.find(chip) : nullptr;
    // Without a chip or its item row, both numbers stay 0, which hides the bar and rules out
    // composing.
    const int64_t held = chipRow ? Game.toolDB->getToolNum(chip) : 0;
    const int64_t need = chipRow ? chipRow->chip_compose.need : 0;
    // The test for a positive need matters: with no chip, 0 held against 0 needed would otherwise
    // count as enough. With 50 needed, 60 held allows composing, while 20 held shows a partly
    // filled bar and leads to the view of ways to gain it.
    const bool composable = !owned && need > 0 && held >= need;
    Node& chips = slot.at("pan");
    chips.setVisible(!owned && held > 0);
    ComponentRender::renderLoadingBar(chips, double(held), double(need));
    chips.at("panEffectChip").setVisible(need > 0 && held >= need);
    if (Node* red = card.find("imgRed")) red->setVisible(Game.talismanDB->checkTalismanRed(grown));
    // Ownership and chip count are captured by value at drawing time, so the slot must be filled
    // again after either changes.
    bindClickFunc(card, {this, [this, tid, chip, owned, composable, grown] {
                             if (owned) {
                                 // The strongest copy is looked up at the tap and may no longer
                                 // exist. The tap then falls through to the last line, since an
                                 // owned talisman is never `composable`.
                                 if (const auto strongest = Game.talismanDB->getMaxPowerTalismanByTid(tid))
                                     return openTalismanDetailUI(strongest->id);
                             }
                             if (composable) return Game.toolCom->reqToUseItemByTid(chip, 1);
                             openTalismanShareUI(tid, grown, TalismanShareState::GAIN_WAY);
                         }});
}

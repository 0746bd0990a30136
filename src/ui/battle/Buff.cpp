/*
 * Applies the buff records of a battle to the screen. Four moments, from the round's start to a
 * single hit, pass their records to settle, which handles HP first and then the operation: add,
 * replace, remove or announce. lists_ holds each side's records with weak links to their icons,
 * and buffStates_ the sides under Nihility or Freeze. Effect nodes are named after their config
 * key, and hideEffect, followHeads and onDie find them again by that name. While the widget is on
 * stage, a task on the battle's clock keeps head effects on the head.
 */
#include "ui/battle/Buff.h"

#include <cmath>

#include "Game.h"
#include "config/BuffConfig.h"
#include "config/BuffEffectConfig.h"
#include "engine/action/Actions.h"
#include "engine/core/Findings.h"
#include "engine/scene/Clock.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/Text.h"
#include "types/BattleType.h"
#include "types/BattleUtil.h"
#include "ui/battle/BattleActor.h"
#include "ui/battle/BattleCom.h"
#include "ui/battle/BattleDB.h"
#include "ui/battle/BattleHurtShow.h"
#include "ui/battle/BattleView.h"
#include "ui/common/clicks.h"
#include "ui/common/display.h"
#include "ui/common/uiext.h"

namespace {

// Name given to an icon while it blinks out. layoutIcons passes over such icons, and addBuff
// leaves the layout to the end of the blink.
constexpr std::string_view kRemoving = "remove_buff";
constexpr std::string_view kIconPrefix = "Buff_";
/// The head effects that follow the head bone.
constexpr std::string_view kFollowingHeads[] = {"b2007", "b2018", "b2019", "b2020", "b2021", "b2024", "b2025"};
// Screen height at which own-side effects need no shift; see the use of extra in placeEffect.
constexpr double kDesignHeight = 1136;
constexpr double kSelfMoveY = 110;
constexpr double kRoundScale = 1.6;
constexpr double kRoundHeight = 618;
constexpr double kNihilOpacity = 125;
constexpr double kNihilTime = 1;
constexpr double kNihilBackTime = 0.5;
constexpr double kHighlightTime = 0.2;
constexpr int kAnnounceZ = 999;
constexpr double kAnnounceIn = 0.4;
constexpr double kAnnounceOut = 0.5;
constexpr double kSlideHold = 1.3;
constexpr double kShortHold = 0.9;
constexpr double kShortRise = 50;
constexpr double kTextMargin = 20;

// Loops because several children may carry the same name. A null parent is accepted, so callers
// can pass a missing figure.
void removeAllNamed(Node* parent, std::string_view name) {
    if (!parent) return;
    while (Node* child = parent->getChildByName(name)) child->removeFromParent();
}

}  // namespace

Buff::Buff() {
    setName("Buff");
}

// Null when there is no battle or no view, so callers check the result before touching the screen.
BattleView* Buff::view() const {
    return Game.battleCom ? Game.battleCom->getBattleView() : nullptr;
}

// ---- The moments of settling

void Buff::onRoundBegin() {
    // No list for this round means nothing to settle; the three methods below treat a missing
    // attack or hit the same way.
    if (const std::vector<rec_bat_buff>* list = Game.battleCom->getRoundBuffSettle()) settle(*list);
}

void Buff::onDamAtkBuff() {
    // Uses the attack's pre_buff_settle, while onAfterAtkBuff uses buff_settle of the same record.
    if (const rec_bat_attack* attack = Game.battleCom->getCurrentAtkInfo()) settle(attack->pre_buff_settle);
}

void Buff::onAfterAtkBuff() {
    if (const rec_bat_attack* attack = Game.battleCom->getCurrentAtkInfo()) settle(attack->buff_settle);
}

void Buff::onDamHurtBuff() {
    if (const rec_bat_hit* hit = Game.battleCom->getCurrentDamInfo()) settle(hit->sin_buff_settle);
}

// Takes its own copy, so the loop holds even if a step changes the battle data the list came from.
// Each record is finished before the next begins.
void Buff::settle(std::vector<rec_bat_buff> list) {
    for (const rec_bat_buff& entry : list) {
        settleHp(entry);
        operate(entry);
    }
}

// Books and shows the HP change of a record. Types other than hurt and heal end here without
// effect.
void Buff::settleHp(const rec_bat_buff& entry) {
    const EBatSide side = batSideOf(entry.buff_part);
    BattleView* screen = view();
    if (side == EBatSide::NONE || !screen) return;
    const auto type = EBatDamageType(entry.damage_type);
    // A removal may carry the hurt type with no damage. With damage 0 it is dropped, so no zero
    // floats up; with damage 35 it counts as a normal hurt.
    const bool hurt = type == EBatDamageType::HURT_HP && !(entry.op == int(BuffOp::REMOVE) && entry.damage == 0);
    if (!hurt && type != EBatDamageType::ADD_HP) return;
    Game.battleCom->getBattleDB().onDamage(buildDamInfo(entry.damage, side, entry));
    const Size size = screen->sideWidget(side, "Panel_hpeffc").getContentSize();
    screen->hpEffect(side, double(entry.damage), entry.damage_type, screen->getRandomPosInRect(size), {});
    // The absorbed part gets a number of its own, with edges taken from the panel's width: 300
    // wide gives 30 and 250.
    if (entry.absorb > 0) {
        const RandomPosEdges edges{size.width / 10, size.width / 1.2};
        screen->hpEffect(side, double(entry.absorb), int(EBatDamageType::ABSORB_HP), screen->getRandomPos(size, edges),
                         {.dmgBuffId = entry.buff_tid});
    }
}

void Buff::operate(const rec_bat_buff& entry) {
    const EBatSide side = batSideOf(entry.buff_part);
    if (side == EBatSide::NONE) return;
    const std::map<std::string, std::string> params = paramSplit(entry.param);
    // A new first-strike value is applied whatever the operation is. Text that is not a number
    // gives 0, and setAtkSpeed takes an int, so "12.7" becomes 12.
    if (const auto upperHand = params.find("uphand_change"); upperHand != params.end()) {
        if (BattleView* screen = view()) screen->setAtkSpeed(side, std::atof(upperHand->second.c_str()));
    }
    // REPLACE differs from ADD just in showing no words. A value outside the four cases does
    // nothing.
    switch (BuffOp(entry.op)) {
        case BuffOp::REMOVE: return removeBuff(side, entry);
        case BuffOp::ADD: return addBuff(side, entry, true);
        case BuffOp::REPLACE: return addBuff(side, entry, false);
        case BuffOp::ANNOUNCE: return announce(side, announceOf(entry.buff_tid), false);
    }
}

std::string Buff::announceOf(int buffId) {
    const BuffRow* row = BuffConfig.find(buffId);
    return row ? row->announce : std::string();
}

// ---- Adding and removing

void Buff::addBuff(EBatSide side, const rec_bat_buff& entry, bool withAnnouncement) {
    // Adds a buff or refreshes one already held. Without a config row the buff is still listed and
    // gets an icon, but no picture, effect or words.
    const BuffRow* row = BuffConfig.find(entry.buff_tid);
    if (!row) noteUnresolved("table row", formatText("BuffConfig %s", entry.buff_tid));
    showEffect(side, row ? row->spine_anim : std::string());
    auto& list = lists_[sideIndex(side)];
    const auto held = list.find(entry.buff_tid);
    // An icon that still exists is reused. A buff that arrives again with last_round 3 keeps its
    // icon and place, and just the number changes to 3.
    Weak<Node> icon = held != list.end() ? held->second.view : Weak<Node>();
    const bool isNew = !icon;
    if (isNew) icon = makeIcon(side, entry.buff_tid, row);
    // Stored before the layout, because layoutIcons walks this list and would miss the new icon.
    list[entry.buff_tid] = {std::make_shared<const rec_bat_buff>(entry), icon};
    BattleView* screen = view();
    // While another icon is blinking out, the layout waits: removeBuff's callback does it once
    // that icon is gone, so the row moves once.
    if (isNew && screen && !screen->sideWidget(side, "_ListView_buff").getChildByName(kRemoving)) layoutIcons(side);
    if (withAnnouncement) announce(side, row ? row->announce : std::string(), true);
    if (Node* shown = icon.get()) {
        if (auto* rounds = shown->find<Text>("num")) rounds->setString(std::to_string(entry.last_round));
    }
}

// The list panel owns the icon; callers get a weak link that turns empty when the icon is removed.
// The click handler keeps just the buff id and side, so it doesn't rely on the record.
Weak<Node> Buff::makeIcon(EBatSide side, int buffId, const BuffRow* row) {
    BattleView* screen = view();
    if (!screen) return {};
    Node& holder = screen->sideWidget(side, "_ListView_buff");
    const Ref<Node> icon = screen->widget("temp_buff").deepClone<Node>();
    if (row) {
        if (auto* image = icon->find<ImageView>("img")) image->loadTexture(row->iconPath());
    }
    icon->setName(std::string(kIconPrefix) + std::to_string(buffId));
    icon->setPosition(0, 0);
    holder.addChild(icon);
    Game.battleCom->setNodeScheduler(icon.get(), true);
    bindClickFunc(*icon,
                  {icon.get(), [buffId, side](Widget&, TouchType) { Game.battleCom->openBuffDescUI(buffId, side); }});
    if (Node* highlight = icon->find<Node>("img_hightlight")) {
        highlight->show();
        highlight->setOpacity(0);
        highlight->runSeq({act::fadeIn(kHighlightTime), act::fadeOut(kHighlightTime)});
    }
    return icon.get();
}

// Drops the record at once but lets the icon blink out first. A removal for a buff that isn't held
// is ignored.
void Buff::removeBuff(EBatSide side, const rec_bat_buff& entry) {
    auto& list = lists_[sideIndex(side)];
    const auto held = list.find(entry.buff_tid);
    if (held == list.end()) return;
    // Copied before the erase, which destroys the list's own link.
    Weak<Node> icon = held->second.view;
    list.erase(held);
    const BuffRow* row = BuffConfig.find(entry.buff_tid);
    hideEffect(side, row ? row->spine_anim : std::string());
    Node* shown = icon.get();
    if (!shown) return layoutIcons(side);
    // With the record gone and the icon renamed, the same buff may return during the blink and
    // gets a fresh icon.
    shown->setName(kRemoving);
    // The blink takes 0.16 s in all. The callback checks the weak link, since the icon may already
    // have been removed, and then closes the gap.
    shown->runSeq({act::fadeOut(0.02), act::fadeIn(0.01), act::fadeOut(0.02), act::fadeIn(0.01), act::fadeOut(0.1),
                   act::call({this, [this, side, icon] {
                                  if (Node* gone = icon.get()) gone->removeFromParent();
                                  layoutIcons(side);
                              }})});
}

std::vector<int> Buff::buffIds(EBatSide side) const {
    std::vector<int> ids;
    for (const auto& [id, held] : lists_[sideIndex(side)]) ids.push_back(id);
    return ids;
}

void Buff::layoutIcons(EBatSide side) {
    BattleView* screen = view();
    if (!screen) return;
    const Size list = screen->sideWidget(side, "_ListView_buff").getContentSize();
    // Counts placed icons only, so missing or departing ones leave no hole.
    int n = 0;
    for (const auto& [id, held] : lists_[sideIndex(side)]) {
        Node* icon = held.view.get();
        if (!icon || icon->getName() == kRemoving) continue;
        icon->setAnchorPoint({0, 0});
        icon->setPosition(iconPosition(n++, side == EBatSide::ME, list, icon->getContentSize()));
    }
}

// Fills each row from the right edge to the left. Own rows grow upward and enemy rows downward:
// with icons 30 high, rows 0, 1 and 2 lie at 0, 30 and 60 for the own side and at 60, 30 and 0 for
// the enemy. In a list 200 wide, a first icon 30 wide sits at x = 170.
Vec2 Buff::iconPosition(int n, bool mySide, Size list, Size icon) {
    const int column = n % kIconsPerRow;
    const int row = n / kIconsPerRow;
    const double x = list.width - (icon.width + column * (icon.width + kIconGap));
    const double y = mySide ? row * icon.height : (2 - row) * icon.height;
    return {x, y};
}

// ---- Effects

void Buff::showEffect(EBatSide side, const std::string& key) {
    // Nihility has no node of its own and just makes the figure half transparent. Freeze both
    // places an effect and stops the figure. Both states are recorded even when the side has no
    // figure, so checkIsSideState answers regardless.
    if (key.empty()) return;
    BattleView* screen = view();
    if (!screen) return;
    BattleActor* lead = screen->getShowPlayer(side);
    if (key == BuffEffect::Nihility) {
        buffStates_.insert({int(side), int(EBatBuffState::Nihility)});
        if (lead) lead->doActOpacity(kNihilTime, kNihilOpacity);
        return;
    }
    if (key == BuffEffect::Freeze) {
        placeEffect(side, key);
        buffStates_.insert({int(side), int(EBatBuffState::Freeze)});
        if (lead) lead->setFreeze(true);
        return;
    }
    placeEffect(side, key);
}

// The name must be the config key, because removal and the check for duplicates search by it. A
// resChangeCor of 0 leaves the colours unchanged.
Ref<BattleActor> Buff::makeEffect(const BuffEffectRow& row, std::string_view ani) {
    const Ref<BattleActor> effect = make<BattleActor>(row.skeletonPath(), ActorParams{.ani = std::string(ani)});
    if (row.resChangeCor != 0) effect->changeSpineColor(row.resChangeCor);
    effect->setName(row.key);
    return effect;
}

void Buff::placeEffect(EBatSide side, const std::string& key) {
    const BuffEffectRow* row = BuffEffectCfg.find(key);
    if (!row) return noteUnresolved("table row", "BuffEffectCfg " + key);
    // Relies on a view being there; showEffect has checked this before calling.
    BattleView& screen = *view();
    BattleActor* lead = screen.getShowPlayer(side);
    Node* leadSkeleton = lead ? lead->getDisplayNode() : nullptr;
    const bool talismanFreeze = key == BuffEffect::TalismanFreeze;
    Node* layer = talismanFreeze ? screen.sideWidget(side, "_fury").find<Node>("talSpine")
                                 : &screen.sideWidget(side, "Panel_buff_eff");
    // One effect per key in a layer: a buff that is refreshed doesn't stack a second one.
    if (!layer || layer->getChildByName(key)) return;
    // Enemy effects with playerRound hang on the figure's skeleton instead of the layer, so the
    // duplicate check has to look there too.
    if (side == EBatSide::ENEMY && row->playerRound && leadSkeleton && leadSkeleton->getChildByName(key)) return;

    if (talismanFreeze) {
        const Ref<BattleActor> effect = makeEffect(*row, "animation");
        // Cancels the scale inherited from the slot and its parent: 0.8 times 0.5 is 0.4, so the
        // effect gets 2.5. A zero scale falls back to 1 to avoid dividing by it.
        const double scale = layer->getScale() * (layer->getParent() ? layer->getParent()->getScale() : 1);
        effect->setScale(scale != 0 ? 1 / scale : 1);
        layer->addChild(effect, BuffZorder::SPINE);
        // Halts the floating motion that initPlayerTalisman runs on this node; hideEffect resumes
        // it.
        layer->pause();
        for (Node* figure : screen.getMainTalSpine(side)) {
            if (figure) BattleActor::setFreeze(*figure, true);
        }
        return;
    }
    const double extra = display::height() - kDesignHeight;
    if (!row->noUI && side == EBatSide::ME) {
        const Ref<BattleActor> effect = makeEffect(*row, row->meAni);
        // Centred on the screen. Unless the row sets selfMove, the effect moves down by half the
        // extra height: a screen 1336 high gives -100.
        effect->setPosition(layer->convertToNodeSpace({display::cx(), 0}).x, row->selfMove ? kSelfMoveY : -extra / 2);
        layer->addChild(effect, BuffZorder::SPINE);
        addParticles(*effect, *row, 0, "_down", BuffZorder::SPINE);
    }
    if (!row->noUI && side == EBatSide::ENEMY) {
        const Ref<BattleActor> effect = makeEffect(*row, row->enemyAni);
        if (row->playerRound && leadSkeleton) {
            leadSkeleton->addChild(effect, BuffZorder::SPINE);
            effect->setScale(kRoundScale);
            effect->getBoundSize();
            // Measured from the skeleton's origin: 618 times 1.6 is 988.8.
            effect->setPosition(0, kRoundHeight * kRoundScale);
            lead->getBoundSize();
        } else {
            effect->setPosition(layer->convertToNodeSpace({display::cx(), 0}).x, layer->getContentHeight());
            layer->addChild(effect, BuffZorder::SPINE);
        }
        addParticles(*effect, *row, 1, "_up", BuffZorder::PARTICLE);
    }
    if (!row->noHead && lead) {
        // The checks above don't look at the figure's own children, so an older head effect of
        // this key is cleared here first.
        removeAllNamed(lead, key);
        const Ref<BattleActor> head = makeEffect(*row, row->headAni);
        head->setPosition(headPosition(*lead));
        lead->addChild(head, BuffZorder::SPINE);
    }
}

// Particle files are numbered from 1. Key b2007 with suffix "_down" loads
// battle/skill/b2007/partic/1_down first; a particNum of 0 loads none.
void Buff::addParticles(Node& effect, const BuffEffectRow& row, size_t sideIndex, std::string_view suffix, int z) {
    for (int i = 1; i <= row.particNum; ++i) {
        const std::string path = formatText("battle/skill/%s/partic/%s%s", row.key, i, suffix);
        const Ref<Actor> particles = make<Actor>(path, ActorParams{.animType = ActorType::particle});
        particles->setPosition(row.particlePos(sideIndex));
        effect.addChild(particles, z);
        Game.battleCom->setNodeScheduler(particles.get(), true);
    }
}

Vec2 Buff::headPosition(BattleActor& lead) {
    auto* skeleton = dynamic_cast<SkeletonNode*>(lead.getDisplayNode());
    if (!skeleton) return {};
    // The bone's position is in the skeleton's space, while head effects are children of the
    // figure, so it goes through world space. A figure without a skeleton node gives the origin.
    return lead.convertToNodeSpace(skeleton->convertToWorldSpace(skeleton->getBonePosition("head")));
}

// Undoes showEffect. Nihility and Freeze restore the figure first and then go on to the common
// removal, which does nothing where no node has the key.
void Buff::hideEffect(EBatSide side, const std::string& key) {
    BattleView* screen = view();
    if (!screen || key.empty()) return;
    BattleActor* lead = screen->getShowPlayer(side);
    if (key == BuffEffect::Nihility) {
        buffStates_.erase({int(side), int(EBatBuffState::Nihility)});
        if (lead) lead->doActOpacity(kNihilBackTime, 255);
    }
    if (key == BuffEffect::Freeze) {
        buffStates_.erase({int(side), int(EBatBuffState::Freeze)});
        if (lead) lead->setFreeze(false);
    }
    // An effect may sit in the panel, on the figure or on its skeleton, depending on side and
    // config row, so all three are searched.
    removeAllNamed(&screen->sideWidget(side, "Panel_buff_eff"), key);
    removeAllNamed(lead, key);
    removeAllNamed(lead ? lead->getDisplayNode() : nullptr, key);
    if (key == BuffEffect::TalismanFreeze) {
        if (Node* slot = screen->sideWidget(side, "_fury").find<Node>("talSpine")) {
            removeAllNamed(slot, key);
            slot->resume();
        }
        for (Node* figure : screen->getMainTalSpine(side)) {
            if (figure) BattleActor::setFreeze(*figure, false);
        }
    }
}

// The head bone moves with the animation while the effect is attached to the figure, so the
// position is set anew at each interval.
void Buff::followHeads() {
    BattleView* screen = view();
    if (!screen) return;
    for (const EBatSide side : AllSidesTab) {
        BattleActor* lead = screen->getShowPlayer(side);
        if (!lead) continue;
        for (const std::string_view key : kFollowingHeads) {
            if (Node* head = lead->getChildByName(key)) head->setPosition(headPosition(*lead));
        }
    }
}

// Fades effects along with the figure, without removing nodes or changing lists_ and buffStates_.
// For each config row the first match fades, searched on the figure, then its skeleton, then, for
// the own side, the effect panel.
void Buff::onDie(EBatSide side) {
    BattleView* screen = view();
    if (!screen) return;
    BattleActor* lead = screen->getShowPlayer(side);
    Node* skeleton = lead ? lead->getDisplayNode() : nullptr;
    Node* layer = side == EBatSide::ME ? screen->findSideWidget(side, "Panel_buff_eff") : nullptr;
    for (const BuffEffectRow& row : BuffEffectCfg) {
        Node* effect = lead ? lead->getChildByName(row.key) : nullptr;
        if (!effect && skeleton) effect = skeleton->getChildByName(row.key);
        if (!effect && layer) effect = layer->getChildByName(row.key);
        if (effect) effect->runAction(act::fadeTo(BatActorVar::DisappearTime, 0));
    }
}

bool Buff::checkIsSideState(EBatSide side, EBatBuffState state) const {
    return buffStates_.contains({int(side), int(state)});
}

// ---- Announcements

Ref<Node> Buff::takeText() {
    // Announcement texts are reused; a new one is cloned just when none is waiting. Needs a view,
    // which announce has checked.
    if (tempHPTxtQ_.empty()) tempHPTxtQ_.push_back(view()->widget("temp_shout_txt").deepClone<Node>());
    Ref<Node> text = tempHPTxtQ_.back();
    tempHPTxtQ_.pop_back();
    // A returned text still has opacity 0 and its last scale, so it is reset before use.
    text->stopAllActions();
    text->setOpacity(255);
    text->setScale(1);
    return text;
}

void Buff::announce(EBatSide side, const std::string& words, bool sliding) {
    BattleView* screen = view();
    if (!screen) return;
    Node& panel = screen->sideWidget(side, "Panel_hpeffc");
    const Ref<Node> node = takeText();
    node->at<Text>("txt").setString(words);
    panel.addChild(node, kAnnounceZ);
    Game.battleCom->setNodeScheduler(node.get(), true);
    node->setOpacity(0);
    node->setScale(1.2);
    // Holds a reference to the text, which keeps it alive when it leaves its parent and until it
    // is back in the queue.
    const Task back{node.get(), [this, node] {
                        node->removeFromParent();
                        tempHPTxtQ_.push_back(node);
                    }};
    if (sliding) {
        const double width = node->at<Text>("txt").getContentWidth();
        const double travel = width + kTextMargin;
        double& y = announcePosY_[sideIndex(side)];
        // Each sliding text on a side starts one step further along than the last, and the
        // remainder brings y back once it passes kAnnounceWrap, so texts in quick succession don't
        // cover each other.
        y = std::fmod(y, kAnnounceWrap);
        node->setPosition(panel.convertToNodeSpace({display::width(), 0}).x + width / 2, y);
        y += kAnnounceStep;
        // Slides in from beyond the right edge and back out. A text 200 wide starts 100 past the
        // edge and travels 220, ending 120 inside it. With the hold it takes 0.4 + 1.3 + 0.5 = 2.2
        // s.
        node->runSeq({act::spawn({act::moveBy(kAnnounceIn, {-travel, 0}, ease::in(0.4)), act::fadeIn(kAnnounceIn),
                                  act::scaleTo(kAnnounceIn, 1)}),
                      act::delay(kSlideHold),
                      act::spawn({act::fadeOut(kAnnounceOut), act::moveBy(kAnnounceOut, {travel, 0}, ease::in(2))}),
                      act::call(back)});
        return;
    }
    // The short form appears at a random spot, shakes 10 to the side and back, holds and rises 50
    // while fading, 1.9 s in all.
    node->setPosition(screen->getRandomPos(panel.getContentSize(), {}));
    node->runSeq({act::spawn({act::fadeIn(kAnnounceIn), act::scaleTo(kAnnounceIn, 1)}), act::moveBy(0.05, {10, 0}),
                  act::moveBy(0.05, {-10, 0}), act::delay(kShortHold),
                  act::spawn({act::fadeOut(kAnnounceOut), act::moveBy(kAnnounceOut, {0, kShortRise}, ease::in(2))}),
                  act::call(back)});
}

// ---- Stage

void Buff::onEnter() {
    Widget::onEnter();
    if (!Game.battleCom) return;
    Clock& clock = Game.battleCom->getScheduler();
    // Entering again first drops the earlier task, so the heads aren't followed twice per
    // interval.
    clock.unschedule(schedulerEntry_);
    schedulerEntry_ = clock.schedule({this, [this](double) { followHeads(); }}, kHeadFollowInterval);
}

void Buff::onExit() {
    // The battle may already be gone when the widget leaves; then there is no clock to unschedule
    // from. The waiting texts are released here, and takeText clones new ones if needed.
    if (Game.battleCom) Game.battleCom->getScheduler().unschedule(schedulerEntry_);
    tempHPTxtQ_.clear();
    Widget::onExit();
}

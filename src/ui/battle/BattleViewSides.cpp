/*
 * Fills both sides of the battle screen and keeps the per-side state that later animations read.
 * initPlayerUI runs first: it adds the blue lines, empties the card lists and then builds cards.
 * Both card makers clone a template widget and pass it to genCardComm, which places it and records
 * the face, glow, gold line and home position in the slot's BattleViewCardSlot. A CardEntry ties a
 * slot to its tag id, and lookups and replacements go through that list. Cards built hidden stay
 * so until runCardShowAnim reveals them.
 */
#include "Game.h"
#include "config/BatAttExConfig.h"
#include "engine/action/Actions.h"
#include "engine/widget/Text.h"
#include "engine/widget/Widget.h"
#include "types/BattleUtil.h"
#include "ui/attendant/AttendantCom.h"
#include "ui/battle/BattleActor.h"
#include "ui/battle/BattleCardShow.h"
#include "ui/battle/BattleCom.h"
#include "ui/battle/BattleDB.h"
#include "ui/battle/BattleView.h"
#include "ui/battle/BattleViewCardSlot.h"
#include "ui/common/Actor.h"
#include "ui/common/Spine.h"
#include "ui/common/display.h"
#include "ui/common/uiext.h"
#include "ui/role/PlayerDB.h"
#include "ui/talisman/TalismanCom.h"

// The two sides of the battle screen: their cards, talismans, first-strike numbers, the round counter, the
// darkening under a talisman's skill name, and the newcomer who takes a card's place.

namespace {

// Card places on a side, matching the nodes _head_1 to _head_5. Enemy cards beyond the fifth are
// not built.
constexpr int kSlots = 5;
/// Frames before each card starts to bob, by card.
constexpr int kBobDelay[kSlots] = {4, 16, 8, 0, 12};
constexpr double kBobHeight = 10;
/// The main talisman floats this far up and down.
constexpr double kTalismanFloat = 15;
constexpr double kTalismanFloatTime = 2;
constexpr double kSwapFadeTime = 0.2;
// Tag of the first-strike number's pulse, so that setAtkSpeed can stop a running pulse without
// touching other actions on the label.
constexpr int kPulseTag = 7301;
/// A card stands above its place on the own side and hangs below it on the enemy's, clear of the side panels.
constexpr double kOwnCardLift = 50;
constexpr double kEnemyCardDrop = 55;

}  // namespace

std::vector<BattleView::CardEntry>& BattleView::cardsOf(EBatSide side) {
    return cards_[sideIndex(side)];
}

// Returns the first entry with this tag whose slot node still exists, or nullptr. If two cards
// share a tag, the earlier one wins.
Node* BattleView::findCardSlot(EBatSide side, int tag) const {
    for (const CardEntry& entry : cards(side)) {
        if (entry.tagId == tag && entry.headNode) return entry.headNode.get();
    }
    return nullptr;
}

// Point in screen space, which callers convert into the space of the node they add the line to. On
// a screen 1136 high the enemy's line sits at 1136 - 210 = 926.
Vec2 BattleView::lineAnchor(EBatSide side) const {
    return side == EBatSide::ME ? Vec2{display::cx(), 108} : Vec2{display::cx(), display::height() - 210};
}

// The blue lines must exist before any card is built, because genCardComm puts the blue line on
// the same layer as the first card's gold line.
void BattleView::initPlayerUI() {
    BattleDB& model = *Game.battleDB;
    for (EBatSide side : AllSidesTab) {
        Node& actors = sideWidget(side, "Panel_actors");
        actors.at("Panel_back").setLocalZOrder(-100);
        actors.at("Panel_player").setLocalZOrder(100);
        // The own Panel_show (0) lies under Panel_player (100), while the enemy's (200) lies over
        // it.
        actors.at("Panel_show").setLocalZOrder(side == EBatSide::ME ? 0 : 200);
        actors.at("Panel_skill").setLocalZOrder(1000);
        actors.at("Panel_buff_eff").setLocalZOrder(10000);

        const Ref<Spine> line = Spine::create("bat_card_line_blue");
        line->hide();
        line->setPosition(actors.convertToNodeSpace(lineAnchor(side)));
        actors.addChild(line);
        Game.battleCom->setNodeScheduler(line.get(), true);
        cardLineSpineBlue_[sideIndex(side)] = line.get();
    }
    // Empties the lists of both sides, since the builders below only append.
    cards_ = {};
    if (isSkillPreview()) {
        buildPreviewCards();
    } else {
        // The side panels stay hidden here until playActShowUI shows them.
        hideUI();
        updatePlayerDeploy(true);
        buildEnemyCards();
    }
    refreshRoundShow();
    widget("txt_curRound").as<Text>().setString("1");
    const rec_bat_side& enemy = model.getBBatInfo();
    auto& name = sideWidget(EBatSide::ENEMY, "_name").as<Text>();
    name.setString(enemy.attend_name);
    if (enemy.dh > 0) name.setColor(Game.playerDB->getDHNameColor(enemy.dh));
    setAtkSpeed(EBatSide::ENEMY, enemy.priority);
    Game.battleCom->preRoundBegin();
}

// Builds one card per side without attendant or skill data. The card makers set a tag only when
// they have data, so the slots are tagged here by hand with the role ids that cardFlyOut_test
// later looks up.
void BattleView::buildPreviewCards() {
    const Value& info = Game.battleCom->getSkillEditorData()["battle_info"];
    Node& own = sideWidget(EBatSide::ME, "_head_1");
    genCardAttItem(own, 1, EBatSide::ME, nullptr, false);
    const int ownRole = info["ES_my_role"].asInt();
    own.setTag(ownRole);
    cardsOf(EBatSide::ME).push_back({&own, ownRole, 0});
    Node& enemy = sideWidget(EBatSide::ENEMY, "_head_1");
    genCardSkillItem(enemy, 1, EBatSide::ENEMY, 0, false);
    const int enemyRole = info["ES_emy_role_1"].asInt();
    enemy.setTag(enemyRole);
    cardsOf(EBatSide::ENEMY).push_back({&enemy, enemyRole, enemyRole});
}

// Falls back to the first place when no card carries the role id, so goFight gets a slot either
// way. Returns the value goFight gives.
double BattleView::cardFlyOut_test(EBatSide side) {
    const Value& info = Game.battleCom->getSkillEditorData()["battle_info"];
    const int role = info[side == EBatSide::ME ? "ES_my_role" : "ES_emy_role_1"].asInt();
    Node* slot = findCardSlot(side, role);
    if (!slot) slot = &sideWidget(side, "_head_1");
    return cardShow_->goFight(side, *slot, slot->getTag(), side == EBatSide::ENEMY);
}

// A boss shows one card per skill, another enemy one card per attendant. The old cards must go
// first, as the makers add children to the slot. Cards are made hidden, and each entry's tagId
// equals the tag set on its slot.
void BattleView::buildEnemyCards() {
    BattleDB& model = *Game.battleDB;
    clearCards(EBatSide::ENEMY);
    if (model.checkEnemyIsBoss()) {
        int index = 1;
        for (int skill : model.getEnemyBossSkillList()) {
            if (index > kSlots) break;
            Node& slot = sideWidget(EBatSide::ENEMY, formatText("_head_%s", index));
            genCardSkillItem(slot, index, EBatSide::ENEMY, skill, true);
            cardsOf(EBatSide::ENEMY).push_back({&slot, skill, skill});
            ++index;
        }
        return;
    }
    int index = 1;
    for (const BatAttendantData& card : model.getAtdList(EBatSide::ENEMY)) {
        if (index > kSlots) break;
        Node& slot = sideWidget(EBatSide::ENEMY, formatText("_head_%s", index));
        genCardAttItem(slot, index, EBatSide::ENEMY, &card, true);
        cardsOf(EBatSide::ENEMY).push_back({&slot, card.atd_tid(), 0});
        ++index;
    }
}

// Returns the five places to their bare state, with tags 1 to 5 again. The gold line is a child of
// the slot's parent, so removeAllChildren would leave it behind; it has to be removed through the
// component, before the component itself is dropped.
void BattleView::clearCards(EBatSide side) {
    for (int i = 1; i <= kSlots; ++i) {
        Node& slot = sideWidget(side, formatText("_head_%s", i));
        if (BattleViewCardSlot* data = BattleViewCardSlot::of(slot)) {
            if (Node* line = data->wSpineLineYellow.get()) line->removeFromParent();
            slot.removeComponent(*data);
        }
        slot.removeAllChildren();
        slot.setTag(i);
    }
    cardsOf(side).clear();
}

// Last step for both card makers: puts the face into the slot, adds glow and gold line, and sets
// position, layer and idle motion. The slot must already have a parent, because the line becomes
// its sibling and positions are in the parent's space.
void BattleView::genCardComm(Node& slot, const Ref<Node>& face, int index, EBatSide side, bool hidden) {
    BattleCom& battle = *Game.battleCom;
    BattleDB& model = *Game.battleDB;
    battle.setNodeScheduler(face.get(), true);
    face->setName("infoNode");
    face->setPosition(0, 0);
    slot.addChild(face);
    BattleViewCardSlot& data = slot.component<BattleViewCardSlot>();
    data.wInfoNode = face.get();
    if (Node* body = face->find<Node>("node"))
        body->moveVec2({0, side == EBatSide::ME ? kOwnCardLift : -kEnemyCardDrop});

    const Ref<Spine> glow = Spine::create("bat_card_effect", {.ani = "idle"});
    glow->setName("wCardEffect");
    // Copies the body's position after the lift or drop above, so that the glow stays centred on
    // the moved card.
    if (Node* body = face->find<Node>("node")) glow->setPosition(body->getPosition());
    face->addChild(glow, -1);
    battle.setNodeScheduler(glow.get(), true);
    data.wCardEffect = glow.get();

    Node& parent = *slot.getParent();
    const BatCardLine* line = model.getCardLine(side, index);
    // Half of the width beyond 640, which keeps the configured positions centred: a width of 720
    // shifts them by 40.
    const double screenDx = (display::width() - 640) / 2;
    Vec2 home = slot.getPosition();
    bool behind = false;
    if (line) {
        home = parent.convertToNodeSpace(line->pos.pos + Vec2{screenDx, 0});
        behind = line->pos.b;
    }
    // Visible cards move away from their own edge by tallOffset_, up for the own side and down for
    // the enemy. With an offset of 30 that is +30 and -30. The gold line gets the same shift, so
    // card and line stay aligned.
    const double raise = hidden ? 0 : (side == EBatSide::ME ? tallOffset_ : -tallOffset_);
    home.y += raise;
    data._cardPos = home;
    data._idleBack = behind;
    data._idx = index;
    data._lightStatus = false;
    slot.setPosition(home);
    // In a normal start the slot waits at the pre-start scale until runCardShowAnim(false) sets it
    // back to 1. Quick start and skill preview don't apply that scale.
    if (!quickStartMode_ && !isSkillPreview()) slot.setScale(BatConst::PreStartRunAllScale);

    // Each card bobs on its own beat, so that the row breathes.
    const double k = kBobDelay[(index - 1) % kSlots];
    // Periods differ as well as delays, so cards don't fall into step. Card 1 has k = 4: it waits
    // 4/150 s and takes 44/30, about 1.47 s, each way. Card 4 has k = 0: no wait and 1.33 s.
    const double t = (40 + k) / 30;
    face->runSeq({act::delay(k / 150), act::repeatForever(act::sequence(
                                           {act::moveBy(t, {0, kBobHeight}), act::moveBy(t, {0, -kBobHeight})}))});

    const Ref<Spine> gold =
        Spine::create("bat_card_line_gold", {.ani = line ? line->aniName : std::string("animation")});
    gold->setName(formatText("goldLine_%s", index));
    gold->setPosition(parent.convertToNodeSpace(lineAnchor(side)) + Vec2{0, raise});
    parent.addChild(gold);
    battle.setNodeScheduler(gold.get(), true);
    data.wSpineLineYellow = gold.get();

    // Even numbers go to lines and the next odd one to the card, so each card covers its own line.
    // Card 1 in front gives 102 and 103, card 5 gives 110 and 111. Cards marked as behind drop by
    // 50, to 52 through 61, below every front card.
    const int z = 100 + 2 * index - (behind ? 50 : 0);
    slot.setLocalZOrder(z + 1);
    gold->setLocalZOrder(z);
    if (index == 1) {
        if (Node* blue = cardLineSpineBlue_[sideIndex(side)].get()) blue->setLocalZOrder(z);
    }
    // The line is hidden by opacity and the face by visibility, because runCardShowAnim brings the
    // line back with a fade-in and the face with show().
    if (hidden) {
        gold->setOpacity(0);
        face->hide();
    }
}

// With skill id 0 the card stays a bare template with no tag and no click handler, which is how
// the preview uses it.
void BattleView::genCardSkillItem(Node& slot, int index, EBatSide side, int skillId, bool hidden) {
    const Ref<Node> face = widget("temp_skill_card").deepClone<Node>();
    face->show();
    if (skillId != 0) {
        Node& body = face->at("node");
        AttendantCom::updateSkillCardWidget(body, skillId);
        if (Node* level = body.find<Node>("imgbglv")) level->hide();
        onClick(body, [skillId, side] { Game.battleCom->openSkillDescUI(skillId, side); });
        slot.setTag(skillId);
    }
    genCardComm(slot, face, index, side, hidden);
}

// A null attendant leaves the template bare and the slot's tag unchanged.
void BattleView::genCardAttItem(Node& slot, int index, EBatSide side, const BatAttendantData* attendant, bool hidden) {
    const Ref<Node> face = widget("temp_attendant_card").deepClone<Node>();
    face->show();
    if (attendant) {
        Node& body = face->at("node");
        AttendantCom::updateCardWidget(body, *attendant);
        // An attendant without skills opens the description with id 0. The handler captures the
        // number, not the attendant pointer, so it doesn't depend on how long that data lives.
        const int firstSkill = attendant->card.skill_id.empty() ? 0 : attendant->card.skill_id.front();
        onClick(body, [firstSkill, side] { Game.battleCom->openSkillDescUI(firstSkill, side); });
        slot.setTag(attendant->atd_tid());
    }
    genCardComm(slot, face, index, side, hidden);
}

void BattleView::showHeadNode(EBatSide side) {
    sideWidget(side, "Panel_actors").show();
}

void BattleView::hideUI() {
    for (EBatSide side : AllSidesTab) sideWidget(side, "Panel_side").hide();
}

void BattleView::refreshRoundShow() {
    widget("txt_curRound").as<Text>().setString(std::to_string(Game.battleCom->getNowRoundIdx()));
}

// Shows the number, stores it and pulses the label. The value must be stored before
// updateAtkSpeedAnim, which compares the two sides.
void BattleView::setAtkSpeed(EBatSide side, int value) {
    Node& label = sideWidget(side, "_firstAtkNum");
    label.as<Text>().setString(std::to_string(value));
    atkSpeed_[sideIndex(side)] = value;
    label.stopActionByTag(kPulseTag);
    // A pulse stopped halfway leaves the label enlarged, so the scale is reset before the next one
    // starts.
    label.setScale(1);
    label.runAction(act::tagged(kPulseTag, act::sequence({act::scaleTo(0.1, 1.2), act::scaleTo(0.1, 1)})));
    updateAtkSpeedAnim();
}

// Marks the side with the higher number until loading has finished; equal numbers, such as 120 and
// 120, mark the own side. Once loadingFinish_ is set, a call just hides both markers, and
// onLoadingFinish uses it that way.
void BattleView::updateAtkSpeedAnim() {
    Node& own = sideWidget(EBatSide::ME, "_firstAtkNumAnim");
    Node& enemy = sideWidget(EBatSide::ENEMY, "_firstAtkNumAnim");
    own.hide();
    enemy.hide();
    if (loadingFinish_) return;
    (atkSpeed_[0] < atkSpeed_[1] ? enemy : own).show();
}

BattleActor* BattleView::getShowPlayer(EBatSide side) const {
    return playerSpine_[sideIndex(side)].get();
}

Node* BattleView::getMainRoleSpine(EBatSide side) const {
    Node* stage = findSideWidget(side, "Panel_show");
    return stage ? stage->getChildByName("roleSpine") : nullptr;
}

// Returns just the figures that still exist, so the result may be empty and its positions don't
// tell which figure is which.
std::vector<Node*> BattleView::getMainTalSpine(EBatSide side) const {
    std::vector<Node*> nodes;
    for (const Weak<Node>& node : mainTalSpine_[sideIndex(side)]) {
        if (node) nodes.push_back(node.get());
    }
    return nodes;
}

void BattleView::setUIIsDark(bool dark) {
    widget("pan_bg_mask").setVisible(dark);
    for (EBatSide side : AllSidesTab) {
        setWidgetIsDark_forBat(sideWidget(side, "Panel_side"), dark);
        setWidgetIsDark_forBat(sideWidget(side, "Panel_actors"), dark);
    }
    setWidgetIsDark_forBat(widget("Panel_menu"), dark);
}

// Resets all three places first and then fills them from the side's list, so a repeated call
// leaves no old talisman or handler behind. In a skill preview the places stay empty.
void BattleView::initPlayerTalisman(EBatSide side) {
    BattleDB& model = *Game.battleDB;
    std::vector<Weak<Node>>& mainSpines = mainTalSpine_[sideIndex(side)];
    mainSpines.clear();
    Node& orb = sideWidget(side, "_fury");
    Node* places[] = {&orb, &sideWidget(side, "pan_tal_fu1"), &sideWidget(side, "pan_tal_fu2")};
    for (Node* place : places) {
        Node& spine = place->at("talSpine");
        spine.stopAllActions();
        TalismanCom::createTalismanSpine(&spine, 0, 0);
        onClick(*place, [] {});
    }
    orb.at("imgNone").show();
    if (isSkillPreview()) return;
    // Place 0 is the orb for the main talisman, so the others start at 1. The first goes to
    // pan_tal_fu1, the second to pan_tal_fu2, and a third finds nextSlot at 3 and is skipped. The
    // loop goes on, as the main one may come later.
    size_t nextSlot = 1;
    for (const rec_bat_talisman& talisman : model.getFabaoInfo(side)) {
        const bool main = talisman.master == 0;
        if (!main && nextSlot >= std::size(places)) continue;  // more side talismans than slots: the rest go unseen
        Node& place = main ? orb : *places[nextSlot++];
        if (main) orb.at("imgNone").hide();
        onClick(place, [skill = talisman.skill_id, side] { Game.battleCom->openTalSkillDescUI(skill, side); });
        Node& spine = place.at("talSpine");
        // Remembers the resting place on the first fill. A repeated call may stop the float
        // partway, say 9 up, and without the stored values each refill would start from the
        // shifted spot.
        if (spine.getExData("homeX").isNil()) {
            spine.setExData("homeX", spine.getPositionX());
            spine.setExData("homeY", spine.getPositionY());
            spine.setExData("homeScale", spine.getScale());
        }
        spine.setPosition(spine.getExData("homeX").asReal(0), spine.getExData("homeY").asReal(0));
        spine.setScale(spine.getExData("homeScale").asReal(1));
        const TalismanSpines made =
            TalismanCom::createTalismanSpine(&spine, talisman.tal_tid, talisman.step, false, true);
        if (!main) continue;
        // Kept weakly for getMainTalSpine, through which Buff freezes and thaws these figures.
        mainSpines = {made.main, made.front, made.back};
        spine.runAction(act::repeatForever(act::sequence({act::moveBy(kTalismanFloatTime, {0, kTalismanFloat}),
                                                          act::moveBy(kTalismanFloatTime, {0, -kTalismanFloat})})));
    }
}

// Replaces a card after its newcomer has been presented. Every path ends in done: at once when the
// swap row, the old card or the newcomer is missing, otherwise from the description's callback.
void BattleView::replaceAttendant(EBatSide side, int swapId, int oldTid, Task done) {
    const BatAttExRow* row = BatAttExConfig.find(swapId);
    std::vector<CardEntry>& list = cardsOf(side);
    const auto entry = std::find_if(list.begin(), list.end(),
                                    [&](const CardEntry& card) { return card.tagId == oldTid && card.headNode; });
    if (!row || entry == list.end()) return done();
    const int newTid = row->att_id;
    Node& slot = *entry->headNode;
    // The place number comes from the position in the list, so entries must be in slot order: the
    // third entry gives 3.
    const int index = int(entry - list.begin()) + 1;
    const BatAttendantData* newcomer = Game.battleDB->getAtdDetail(side, newTid);
    if (!newcomer) return done();
    BattleViewCardSlot* data = BattleViewCardSlot::of(slot);
    Node* oldFace = data ? data->wInfoNode.get() : nullptr;
    const Vec2 origin = oldFace ? oldFace->getWorldPosition() : slot.getWorldPosition();
    Game.battleCom->openBatAttDesc(
        *newcomer, swapId, origin,
        {this, [this, side, oldTid, newTid, index, done] {
             // Searches again instead of reusing the earlier iterator, because the list may have
             // changed while the description was open.
             std::vector<CardEntry>& cards = cardsOf(side);
             const auto found = std::find_if(cards.begin(), cards.end(), [&](const CardEntry& card) {
                 return card.tagId == oldTid && card.headNode;
             });
             if (found == cards.end()) return done();
             found->tagId = newTid;
             Node& home = *found->headNode;
             BattleViewCardSlot* slotData = BattleViewCardSlot::of(home);
             // Holds the old face before genCardAttItem overwrites wInfoNode. The old gold line is
             // removed at once, since a new one is made.
             Ref<Node> old = slotData && slotData->wInfoNode ? Ref<Node>(slotData->wInfoNode.get()) : Ref<Node>();
             if (slotData && slotData->wSpineLineYellow) slotData->wSpineLineYellow->removeFromParent();
             // Renamed so that a lookup of "infoNode" finds the new face while the old one is
             // still fading.
             if (old) old->setName("infoNodeOld");
             genCardAttItem(home, index, side, Game.battleDB->getAtdDetail(side, newTid), false);
             if (old) {
                 const Node* fresh = BattleViewCardSlot::of(home)->wInfoNode.get();
                 // The old face lies on top and fades to uncover the new card. done is called as
                 // the fade starts, without waiting for its end.
                 old->setLocalZOrder((fresh ? fresh->getLocalZOrder() : 0) + 1);
                 old->runSeq({act::fadeOut(kSwapFadeTime), act::removeSelf()});
             }
             done();
         }});
}

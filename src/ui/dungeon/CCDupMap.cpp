/*
 * Draws one chapter as a scrolling map and keeps its stages, roads and marks in step with the
 * player's current section. Building loads the layout, aims the roads and sets up each stage;
 * selection comes after, since it needs those widgets. Sections are config ids, while stages and
 * roads go by their place in the chapter, counted from 1. One marker spine is shared by all stages
 * and moves to the selected one. Clicks, the advance after a pass and the default selection meet
 * in setSelectedMark, and notices report the outcome.
 */
#include "ui/dungeon/CCDupMap.h"

#include "Game.h"
#include "config/DungeonConfig.h"
#include "config/StringTable.h"
#include "data/GameCom.h"
#include "engine/action/Actions.h"
#include "engine/core/Findings.h"
#include "engine/core/Saturating.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/widget/Button.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/ScrollView.h"
#include "engine/widget/Text.h"
#include "types/GlobalEvent.h"
#include "ui/common/ComContentUI.h"
#include "ui/common/ModalDialogParams.h"
#include "ui/common/Spine.h"
#include "ui/common/clicks.h"
#include "ui/common/decorator.h"
#include "ui/dungeon/DungeonCom.h"
#include "ui/recharge/RechargeCom.h"
#include "ui/role/CurrencyDB.h"
#include "util/view_util.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// A selected stage is raised above its neighbours, which stay at 0, so that the award panel
// hanging on it is not covered by them.
constexpr int kSelectedZOrder = 9999;
constexpr int kStarCount = 3;
constexpr size_t kAwardsShown = 3;
constexpr double kAwardGap = 2;
constexpr double kBobDistance = 6;
constexpr double kBobSeconds = 1;
constexpr const char* kBaseImage = "uires/dungeon/other_dup01.png";
constexpr const char* kMarkImage = "uires/dungeon/icon_elite.png";
constexpr const char* kSelectedMarkImage = "uires/dungeon/icon_elite_1.png";
constexpr const char* kMarker = "dup_node";
constexpr const char* kNormalMarkerClip = "jd1";
constexpr const char* kEliteMarkerClip = "jd2";
constexpr const char* kMonthCardEffect = "recharge1";
constexpr const char* kMonthCardSpine = "month_card_spine";
// A road runs between the middles of two stages' bases, stopping this far short of each so that it meets the base's
// rim.
constexpr double kBaseMiddle = 27;
constexpr double kRoadShortOfBase = 34;
constexpr double kShortestRoad = 40;
constexpr double kLastRoadShortOfEdge = 20;

const char* monthCardClip() {
    return Game.rcgCom->isBoughtMonthCard() ? "bright" : "dark";
}

}  // namespace

// The flag on the widget keeps a second call from stacking another endless action. The targets are
// absolute, taken from where the widget stands now: at y 100 and scale 1 it moves to 94, then
// swings between 94 and 106, one second each way.
void autoUpDown(Node& widget) {
    if (widget.getExData("alreadyMoved").asBool()) return;
    widget.setExData("alreadyMoved", Value(true));
    const Vec2 at = widget.getPosition();
    const double distance = kBobDistance * widget.getScaleY();
    widget.runAction(act::repeatForever(act::sequence(
        {act::moveTo(kBobSeconds, {at.x, at.y - distance}), act::moveTo(kBobSeconds, {at.x, at.y + distance})})));
}

// The selected section's chapter is the fallback, then chapter 1. The default selection runs after
// build because it marks stages, and it sends its notice from inside this constructor.
CCDupMap::CCDupMap(std::optional<int> chapter, ScrollView& scrollView, std::optional<int> selected) {
    const DungeonRow* row = selected ? DungeonConfig.find(*selected) : nullptr;
    m_ChapId = chapter.value_or(row ? row->chapter : 1);
    build(scrollView);
    if (selected) applyDefaultSelection(*selected);
}

// ---- Building

void CCDupMap::build(ScrollView& scrollView) {
    const DungeonChapRow* chapter = DungeonChapConfig.find(m_ChapId);
    // Without a chapter the map node stays null, and the stage and road lookups then answer null
    // as well.
    if (!chapter) return;
    const Ref<Node> layout = layoutLoader().load(chapter->layoutName());
    addChild(layout);
    layout_ = *layout;
    Node& map = layout->at("panMap");
    mapNode_ = map;
    role_ = map.at("panRole");

    auto& picture = map.at<ImageView>("ImgMap");
    picture.ignoreContentAdaptWithSize(true);
    picture.loadTexture(chapter->mapPath());
    // The picture sizes itself to its texture, so its width is read only after loading. The height
    // comes from the scroll view, and the map scrolls sideways over the picture's width.
    const double width = picture.getContentWidth();
    const double height = scrollView.getContentHeight();
    layout->setContentSize({width, height});
    map.setContentSize({width, height});
    layout->refreshLayout();
    setPosition(0, 0);
    scrollView.setInnerContainerSize({width, height});
    // This must follow the layout refresh, because the roads are aimed at the positions the stages
    // have after it.
    aimRoadLines();

    for (int section = chapter->firstId(); section <= chapter->lastId(); ++section) {
        const DungeonRow* row = DungeonConfig.find(section);
        if (!row) continue;
        // The place comes from the id, not from a running count, so a missing row leaves a gap
        // without shifting later stages. With a first id of 101, section 103 is place 3.
        const int index = section - chapter->firstId() + 1;
        initStage(index, *row);
        updateRoadLine(index, *row);
    }
}

// Stages are looked up on first use and then kept. A kept stage whose node has gone answers null,
// and a stage the layout lacks is not stored. The returned pointer stays valid as others are
// added, since a std::map does not move its elements.
CCDupMap::Stage* CCDupMap::stageOf(int index) {
    if (const auto found = m_tRoadStage.find(index); found != m_tRoadStage.end()) {
        return found->second.node ? &found->second : nullptr;
    }
    if (!mapNode_) return nullptr;
    Node* node = mapNode_->find(formatText("panRoad/panStage%s", index));
    if (!node) return nullptr;
    Stage& stage = m_tRoadStage[index];
    stage.node = *node;
    stage.bot = node->at("ImgBot");
    stage.mark = node->at("ImgMark");
    stage.star = node->at("ImgBot/imgStar");
    stage.icon = node->at("icon");
    return &stage;
}

Node* CCDupMap::getStage(int index) {
    Stage* stage = stageOf(index);
    return stage ? stage->node.get() : nullptr;
}

Node* CCDupMap::getHeadPanel(int index) {
    Stage* stage = stageOf(index);
    return stage ? stage->headPan.get() : nullptr;
}

Node* CCDupMap::getAwardPanel(int index) {
    Stage* stage = stageOf(index);
    return stage ? stage->awardPan.get() : nullptr;
}

Node* CCDupMap::roadLine(int index) {
    if (const auto found = m_tRoadLine.find(index); found != m_tRoadLine.end()) return found->second.get();
    Node* line = mapNode_ ? mapNode_->find(formatText("panRoad/ImgLine%s", index)) : nullptr;
    if (line) m_tRoadLine[index] = *line;
    return line;
}

// The layout tilts each road for the strip of the smallest screen; the strip is taller on other shapes, so each road is
// aimed here at where its two stages really stand. The last one runs on towards the picture's right edge.
void CCDupMap::aimRoadLines() {
    const auto baseOf = [](const Node& stage) {
        const Vec2 at = stage.getPosition();
        // Taking the anchor's share of the height off gives the stage's bottom edge, from which
        // the base's middle is measured. At y 200 with anchor 0.5 and height 100, that is 200 - 50
        // + 27 = 177.
        return Vec2{at.x, at.y - stage.getAnchorPoint().y * stage.getContentHeight() + kBaseMiddle};
    };
    for (int index = 1; Node* line = roadLine(index); ++index) {
        const Node* stage = getStage(index);
        if (!stage) break;
        const Vec2 from = baseOf(*stage);
        const Node* next = getStage(index + 1);
        const Vec2 to = next ? baseOf(*next) : Vec2{mapNode_->getContentWidth() - kLastRoadShortOfEdge, from.y};
        const double dx = to.x - from.x, dy = to.y - from.y, distance = std::hypot(dx, dy);
        // Two stages on the same spot give no direction, and the divisions by the distance below
        // would fail.
        if (distance <= 0) continue;
        // For two stages 200 apart the road runs from 34 to 166, so it is 132 long with its middle
        // at 100. The last road has no base at its far end and so is not shortened there.
        const double start = kRoadShortOfBase, end = distance - (next ? kRoadShortOfBase : 0);
        const double middle = (start + end) / 2;
        line->setContentWidth(std::max(kShortestRoad, end - start));
        line->setPosition({from.x + dx * middle / distance, from.y + dy * middle / distance});
        // The angle from atan2 grows counter-clockwise, while the widget's rotation takes the
        // opposite sign, in degrees. A road rising at equal dx and dy gets -45.
        line->setRotation(-std::atan2(dy, dx) * 180 / std::numbers::pi);
    }
}

const DungeonRow* CCDupMap::rowAt(int index) const {
    const DungeonChapRow* chapter = DungeonChapConfig.find(m_ChapId);
    if (!chapter || index < 1) return nullptr;
    const int section = chapter->firstId() + index - 1;
    return section <= chapter->lastId() ? DungeonConfig.find(section) : nullptr;
}

int CCDupMap::indexOf(int section) const {
    return findDupIdxInChap(section);
}

int CCDupMap::currentSection() const {
    return Game.dungeonCom->getDB().getSectionId();
}

void CCDupMap::bindStageClick(int index, const DungeonRow& row) {
    Stage* stage = stageOf(index);
    if (!stage) return;
    // The click keeps the id and looks the row up again when it fires, so it holds no reference to
    // the row passed in here.
    bindClickFunc(*stage->node, {this, [this, index, id = row.id](Widget&, TouchType) {
                                     if (const DungeonRow* clicked = DungeonConfig.find(id))
                                         onStageClicked(index, *clicked);
                                 }});
}

void CCDupMap::initStage(int index, const DungeonRow& row) {
    Stage* stage = stageOf(index);
    if (!stage) return;
    stage->icon->setVisible(false);
    bindStageClick(index, row);
    if (!row.isElite()) {
        stage->mark->setVisible(true);
        stage->star->setVisible(false);
        auto& bot = stage->bot->as<ImageView>();
        bot.ignoreContentAdaptWithSize(true);
        bot.loadTexture(kBaseImage);
        auto& mark = stage->mark->as<ImageView>();
        mark.ignoreContentAdaptWithSize(true);
        mark.loadTexture(kMarkImage);
    } else {
        Node& node = *stage->node;
        // Each elite stage gets its own copy of the layout's head, so greying one or lighting its
        // stars leaves the others alone.
        const Ref<Node> head = layout_->at("panEliHead").deepClone();
        head->setPosition(node.getContentWidth() / 2, 0);
        node.addChild(head);
        decorator::initMonsterHead(head->at("role"), row.monster_id);
        head->at("img").setVisible(false);
        setStars(*head, Game.dungeonCom->getDB().getHardDupStar(row.id), false);
        stage->headPan = *head;
        stage->star->setVisible(true);
        stage->mark->setVisible(false);
    }
    // Sections already passed lose their mark. The greying that follows needs the head panel
    // stored above, since it also covers the head of a locked elite stage.
    if (row.id < currentSection()) stage->mark->setVisible(false);
    updateStageGrey(index, row);
}

void CCDupMap::updateRoadLine(int index, const DungeonRow& row) {
    // The road leaving a stage is lit once that stage is passed: with current section 105, the
    // road of 104 is lit and that of 105 is grey.
    if (Node* line = roadLine(index)) line->setGray(row.id >= currentSection());
}

void CCDupMap::updateStageGrey(int index, const DungeonRow& row) {
    Stage* stage = stageOf(index);
    // This only adds grey. A stage that has been reached is left as it is, and setSelectedMark is
    // what sets the colour of its base when it is chosen.
    if (!stage || row.id <= currentSection()) return;
    stage->bot->setGray(true);
    stage->mark->setGray(true);
    stage->star->setGray(true);
    if (row.isElite() && stage->headPan) {
        Node& head = *stage->headPan;
        head.at("role").setGray(true);
        head.at("img").setVisible(true);
        setStars(head, 0, false);
    }
}

void CCDupMap::refreshAllStages() {
    const DungeonChapRow* chapter = DungeonChapConfig.find(m_ChapId);
    if (!chapter) return;
    for (int section = chapter->firstId(); section <= chapter->lastId(); ++section) {
        if (const DungeonRow* row = DungeonConfig.find(section)) {
            updateRoadLine(indexOf(section), *row);
            updateStageGrey(indexOf(section), *row);
        }
    }
}

// Lights the stars up to the count and greys the rest, noting the state on each star. That note
// lets a later call with flights tell a newly earned star from one already lit: going from 1 to 3
// sends notices for stars 2 and 3. The notice is sent before the note is cleared.
void CCDupMap::setStars(Node& head, int stars, bool flights) {
    for (int number = 1; number <= kStarCount; ++number) {
        Node* star = head.find(formatText("Panel_37/star%s", number));
        if (!star || number > stars) continue;
        // A star flies only when it was grey before and is lit now.
        if (flights && star->getExData("m_is_gray").asBool())
            Game.notify(GlobalEvent::on_dungeon_hard_star_update, Weak<Node>(*star));
        star->setGray(false);
        star->setExData("m_is_gray", Value(false));
    }
    // The lower bound of 0 keeps a negative count from running on past star 1.
    for (int number = kStarCount; number > std::max(stars, 0); --number) {
        if (Node* star = head.find(formatText("Panel_37/star%s", number))) {
            star->setGray(true);
            star->setExData("m_is_gray", Value(true));
        }
    }
}

// ---- Marks

Spine& CCDupMap::getNodeSpine() {
    if (!m_node_spine) {
        const Ref<Spine> marker = Spine::create(kMarker, {.ani = std::string(kNormalMarkerClip)});
        addChild(marker);
        m_node_spine = *marker;
    }
    m_node_spine->setVisible(true);
    return *m_node_spine;
}

void CCDupMap::placeMarker(Stage& stage, const char* animation) {
    Spine& marker = getNodeSpine();
    // Leaving the old parent could drop the last reference to the marker, so this one holds it
    // until the new base has taken it.
    const Ref<Node> keep(&marker);
    for (auto& [index, other] : m_tRoadStage) other.holdsMarker = false;
    if (marker.getParent() != stage.bot.get()) {
        marker.removeFromParent(false);
        stage.bot->addChild(keep);
    }
    stage.holdsMarker = true;
    marker.setPosition(stage.bot->getContentWidth() / 2, stage.bot->getContentHeight() / 2);
    marker.changeAnimation(animation, true);
}

void CCDupMap::releaseMarker(Stage& stage) {
    // Only the flag changes; the spine stays on this base until it is placed on another.
    stage.holdsMarker = false;
}

void CCDupMap::setSelectedMark(int index, const DungeonRow* row, bool on) {
    Stage* stage = row ? stageOf(index) : nullptr;
    if (!stage) return;
    Node& node = *stage->node;
    const bool locked = row->id > currentSection();
    if (!row->isElite()) {
        auto& mark = stage->mark->as<ImageView>();
        if (on) {
            stage->icon->setVisible(true);
            autoUpDown(*stage->icon);
            mark.setVisible(true);
            mark.loadTexture(kSelectedMarkImage);
            selectedX = node.getPositionX();
            placeMarker(*stage, kNormalMarkerClip);
            stage->bot->setGray(locked);
            mark.setGray(locked);
            node.setLocalZOrder(kSelectedZOrder);
        } else {
            // A deselected current section goes back to its plain mark, since it can still be
            // chosen. Any other normal stage loses its mark.
            if (row->id == currentSection()) {
                mark.loadTexture(kMarkImage);
            } else {
                mark.setVisible(false);
            }
            stage->icon->setVisible(false);
            releaseMarker(*stage);
            node.setLocalZOrder(0);
        }
    } else if (on) {
        node.setLocalZOrder(kSelectedZOrder);
        selectedX = node.getPositionX();
        if (stage->headPan) {
            stage->headPan->at("img").setVisible(false);
            stage->headPan->at("role").setGray(false);
        }
        showAwardPanel(*stage, *row);
        placeMarker(*stage, kEliteMarkerClip);
        stage->bot->setGray(locked);
    } else {
        node.setLocalZOrder(0);
        // The award panel exists only while its elite stage is selected. refreshEliDup relies on
        // this to tell whether there are counts to update.
        if (stage->awardPan) stage->awardPan->removeFromParent();
        stage->awardPan.reset();
        releaseMarker(*stage);
        if (m_node_spine) m_node_spine->setVisible(false);
    }
    // Choosing the current section counts as having dealt with it, so checkDupSelected then
    // returns at once.
    if (on && row->id == currentSection()) m_canSelected = row->id;
}

void CCDupMap::showAwardPanel(Stage& stage, const DungeonRow& row) {
    // An earlier panel is removed first, so selecting a stage again does not leave two on it.
    if (stage.awardPan) stage.awardPan->removeFromParent();
    Node& node = *stage.node;
    const Ref<Node> award = layout_->at("panEliAward").deepClone();
    award->setPosition(node.getContentWidth() / 2, 0);
    node.addChild(award);
    stage.awardPan = *award;
    autoUpDown(award->at("img2"));

    Node& flag = award->at("pan2/monthFlag");
    const Ref<Spine> card = Spine::create(kMonthCardEffect, {.ani = std::string(monthCardClip())});
    // The name is how refreshMonthCard finds this spine again to change its clip.
    card->setName(kMonthCardSpine);
    card->setAnchorPoint({0.5, 0.5});
    flag.addChild(card);
    card->fixParentCenterPos();
    bindClickFunc(flag, {this, [](Widget&, TouchType) {
                             common_util::openComContentUI({.desc = stringCfgCom.content("month_card_desc4")});
                         }});
    bindClickFunc(award->at("pan2/Button_5"), {this, [this](Widget&, TouchType) { addChallengeTimes(); }});
    updateAwardCounts(*award, row);

    Node& cells = award->at("pan2/panAward");
    cells.removeAllChildren();
    const AttrList awards = Game.dungeonCom->getAwardLst(row);
    common_util::Widgets shown;
    for (size_t i = 0; i < awards.size() && i < kAwardsShown; ++i) {
        const Ref<Node> cell = layout_->at("itemAward").deepClone();
        cells.addChild(cell);
        decorator::addToolAttr(*cell, awards[i]);
        // The plain pointers stay good for the layout below because the cells are already children
        // of the panel.
        shown.push_back(cell.get());
    }
    common_util::compose_and_center_widgets(shown, cells, {.gap = kAwardGap});
    cells.setVisible(true);
}

void CCDupMap::updateAwardCounts(Node& award, const DungeonRow& row) {
    DungeonCom& dungeon = *Game.dungeonCom;
    const int left = dungeon.getRemainTimes(row.id);
    award.at<Text>("pan2/txt2").setString(formatText("%s/%s", left, dungeon.getTotalTimes()));
    // Buying is offered once no challenges are left: 2 of 3 shows 2/3 with the button off, 0 of 3
    // turns it on.
    award.at<Button>("pan2/Button_5").changeEnabled(left <= 0);
}

// Marks a stage as open to choose without selecting it: no marker is placed and no award panel
// opened. Turning it off takes away the mark of a normal stage, or the award panel of an elite
// one.
void CCDupMap::setCanSelectedMark(int index, const DungeonRow* row, bool can) {
    Stage* stage = row ? stageOf(index) : nullptr;
    if (!stage) return;
    stage->node->setLocalZOrder(0);
    if (!row->isElite()) {
        stage->icon->setVisible(false);
        if (can) {
            auto& mark = stage->mark->as<ImageView>();
            mark.setVisible(true);
            mark.loadTexture(kMarkImage);
            bindStageClick(index, *row);
        } else {
            stage->mark->setVisible(false);
        }
        return;
    }
    if (can) {
        bindStageClick(index, *row);
        selectedX = stage->node->getPositionX();
        if (stage->headPan) {
            stage->headPan->at("img").setVisible(false);
            stage->headPan->at("role").setGray(false);
        }
    } else {
        releaseMarker(*stage);
        if (stage->awardPan) stage->awardPan->removeFromParent();
        stage->awardPan.reset();
    }
}

// ---- Selection

void CCDupMap::onStageClicked(int index, const DungeonRow& row) {
    if (selectedDup == row.id) return;
    const int current = currentSection();
    // A normal section can be chosen only while it is the current one, an elite one at any time
    // once reached. With current section 105, elite 103 can be chosen and normal 103 cannot.
    const bool allowed = row.isElite() ? row.id <= current : row.id == current;
    if (!allowed) return;
    selectAsClicked(index, row);
    // The notice goes out after the selection is stored, so a listener that asks for it gets the
    // new one.
    Game.notify(GlobalEvent::on_dungeon_selected, Value(row.id));
}

void CCDupMap::selectAsClicked(int index, const DungeonRow& row) {
    // The old mark must go off first. Deselecting an elite stage hides the shared marker, and
    // placing it on the new stage shows it again; the other way round it would end up hidden.
    if (selectedDup) setSelectedMark(selectedId, DungeonConfig.find(*selectedDup), false);
    setSelectedMark(index, &row, true);
    selectedDup = row.id;
    selectedId = index;
}

void CCDupMap::applyDefaultSelection(int section) {
    const DungeonRow* row = DungeonConfig.find(section);
    if (!row) return;
    const int current = currentSection();
    const int index = indexOf(section);
    // The same rule as for a click, plus the right chapter. When it fails, nothing is marked, but
    // a stage in this chapter still sets the scroll target and the notice is still sent.
    if (row->chapter == m_ChapId && ((!row->isElite() && section == current) || (row->isElite() && section <= current)))
        selectAsClicked(index, *row);
    if (Node* stage = row->chapter == m_ChapId ? getStage(index) : nullptr) selectedX = stage->getPositionX();
    Game.notify(GlobalEvent::on_dungeon_auto_changed, Value(section));
}

void CCDupMap::refreshStage(std::optional<int> step) {
    const int current = currentSection();
    const DungeonRow* row = DungeonConfig.find(current);
    const DungeonRow* before = DungeonConfig.find(current - 1);
    const bool beforeHere = before && before->chapter == m_ChapId;
    if (!step) {
        // The stage just passed keeps its look if it is the selected one, so the player's choice
        // is not cleared under them.
        if (beforeHere && indexOf(current - 1) != selectedId) setCanSelectedMark(indexOf(current - 1), before, false);
        refreshAllStages();
        // Forgetting the handled section lets the next checkDupSelected act on the current one.
        m_canSelected.reset();
        if (row && row->chapter == m_ChapId) setCanSelectedMark(indexOf(current), row, true);
        return;
    }
    if (*step == 1) {
        if (beforeHere) setSelectedMark(indexOf(current - 1), before, false);
        // Step 1 already records the new section as selected, though its marks come in step 3. A
        // click on it in between is therefore ignored as a repeat.
        selectedDup = current;
        selectedId = indexOf(current);
    } else if (*step == 2) {
        refreshAllStages();
    } else if (*step == 3) {
        // On the first section of a chapter the previous one lies elsewhere, so this map neither
        // marks the stage nor sends the notice.
        if (row && before && row->chapter == before->chapter && row->chapter == m_ChapId) {
            setSelectedMark(indexOf(current), row, true);
            Game.notify(GlobalEvent::on_dungeon_auto_changed, Value(current));
        }
    }
}

// Acts once for each new current section. If the player still has the section just passed
// selected, the selection moves on by itself, unless that section is elite: then the new one is
// only marked as open. With 104 selected and 105 current, a normal 104 gives way to 105.
void CCDupMap::checkDupSelected() {
    const int current = currentSection();
    if (m_canSelected == current) return;
    if (selectedDup == saturatingSub(current, 1)) {
        const DungeonRow* row = DungeonConfig.find(current);
        const bool here = row && row->chapter == m_ChapId;
        if (here) setCanSelectedMark(indexOf(current), row, true);
        refreshAllStages();
        const DungeonRow* selected = DungeonConfig.find(*selectedDup);
        if (here && !(selected && selected->isElite())) onStageClicked(indexOf(current), *row);
    }
    m_canSelected = current;
}

void CCDupMap::refreshEliDup(const rec_hard_dup& record) {
    const DungeonRow* row = DungeonConfig.find(record.id);
    if (!row || row->chapter != m_ChapId) return;
    Stage* stage = stageOf(indexOf(record.id));
    // Both panels are present only on the selected elite stage, so results for other stages change
    // nothing here.
    if (!stage || !stage->headPan || !stage->awardPan) return;
    setStars(*stage->headPan, Game.dungeonCom->getDB().getHardDupStar(record.id), true);
    updateAwardCounts(*stage->awardPan, *row);
}

void CCDupMap::refreshMonthCard() {
    const DungeonRow* row = selectedDup ? DungeonConfig.find(*selectedDup) : nullptr;
    if (!row || !row->isElite()) return;
    Node* award = getAwardPanel(selectedId);
    Node* card = award ? award->find(formatText("pan2/monthFlag/%s", kMonthCardSpine)) : nullptr;
    // The cast of a null pointer is null, so a stage without a panel or card is passed over.
    if (auto* spine = dynamic_cast<Spine*>(card)) spine->changeAnimation(monthCardClip(), true);
}

// ---- Buying challenges

void CCDupMap::addChallengeTimes() {
    if (!selectedDup) return;
    // The section is copied so that a different selection made while the dialogs are open does not
    // change what is bought.
    const int section = *selectedDup;
    const int used = Game.dungeonCom->getDB().getResetTimes(section);
    Game.tinyCom->openBuyTimesByVipPrvge(
        DungeonRule::kResetPrvge.first, DungeonRule::kResetPrvge.second, used,
        {this, [section](int, int) {
             DungeonCom& dungeon = *Game.dungeonCom;
             // These callbacks are tied to the dungeon component and capture just the section, so
             // they do not use this map.
             Game.tinyCom->showModalDialog({.content = dungeon.getAddTimesTips(section),
                                            .callback1 = {&dungeon, [](bool) {}},
                                            .callback2 = {&dungeon, [section](bool) {
                                                              // The price and the balance are read when the player
                                                              // answers, not when the dialog opens. If the price
                                                              // is higher, the recharge tips are shown and no
                                                              // request is sent.
                                                              if (Game.dungeonCom->getResetPrice(section) >
                                                                  Game.currencyDB->getCostNum())
                                                                  return Game.rcgCom->showRcgTips();
                                                              Game.dungeonCom->c2sResetTimes(section);
                                                          }}});
         }});
}

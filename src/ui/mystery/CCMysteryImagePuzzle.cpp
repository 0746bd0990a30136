/*
 * Runs the puzzle from drag to answer. A touch first marks a cell or a placed piece, the first
 * move turns that mark into the single drag item, and the release gives it to checkAttach, which
 * places it, returns it to the list or puts it back. Taking a piece from a cell lowers that cell's
 * count and returning it raises it again, while answerNodes and Piece::pos together record which
 * hole a piece fills. A send goes out in hole order, and a wrong answer flies the wrong pieces
 * back to their cells.
 */
#include "ui/mystery/CCMysteryImagePuzzle.h"

#include <algorithm>

#include "Game.h"
#include "config/MysteryConfig.h"
#include "engine/action/Actions.h"
#include "engine/input/InputDispatcher.h"
#include "engine/input/TouchListener.h"
#include "engine/widget/Button.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "protocol/mystery.h"
#include "ui/common/Spine.h"
#include "ui/mystery/mysteryLogic/MysteryInstance.h"

namespace {
constexpr double kErrorStartOpacity = 76.5;
constexpr double kErrorStartScale = 5;
constexpr double kErrorSeconds = 0.3;
constexpr double kShakeStep = 0.1;
constexpr double kFlySeconds = 0.5;
constexpr double kDescLineSpacing = 2;
}  // namespace

CCMysteryImagePuzzle::CCMysteryImagePuzzle(int64_t logicId, int puzzleId, MysteryLogicCom::GearResult onResult)
    : logicalId(logicId), subjectId(puzzleId), callback(std::move(onResult)) {
    bindWidget();
    init();
}

void CCMysteryImagePuzzle::bindWidget() {
    loadLayout("ui/Mystery/CCMysteryImagePuzzle", ViewType::partScr);
    onClick("panMain/btnSend", [this] { onSendClick(); });
    // Every touch below the view is followed, so that a drag goes on wherever the finger takes it.
    auto& listener = addComponent<TouchListener>(false);
    listener.watchesDescendants = true;
    listener.onBegan = {this, [this](const Touch& touch) { return onTouchBegan(touch); }};
    listener.onMoved = {this, [this](const Touch& touch) { onTouchMoved(touch); }};
    listener.onEnded = {this, [this](const Touch& touch) { onDragEnded(touch); }};
    // A cancelled touch changes nothing: the next release places what is held.
    listener.onCancelled = {this, [this](const Touch&) {
                                touchedCell_ = {};
                                touchedPiece_ = {};
                            }};
    // Kept so that a starting drag can capture the touch for this listener.
    dragListener_ = &listener;
}

void CCMysteryImagePuzzle::init() {
    // Looked up first because the steps below read it. An unknown id leaves it null: no holes, no
    // text, and a send button that stays off.
    row_ = MysteryImagePuzzleConfig.find(subjectId);
    initTool();
    initHoles();
    at<ImageView>("panMain/panMap/imgMap").loadTexture(row_ ? row_->bgPath() : std::string());
    auto& desc = at<Text>("panMain/labDesc");
    desc.setLineSpacing(kDescLineSpacing);
    desc.setString(row_ ? row_->desc : std::string());
    updateSendState();
}

void CCMysteryImagePuzzle::initTool() {
    std::vector<MysteryItemData> items =
        Game.mysteryLogicCom->getCurMysteryItems().value_or(std::vector<MysteryItemData>{});
    // Sorted by id, so the cells' order does not depend on the order in which the items are held.
    std::ranges::sort(items, {}, &MysteryItemData::id);
    auto& list = at<ListView>("panMain/panTool/toolList");
    Node& model = at("toolItem");
    int made = 0;
    for (const MysteryItemData& item : items) {
        const Ref<Node> cell = model.deepClone();
        list.addChild(cell);
        initItem(*cell, item.id, Game.mysteryLogicCom->getCurMysteryItemCount(item.id).value_or(0));
        ++made;
    }
    // Fills the list up to eight cells: three items get five blanks, nine get none. A blank has no
    // touch handler here and no entry in cells_, so no drag starts from it.
    for (; made < kLeastCells; ++made) {
        const Ref<Node> cell = model.deepClone();
        cell->at("imgIcon").setVisible(false);
        cell->at("labNum").setVisible(false);
        list.addChild(cell);
    }
}

void CCMysteryImagePuzzle::initItem(Node& cell, int itemId, int count) {
    // onTouchMoved reads the item id back from this tag.
    cell.setTag(itemId);
    cell.setName("tool" + std::to_string(itemId));
    cell.at<ImageView>("imgIcon").loadTexture(mysteryItemIcon(itemId));
    // Must come before showCount, whose at() throws for an id without an entry.
    cells_[itemId] = {.node = cell, .count = count};
    showCount(itemId);
    auto& widget = static_cast<Widget&>(cell);
    widget.setTouchEnabled(true);
    widget.addTouchEventListener({this, [this, &cell, itemId](Widget&, TouchType type) {
                                      if (type == TouchType::began) touchedCell_ = cell;
                                      if (type == TouchType::moved) onDragFromTool(cell, itemId);
                                  }});
}

// The picture shows from a count of 1 and the number from 2, so a single item has no figure and a
// used-up one leaves an empty cell.
void CCMysteryImagePuzzle::showCount(int itemId) {
    const ToolCell& entry = cells_.at(itemId);
    Node* cell = entry.node.get();
    if (!cell) return;
    cell->at("imgIcon").setVisible(entry.count > 0);
    auto& count = cell->at<Text>("labNum");
    count.setString(std::to_string(entry.count));
    count.setVisible(entry.count > 1);
}

void CCMysteryImagePuzzle::addToCell(int itemId) {
    auto entry = cells_.find(itemId);
    if (entry == cells_.end()) return;
    ++entry->second.count;
    showCount(itemId);
}

// Has no lower limit of its own; onDragFromTool checks that the count is above 0 before it gets
// here.
void CCMysteryImagePuzzle::minusCell(int itemId) {
    auto entry = cells_.find(itemId);
    if (entry == cells_.end()) return;
    --entry->second.count;
    showCount(itemId);
}

void CCMysteryImagePuzzle::initHoles() {
    if (!row_) return;
    Node& map = at("panMain/panMap");
    for (size_t k = 1; k <= row_->answer_pos.size(); ++k) {
        // The entry holds x, y, width and height, in that order.
        const std::vector<int>& place = row_->answer_pos[k - 1];
        // A short entry is skipped without renumbering: if the second is short, the holes are 1
        // and 3, and hole 3 is still checked against the third answer.
        if (place.size() < 4) continue;
        const Ref<Node> hole = at("panHole").deepClone();
        hole->setAnchorPoint({0.5, 0.5});
        hole->setContentSize({double(place[2]), double(place[3])});
        hole->setPosition({double(place[0]), double(place[1])});
        hole->setName("hole" + std::to_string(k));
        Node& error = hole->at("imgError");
        error.setVisible(false);
        // Keeps the mark above the skeleton and above a piece added to the hole later.
        error.setLocalZOrder(10);
        map.addChild(hole);
        if (k <= row_->spine.size() && !row_->spine[k - 1].empty()) {
            const Ref<Spine> spine = Spine::create(row_->spine[k - 1]);
            hole->addChild(spine);
            spine->setPosition({place[2] / 2.0, place[3] / 2.0});
        }
        holes[int(k)] = *hole;
    }
}

Node* CCMysteryImagePuzzle::getHole(int hole) const {
    const auto found = holes.find(hole);
    return found == holes.end() ? nullptr : found->second.get();
}

CCMysteryImagePuzzle::Piece* CCMysteryImagePuzzle::getPlaced(int hole) const {
    const auto found = answerNodes.find(hole);
    return found == answerNodes.end() ? nullptr : found->second.get();
}

Node* CCMysteryImagePuzzle::getToolCell(int itemId) const {
    const auto found = cells_.find(itemId);
    return found == cells_.end() ? nullptr : found->second.node.get();
}

int CCMysteryImagePuzzle::getToolCount(int itemId) const {
    const auto found = cells_.find(itemId);
    return found == cells_.end() ? 0 : found->second.count;
}

std::vector<int64_t> CCMysteryImagePuzzle::getAnswer() const {
    std::vector<int64_t> answer;
    // The map iterates by hole number, so the order is fixed whatever the order of placing: with
    // item 7 in the second of three holes the answer is 0, 7, 0.
    for (const auto& [hole, widget] : holes) {
        const Piece* piece = getPlaced(hole);
        answer.push_back(piece ? piece->id : 0);
    }
    return answer;
}

// ---- Dragging

bool CCMysteryImagePuzzle::onTouchBegan(const Touch& touch) {
    // The cell or picture under the finger, if any, has heard the touch first and noted itself.
    lastTouch_ = touch.location;
    touchId_ = touch.id;
    return true;
}

void CCMysteryImagePuzzle::beginDrag(const Ref<Piece>& piece) {
    Node& layer = at("panTouchLayer");
    // Read before the piece leaves its parent, so that it does not jump when it joins the touch
    // layer.
    const Vec2 world = piece->getWorldPosition();
    if (piece->getParent()) piece->removeFromParent();
    layer.addChild(piece);
    piece->setPosition(layer.convertToNodeSpace(world));
    dragItem_ = piece;
    if (dragListener_ && touchId_ >= 0) inputDispatcher().capture(touchId_, *dragListener_);
}

void CCMysteryImagePuzzle::onDragFromTool(Node& cell, int itemId) {
    // Both the cell's own handler and onTouchMoved call this for the same move. Once dragItem_ is
    // set the second call does nothing, so one move takes one item.
    if (dragItem_ || touchedCell_.get() != &cell || getToolCount(itemId) <= 0) return;
    dragedOrgNode = cell;
    const Ref<Piece> piece = make<Piece>(itemId, mysteryItemIcon2(itemId));
    piece->setName("panMoveItem");
    piece->setTouchEnabled(true);
    // Lets the piece be picked up again once it lies in a hole. The handler belongs to the piece,
    // so it holds it weakly; a strong reference would make the piece keep itself alive.
    piece->addTouchEventListener({this, [this, weak = Weak<Piece>(*piece)](Widget&, TouchType type) {
                                      Piece* touched = weak.get();
                                      if (!touched) return;
                                      if (type == TouchType::began) touchedPiece_ = *touched;
                                      if (type == TouchType::moved) onDragFromHole(*touched);
                                  }});
    // It starts where the cell is.
    at("panTouchLayer").addChild(piece);
    piece->setPosition(
        at("panTouchLayer")
            .convertToNodeSpace(cell.convertToWorldSpace({cell.getContentWidth() / 2, cell.getContentHeight() / 2})));
    dragItem_ = piece;
    if (dragListener_ && touchId_ >= 0) inputDispatcher().capture(touchId_, *dragListener_);
    // The item now counts as the piece, no longer as part of the cell; returnToList gives it back.
    minusCell(itemId);
}

// The piece keeps its pos and its entry in answerNodes during the drag, so its hole counts as
// filled until checkAttach decides.
void CCMysteryImagePuzzle::onDragFromHole(Piece& piece) {
    if (dragItem_ || touchedPiece_.get() != &piece || piece.pos == 0) return;
    dragedOrgNode = {};
    // Noted before beginDrag changes the parent, since the position is relative to the hole.
    piece.inHole = piece.getPosition();
    piece.fromList = false;
    beginDrag(Ref<Piece>(&piece));
}

void CCMysteryImagePuzzle::onTouchMoved(const Touch& touch) {
    // Whichever hears the move first starts the drag.
    if (Node* cell = touchedCell_.get()) onDragFromTool(*cell, cell->getTag());
    if (Piece* piece = touchedPiece_.get()) onDragFromHole(*piece);
    // Moves by the finger's step rather than to the finger, so the grip point is kept: from (100,
    // 200) to (110, 195) the piece shifts by (10, -5).
    if (dragItem_ && dragItem_->isVisible())
        dragItem_->setPosition(dragItem_->getPosition() + (touch.location - lastTouch_));
    lastTouch_ = touch.location;
}

void CCMysteryImagePuzzle::onDragEnded(const Touch& touch) {
    // The marks go first, so that a later move cannot start a drag from an old touch.
    touchedCell_ = {};
    touchedPiece_ = {};
    checkAttach(touch.location);
}

void CCMysteryImagePuzzle::onTouchEnded(const Touch& touch) {
    // A release on the view is the drop rule's: a tap beside the panel closes nothing.
    checkAttach(touch.location);
}

void CCMysteryImagePuzzle::returnToList(Piece& piece) {
    // Keeps the piece alive to the end of the call, as its parent may hold the last other
    // reference.
    const Ref<Piece> held(&piece);
    addToCell(piece.id);
    // Erases the entry only while it still names this piece, not one that has since taken the
    // hole.
    if (piece.pos > 0 && getPlaced(piece.pos) == &piece) answerNodes.erase(piece.pos);
    piece.removeFromParent();
}

void CCMysteryImagePuzzle::checkAttach(Vec2 point) {
    if (!dragItem_) return;
    // Emptied at once, so if onDragEnded and onTouchEnded both report one release, the second
    // finds nothing to drop.
    const Ref<Piece> piece = std::exchange(dragItem_, {});
    const Rect dragged = piece->getGlobalFixedBoundingBox();
    const Ref<Node> origin = dragedOrgNode.get();
    dragedOrgNode = {};
    for (const auto& [number, weak] : holes) {
        Node* hole = weak.get();
        // The finger's point chooses the hole, whereas the tool panel below is tested against the
        // whole piece. The piece's own hole is passed over, so a release there falls through to
        // the return at the end.
        if (!hole || number == piece->pos || !hole->getGlobalFixedBoundingBox().contains(point)) continue;
        // Moving item 5 from hole 1 to hole 3, which holds item 8, first returns 8 to its cell,
        // then frees hole 1 and finally records 5 under 3. The old entry must go before pos is
        // overwritten, as pos is the key to it.
        if (Piece* before = getPlaced(number)) returnToList(*before);
        if (piece->pos > 0 && getPlaced(piece->pos) == piece.get()) answerNodes.erase(piece->pos);
        piece->removeFromParent();
        hole->addChild(piece);
        piece->setPosition({hole->getContentWidth() / 2, hole->getContentHeight() / 2});
        piece->pos = number;
        answerNodes[number] = *piece;
        updateSendState();
        // Reported only for a piece's first placing from the list, not for moves between holes.
        if (piece->fromList && origin) Game.dispatchDragEvent(*origin, hole);
        piece->fromList = false;
        return;
    }
    if (dragged.intersects(at("panMain/panTool").getGlobalFixedBoundingBox())) {
        returnToList(*piece);
        updateSendState();
        return;
    }
    // A piece from the list that met no hole goes back; answerNodes has not changed, so the send
    // button needs no update.
    if (piece->pos == 0) {
        returnToList(*piece);
        return;
    }
    // Back into its own hole, where it stood.
    Node* home = getHole(piece->pos);
    piece->removeFromParent();
    if (!home) return;
    home->addChild(piece);
    piece->setPosition(piece->inHole);
}

// Counts the pieces and does not judge them: with three answers, two placed pieces keep the button
// off and three turn it on, right or wrong.
void CCMysteryImagePuzzle::updateSendState() {
    const size_t wanted = row_ ? row_->answers.size() : 0;
    at<Button>("panMain/btnSend").changeEnabled(row_ && answerNodes.size() >= wanted && wanted > 0);
}

// ---- Sending

void CCMysteryImagePuzzle::onSendClick() {
    // Placing a piece during the wait can enable the button again through updateSendState, so this
    // flag is what stops a second send.
    if (waiting_) return;
    const MysteryInstance* instance = Game.mysteryLogicCom->getCurInstance();
    // Without a running instance the flag stays false and blocks no later send.
    waiting_ = instance && instance->isRuning();
    at<Button>("panMain/btnSend").changeEnabled(false);
    Game.mysteryLogicCom->reqMysteryGearOpen(logicalId, getAnswer(),
                                             {this, [this](const s2c_mystery_trigger_res& reply) {
                                                  waiting_ = false;
                                                  // The callback hears both outcomes, and before
                                                  // destroy, while the screen and its members still
                                                  // exist.
                                                  callback(reply.res);
                                                  if (reply.res == 0) {
                                                      onAnswerError();
                                                  } else {
                                                      destroy();
                                                  }
                                              }});
}

void CCMysteryImagePuzzle::onAnswerError() {
    if (!row_) return;
    for (const auto& [number, weak] : holes) {
        Node* hole = weak.get();
        Piece* piece = getPlaced(number);
        // Hole numbers start at 1 and answers at index 0. With answers 4, 9, 6 and pieces 4, 6, 9,
        // holes 2 and 3 are marked; empty holes and holes without an answer are passed over.
        if (!hole || !piece || size_t(number) > row_->answers.size() || piece->id == row_->answers[size_t(number) - 1])
            continue;
        Node& error = hole->at("imgError");
        // A mark still playing from an earlier wrong answer would otherwise compete with the new
        // one.
        error.stopAllActions();
        error.setVisible(true);
        error.setOpacity(kErrorStartOpacity);
        error.setScale(kErrorStartScale);
        const Weak<Piece> wrong(*piece);
        // The sequence runs on the mark itself, so the reference to it holds when the callback
        // runs; the piece may be gone by then and is held weakly.
        error.runAction(act::sequence({
            act::spawn({act::fadeTo(kErrorSeconds, 255), act::scaleTo(kErrorSeconds, 1)}),
            act::call({this,
                       [this, wrong, &error] {
                           error.setVisible(false);
                           Piece* shaken = wrong.get();
                           if (!shaken) return;
                           // The shake runs beside the flight. Its steps, 10 - 20 + 20 - 20 + 20 -
                           // 10, add up to 0.
                           flyToToolList(*shaken);
                           std::vector<Ref<Action>> shake;
                           for (double step : {10, -20, 20, -20, 20, -10})
                               shake.push_back(act::moveBy(kShakeStep, {step, 0}));
                           shaken->runAction(act::sequence(std::move(shake)));
                       }}),
        }));
    }
}

void CCMysteryImagePuzzle::flyToToolList(Piece& piece) {
    Node& layer = at("panTouchLayer");
    const Vec2 world = piece.getWorldPosition();
    const Ref<Piece> held(&piece);
    const int hole = piece.pos;
    piece.removeFromParent();
    layer.addChild(held);
    held->setPosition(layer.convertToNodeSpace(world));
    // An item without a cell has no target and stays in place for the half second before it is
    // removed.
    Node* cell = getToolCell(piece.id);
    const Vec2 target = cell ? layer.convertToNodeSpace(cell->convertToWorldSpace(
                                   {cell->getContentWidth() / 2, cell->getContentHeight() / 2}))
                             : held->getPosition();
    held->runAction(act::sequence({
        act::moveTo(kFlySeconds, target),
        act::call({this,
                   [this, hole, weak = Weak<Piece>(*held)] {
                       Piece* arrived = weak.get();
                       if (!arrived) return;
                       // Another piece may have taken the hole during the flight, and its entry
                       // must stay. The cell's count rises only now, on arrival, so the item
                       // cannot be dragged from the list while it is still in the air.
                       if (getPlaced(hole) == arrived) answerNodes.erase(hole);
                       addToCell(arrived->id);
                       arrived->removeFromParent();
                   }}),
    }));
}

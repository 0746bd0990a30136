#pragma once

#include <map>

#include "engine/widget/ImageView.h"
#include "ui/common/UIer.h"
#include "ui/mystery/mysteryLogic/MysteryLogicCom.h"

class TouchListener;
struct MysteryImagePuzzleRow;

/// A picture gear's puzzle: the dungeon items that the player holds are dragged into the picture's holes, moved
/// between them or back, and sent; the server judges. A wrong answer marks the holes whose item is not the one
/// expected and sends those items back. The counts are the screen's own: the dungeon's items change only by the
/// server's pushes.
class CCMysteryImagePuzzle : public UIer {
public:
    /// An item's picture, in a hole or under the finger.
    class Piece : public ImageView {
    public:
        Piece(int itemId, std::string_view path) : ImageView(path), id(itemId) {}
        int id = 0;
        /// Its hole, from 1; 0 while it comes from the list.
        int pos = 0;
        bool fromList = true;
        /// Where it stood in its hole when the drag began.
        Vec2 inHole;
    };
    static constexpr int kLeastCells = 8;

    CCMysteryImagePuzzle(int64_t logicId, int puzzleId, MysteryLogicCom::GearResult onResult);

    /// The item in each hole, 0 for an empty one: what a send would say.
    std::vector<int64_t> getAnswer() const;
    /// The list's count of that item, 0 for one it does not show.
    int getToolCount(int itemId) const;
    Node* getToolCell(int itemId) const;
    Node* getHole(int hole) const;
    Piece* getPlaced(int hole) const;
    Piece* getDragItem() const { return dragItem_.get(); }

protected:
    void onTouchEnded(const Touch& touch) override;

private:
    struct ToolCell {
        Weak<Node> node;
        int count = 0;
    };

    void bindWidget();
    void init();
    void initHoles();
    void initTool();
    void initItem(Node& cell, int itemId, int count);
    void onDragFromTool(Node& cell, int itemId);
    void onDragFromHole(Piece& piece);
    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onDragEnded(const Touch& touch);
    void checkAttach(Vec2 point);
    void updateSendState();
    void flyToToolList(Piece& piece);
    void onAnswerError();
    void onSendClick();

    /// The cell's operations.
    void addToCell(int itemId);
    void minusCell(int itemId);
    void showCount(int itemId);
    /// A picture back in the list: one more in its cell, and the picture gone.
    void returnToList(Piece& piece);
    void beginDrag(const Ref<Piece>& piece);

    int64_t logicalId = 0;
    int subjectId = 0;
    MysteryLogicCom::GearResult callback;
    const MysteryImagePuzzleRow* row_ = nullptr;
    std::map<int, Weak<Node>> holes;
    std::map<int, Weak<Piece>> answerNodes;
    std::map<int, ToolCell> cells_;
    /// The list cell that the drag started from; none for a drag from a hole.
    Weak<Node> dragedOrgNode;
    Ref<Piece> dragItem_;
    /// What the finger touched first, which a move turns into a drag.
    Weak<Node> touchedCell_;
    Weak<Piece> touchedPiece_;
    Vec2 lastTouch_;
    int touchId_ = -1;
    TouchListener* dragListener_ = nullptr;
    /// One send per reply.
    bool waiting_ = false;
};

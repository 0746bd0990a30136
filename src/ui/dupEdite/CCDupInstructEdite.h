#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ui/dupEdite/CCDupConditionEdite.h"

struct Touch;

/// The instruction list of the shown logic process, on the area page's layout: instructions added, inserted, deleted
/// and moved, their kind picked from `mysteryInstructConfig`, their parameters, duration and skip flag set. The kinds
/// that place something on the map draw a marker on the area's element layer, which a drag moves, writing the new
/// position into the parameters. It edits the process's `inss` in place.
class CCDupInstructEdite : public Owner {
public:
    CCDupInstructEdite(UIer& view, DupLogicIdSource ids);

    /// Removes every marker, then shows and edits the process's instructions; `node` holds the process.
    void setProcessInstructData(Node& elementLayer, LogicProcessData& process, int nodeId, Vec2 nodePosition);
    /// Shows no list and removes every marker.
    void clearView();

    /// True while one of its markers is dragged: the page then does nothing else with the move.
    bool onTouchMoved(const Touch& touch);
    void onTouchEnded(const Touch& touch);

    // ---- For the page and for tests
    std::vector<InstructData>* getShownList() const { return inss_; }
    Node* getMarker(int logicId) const;
    void addInstruct();
    /// A new instruction at `index` (from 0), the others pushed down.
    void insertInstruct(size_t index);
    void deleteInstruct(int logicId);
    /// -1 up, +1 down; nothing past either end.
    void moveInstruct(int logicId, int step);
    void changeKind(int logicId, int type);
    void setSkip(int logicId, bool skip);
    /// The kinds in the picker's order: higher groups first, then ascending.
    std::vector<int> pickerKinds() const;

    /// The skeleton variant of a direction and whether it is mirrored: 6 to 8 show 4 to 2 mirrored.
    static std::pair<int, bool> variantOfDirection(int direction);

private:
    struct Marker {
        Weak<Node> node;
        /// What its figure was made for, so that it is made anew only when that changes.
        std::string madeFor;
    };

    void refresh();
    /// A row of an instruction, or the add row for 0.
    void fillRow(Node& row, const int& logicId, int index);
    InstructData* find(int logicId);
    void openKindPicker(Node& button, int logicId);
    void applyAwardRule(InstructData& instruct);

    void refreshMarker(int logicId);
    void removeMarker(int logicId);
    void removeAllMarkers();
    Node& makeMarker(const InstructData& instruct, const std::string& templateName, int zOrder, bool labelled);
    /// Sets a position parameter that holds no number to the node's position; gives the position.
    Vec2 placeAt(InstructData& instruct, size_t xIndex);
    void dressFigure(Marker& marker, const std::string& spine, const std::string& idle, int variant, bool mirrored,
                     const std::vector<int>& size);

    UIer& view_;
    DupLogicIdSource ids_;
    std::vector<InstructData>* inss_ = nullptr;
    Weak<Node> elementLayer_;
    int nodeId_ = 0;
    Vec2 nodePosition_;
    std::map<int, Marker> markers_;
    ScrollViewListControlorV<int> list_;
    dup_inputs::KindPicker picker_;

    int draggedId_ = 0;
    std::optional<Vec2> grab_;
    bool dragMoved_ = false;
};

#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "ui/common/UIer.h"
#include "ui/dupEdite/DupEditeData.h"
#include "util/component/ListControlor.h"
#include "util/component/ScrollViewListControlorH.h"
#include "util/component/ScrollViewListControlorV.h"

class CCDupConditionEdite;
class CCDupEditeTabUI;
class CCDupInstructEdite;
class ScrollView;
class TextField;
struct KeyEvent;
struct Touch;

/// What the area page's selection is.
enum class AreaEditObjType { AreaNode = 1, NodeLine = 2, AreaBg = 3, AllAreaBg = 4, RoadSpine = 5 };

/// The area page of the exploration-dungeon editor: areas with their backgrounds, nodes, links, roads and logic
/// processes, written as the modules of `DupEditeData.h`. After every write of an area it calls the shell's
/// `saveDupArea`, which rewrites the dungeons that place the area.
class CCDupAreaEdite : public UIer {
public:
    explicit CCDupAreaEdite(CCDupEditeTabUI& owner);
    ~CCDupAreaEdite() override;

    /// Forgets the open area without writing it, and starts over from the id list.
    void showView();
    void hideView();
    /// Writes the open area first.
    void destroy(Task closed = {}) override;
    /// The next logic id of the open area; absent, with a toast, once its block is used up.
    std::optional<int> genNewDupLogicId();

    // ---- The controls, as the widgets call them
    void selectArea(int areaId);
    void addArea();
    /// Asks first.
    void askToDeleteArea(int areaId);
    void deleteArea(int areaId);
    void addNode();
    /// Writes the open area; the file that could not be written, empty when all were (the dungeons included).
    std::string saveCurArea();
    void setEditMapMode(bool on);
    void useBg(int mapName);
    void deleteSelection();
    void linkTo(int nodeId);
    void addRoadTo(int nodeId);
    /// A turning point at a world point, for the road in path editing.
    void addPathPoint(Vec2 worldPoint);
    void addProcess();
    void deleteProcess(int logicId);
    void showProcess(int logicId);
    void setProcessType(int logicId, int type);
    void zoom(double scroll);

    // ---- State, for the shell and for tests
    int getSelectAreaId() const { return m_nSelectAreaId; }
    const std::vector<int>& getAreaIds() const { return m_allDupAreaIds; }
    const std::vector<int>& getEmptyAreaIds() const { return m_tEmptyAreaIdList; }
    AreaData* getCurArea() { return m_nSelectAreaId != 0 ? &m_CurAreaConfig : nullptr; }
    int getCurNodeId() const { return m_nCurNodeLogicId; }
    int getShownProcessId() const { return m_nSelectProcessId; }
    bool isEditMapMode() const { return m_bEditMapModel; }
    Node* getCanvas() const { return canvas_.get(); }
    Node* getElementLayer() const;
    Node* getNodeWidget(int nodeId) const;
    Node* getLine(int from, int to) const;
    Node* getRoad(int from, int to) const;
    Node* getSelection() const { return m_selectNodeObj.node.get(); }
    CCDupConditionEdite& conditions() const { return *conditionEdit_; }
    CCDupInstructEdite& instructs() const { return *instructEdit_; }
    /// Selects a drawn object, as a touch on it does.
    void select(Node& object, AreaEditObjType kind);
    /// Turns path editing of the selected road on or off.
    void setPathEditing(bool on);
    bool isPathEditing() const { return pathEditing_; }

private:
    struct Selection {
        Weak<Node> node;
        AreaEditObjType kind = AreaEditObjType::AreaNode;
        int from = 0;
        int to = 0;
    };
    struct ProcessRow {
        int logicId = 0;
        bool operator==(const ProcessRow&) const = default;
    };

    void startUp();
    void loadIdList();
    void rebuildAreaList();
    void fillAreaRow(Node& row, const int& areaId, int index);
    void fillBgRow(Node& row, const int& bgId, int index);
    int takeNewAreaId();
    std::string saveIdList();
    void openArea(int areaId);
    void drawBackgrounds(bool keepScroll);
    void sizeBgLayer(bool keepScroll);
    void drawNode(AreaNodeData& node);
    void drawLine(int from, int to);
    void drawRoad(int from, int to);
    void placeBand(Node& band, const AreaNodeData& from, const AreaNodeData& to, double thickness);
    void drawPathPoints(int from, int to);
    void redrawLinksOf(int nodeId);
    void removeDrawnFrom(int nodeId);
    void removeDrawnTo(int nodeId);
    void clearSelection();
    void highlight(const Selection& selection, bool on);
    void makeTouchable(Node& object, AreaEditObjType kind, int from = 0, int to = 0);
    void dragTo(Node& target, AreaEditObjType kind, const Touch& touch);
    void onKey(const KeyEvent& event);
    void onScaleEdited();
    void toggleProcessList(int nodeId);
    void refreshProcessList();
    void fillProcessRow(Node& row, const ProcessRow& item, int index);
    AreaNodeData* curNode();
    LogicProcessData* findProcess(int logicId);
    void toastSaved(const std::string& failed);
    void toastIfFailed(const std::string& failed);

    Weak<CCDupEditeTabUI> owner_;
    std::unique_ptr<CCDupConditionEdite> conditionEdit_;
    std::unique_ptr<CCDupInstructEdite> instructEdit_;

    int m_nSelectAreaId = 0;
    std::vector<int> m_allDupAreaIds;
    int m_nMaxAreaId = 0;
    std::vector<int> m_tEmptyAreaIdList;
    AreaData m_CurAreaConfig;
    DupLogicIdCounter counter_;
    bool m_bEditMapModel = false;
    Selection m_selectNodeObj;
    int m_nCurNodeLogicId = 0;
    int m_nSelectProcessId = 0;
    std::map<int, std::map<int, Weak<Node>>> m_tAllNodeLine;
    std::map<int, std::map<int, Weak<Node>>> m_tRoadSpine;
    std::map<int, Weak<Node>> nodeWidgets_;
    bool ctrlHeld_ = false;
    bool shiftHeld_ = false;
    bool pathEditing_ = false;
    Weak<Node> dragTarget_;
    std::optional<Vec2> dragOffset_;

    bool listsMade_ = false;
    Weak<ScrollView> scroll_;
    Weak<Node> canvas_;
    ScrollViewListControlorV<int> areaList_;
    ScrollViewListControlorH<int> bgList_;
    Weak<Node> processListNode_;
};

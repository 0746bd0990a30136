#pragma once

#include <map>
#include <vector>

#include "types/SlgType.h"
#include "ui/common/UIer.h"
#include "ui/slgMapEdite/SlgMapTemplate.h"
#include "util/component/ScrollViewListControlorH.h"

struct KeyEvent;
struct SlgMapElementRow;
struct Touch;

/// The editor of world-map templates: creates, copies and deletes templates, paints their tiles with block flags and
/// places, drags and removes decoration elements; every save writes the whole table into the developer workspace and
/// the layout project.
class CCslgMapEditeUI : public UIer {
public:
    /// The entry of the start-up switch `USE_SLG_MAP_EDITOR` and of the GM command "+SLGMAP": a new editor, added to
    /// the scene.
    static CCslgMapEditeUI& open();

    CCslgMapEditeUI();
    void destroy(Task closed = {}) override;

    void loadAllMapData();
    /// Writes the table to both files; true only when both were written. Otherwise it names the one that was not.
    bool saveAllMapData(bool tellSuccess = false);
    void newMapData();
    void copyMapData();
    void updateMapList(bool scrollToSelected = false);
    void onSelectMap(int id);
    void updateSelectMapView();
    void parseSlgElemtGroup();
    /// Null for a guid of 0 or an element that the catalogue lacks.
    Node* addMapElementByConfigId(int configId, int guid, Vec2 templatePos);
    void setSelectElementObj(Node* node);
    std::vector<SlgGrid> getCurSelectElementBlock() const;
    void updateSelectDataElemt(Node& node);
    void delSelectDataElemt();
    /// The tile under an element-layer point, clamped to 1 … 10 unless `raw`.
    SlgGrid elementPosToGrid(Vec2 layerPos, bool raw = false) const;
    /// The element-layer point of a template point.
    Vec2 elementPosToGridCenter(Vec2 templatePos) const;
    void onClickMapGrid(int x, int y);
    void setGridBlock(int x, int y, int flag);
    int getGridBlock(int x, int y) const;
    void setGridColor(int x, int y, std::optional<Color> preview = {});
    void onResetMapScvSize();
    void updateEditeBlockState();

    void onClickBtnAddMap() { newMapData(); }
    void onClickBtnCopyMap() { copyMapData(); }
    void onClickBtnDelMap();
    void onClickBtnSaveMap() { saveAllMapData(true); }
    void onClickRelaodConfig();
    void onAddMapItem();
    void onDelMapItem();
    void onClickEditeBlock();
    void onClickAddScale();
    void onClickMinusScale();

    // ---- What tests read
    const SlgMapTemplateTable& getTable() const { return m_SlgMap; }
    int getSelectMapId() const { return m_nSelectMapId; }
    int getSelectElement() const { return m_nSelectElement; }
    Node* getSelectElementObj() const { return m_selectElemObj; }
    Node* getElementNode(int guid) const;
    Node& getGridWidget(int x, int y) const { return *m_GridList[x - 1][y - 1]; }
    bool isEditeBlock() const { return m_isEditeBlock; }
    double getScale() const;

private:
    struct ElementNode {
        Node* node = nullptr;
        int configId = 0;
    };
    /// A drag's state from its first move to its end.
    struct Drag {
        int touchId = 0;
        Vec2 startPos;
        std::vector<std::pair<SlgGrid, int>> startFootprint;
    };

    SlgMapTemplate* selected();
    const SlgMapElementRow* rowOf(const Node& node) const;
    Vec2 layerToTemplate(Vec2 layerPos) const;
    void onKey(const KeyEvent& event);
    bool onElementTouch(Node& node, const Touch& touch);
    void onDragMoved(const Touch& touch);
    void onDragEnded(const Touch& touch, bool cancelled);
    void restorePreview();
    void fillGroupRow(Node& row, const int& group);
    void fillElementRow(Node& row, const int& id);
    void fillMapRow(Node& row, const int& id);
    void clearElements();

    SlgMapTemplateTable m_SlgMap;
    int m_nMaxId = 0;
    int m_nSelectMapId = 0;
    std::map<int, std::vector<int>> m_tSlgMapElemGroup;
    int m_nSelectGroup = 1;
    int m_nSelectElement = 0;
    std::map<int, ElementNode> m_tCurMapElement;
    Node* m_selectElemObj = nullptr;
    int m_nMaxElementId = 0;
    bool m_isEditeBlock = false;
    bool m_bCtrlKeyPress = false;
    Node* m_MoveElemObj = nullptr;
    Vec2 m_dropDiff;
    std::vector<SlgGrid> m_tLastDropBlock;
    std::optional<Drag> drag_;
    std::optional<int> pressedOn_;
    std::vector<std::vector<Node*>> m_GridList;

    Node* panMain_ = nullptr;
    ScrollView* scv_ = nullptr;
    Node* panContent_ = nullptr;
    Node* panMap_ = nullptr;
    Node* panElement_ = nullptr;
    Node* elementTemplate_ = nullptr;
    ScrollViewListControlorH<int> groups_;
    ScrollViewListControlorH<int> elements_;
    ScrollViewListControlorH<int> maps_;
};

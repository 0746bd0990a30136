#pragma once

#include <map>
#include <optional>

#include "ui/common/UIer.h"
#include "ui/dupEdite/DupEditeData.h"
#include "util/component/ScrollViewListControlorH.h"
#include "util/component/ScrollViewListControlorV.h"

struct KeyEvent;
struct Touch;
struct Wheel;
class ScrollView;
class TextField;

/// What a touch on the dungeon canvas takes hold of. Only area drawings can be selected.
enum class DupTouchTarget { Dup_area = 1, Dup_drag_top = 2, Dup_drag_Right = 3, Dup_drag_coner = 4 };

/// The dungeon page of the exploration-dungeon editor: lists the dungeons, adds and deletes them, edits the selected
/// dungeon's fields, places areas on its map, drags them and resizes the map, and writes the dungeon files with the
/// server's data modules. The selected dungeon's edits live in `m_CurDupConfig` until they are written: on selecting
/// another dungeon, adding one, the save button or left Ctrl+S.
class CCDupEdite : public UIer {
public:
    struct DupEntry {
        int id = 0;
        std::string name;
        bool operator==(const DupEntry&) const = default;
    };

    CCDupEdite();

    /// Rebuilds the page from the saved files and selects the first dungeon; edits not written are dropped.
    void showView();
    /// Writes nothing.
    void hideView();
    void destroy(Task closed = {}) override;

    // ---- Writing (each returns the file that could not be written, empty when all were)
    /// Writes the current dungeon, when there is one.
    std::string saveCurDupConfig();
    std::string saveAllDupIdsConfig();
    /// Writes the dungeon list, then every listed dungeon from its saved file; with an area, only those placing it.
    std::string saveAllDupConfig(std::optional<int> areaId = {});
    /// The dungeon file, then the server's data module.
    std::string saveConfigToFile(const mainDupConfig& record);
    std::string saveCurDupConfigForServer(const mainDupConfig& record);
    std::string seriseDupConfig(const mainDupConfig& record) const;
    void deleteDupConfigFile(int id);
    mainDupConfig loadDupConfig(int id) const;
    bool checkDupConfigExist(int id) const;
    bool checkAreaConfigExist(int areaId) const;

    // ---- The page's state, for the shell and for tests
    int getSelectDupId() const { return m_nSelectDupId; }
    int getMaxDupId() const { return m_nMaxDupId; }
    const std::vector<DupEntry>& getDupList() const { return m_mainDupConfig; }
    const mainDupConfig* getCurDupConfig() const { return m_CurDupConfig ? &*m_CurDupConfig : nullptr; }
    Node* getDupPanel() const { return m_oPanDupView.get(); }
    bool isCtrlPressed() const { return m_bCtrlKeyPress; }

    // ---- The controls, as the widgets call them
    void selectDup(int id);
    void addDup();
    /// Asks first.
    void askToDeleteDup(int id);
    void deleteDup(int id);
    /// Places the area in the selected dungeon; an area that it places already is refused.
    void useArea(int areaId);
    /// Removes the selected area placement.
    void removeSelectedArea();
    /// Grows (or shrinks) the map, never below 1 × 1.
    void changeMapSize(int dw, int dh);
    void zoom(double scroll);

private:
    void startUp();
    void loadAreaCatalogue();
    void loadDupList();
    void rebuildDupList();
    void redrawDupList();
    void fillDupRow(Node& row, const DupEntry& entry, int index);
    void fillAreaRow(Node& row, const int& areaId, int index);
    void buildCanvas(int id);
    void sizePanel();
    void drawFarBg();
    void fillFields();
    void drawArea(MysteryAreaPlace& place);
    void bindFields();
    void onFieldChanged(TextField& field);
    void onKey(const KeyEvent& event);
    void makeTarget(Node& node, DupTouchTarget kind);
    void select(Node& content);
    void dragTo(Node& target, DupTouchTarget kind, const Touch& touch);
    void toastSaved(const std::string& failed);

    std::vector<DupEntry> m_mainDupConfig;
    int m_nMaxDupId = 0;
    int m_nSelectDupId = 0;
    std::optional<mainDupConfig> m_CurDupConfig;
    std::map<int, AreaData> m_tAllAreaConfig;
    std::vector<int> m_tAreaIds;
    Weak<Node> m_oPanDupView;
    Weak<Node> m_selectNodeObj;
    Weak<Node> m_MoveNodeObj;
    std::optional<Vec2> m_dropDiff;
    bool m_bCtrlKeyPress = false;
    bool listsMade_ = false;
    Weak<ScrollView> canvas_;
    ScrollViewListControlorV<DupEntry> dupList_;
    ScrollViewListControlorH<int> areaList_;
};

#pragma once

#include <optional>

#include "ui/common/UIer.h"

class CCDupAreaEdite;
class CCDupEdite;

/// The exploration-dungeon editor: tab 1 the area page, tab 2 the dungeon page, over one page host. A desktop tool;
/// it has no close button, and the back key closes it when it was opened over a scene.
class CCDupEditeTabUI : public UIer {
public:
    enum Tab { AreaEdit = 1, DupEdite = 2 };

    explicit CCDupEditeTabUI(int tab = AreaEdit);

    /// Opens a new editor over the current scene, on its first tab: the GM console's "+DUPEDITE" and the start-up
    /// switch `USE_DUP_AREA_EDITOR`.
    static void open();

    void onTabClicked(Node& button);
    /// The current tab's button is disabled and its page shown; the other page is hidden.
    void updateTab();
    int getCurTab() const { return tab_; }

    /// Called by the area page after every write of area `areaId`: rewrites the dungeon list and every dungeon that
    /// places the area. Returns the file that could not be written, empty when all were.
    std::string saveDupArea(int areaId);

    CCDupAreaEdite* getAreaPage() const { return areaPage_.get(); }
    CCDupEdite* getDupPage() const { return dupPage_.get(); }

    void destroy(Task closed = {}) override;

private:
    int tab_ = AreaEdit;
    Weak<CCDupAreaEdite> areaPage_;
    Weak<CCDupEdite> dupPage_;
};

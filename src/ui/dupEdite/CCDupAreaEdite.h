#pragma once

#include <optional>

#include "ui/common/UIer.h"

class CCDupEditeTabUI;

/// The area page of the exploration-dungeon editor: areas with their backgrounds, nodes, links, roads and logic
/// processes, written as the modules of `DupEditeData.h`. After every write of an area it calls the shell's
/// `saveDupArea`, which rewrites the dungeons that place the area.
class CCDupAreaEdite : public UIer {
public:
    explicit CCDupAreaEdite(CCDupEditeTabUI& owner);

    /// Forgets the open area without writing it, and starts over from the id list.
    void showView();
    void hideView();
    /// The next logic id of the open area; absent once its block is used up.
    std::optional<int> genNewDupLogicId();

private:
    Weak<CCDupEditeTabUI> owner_;
};

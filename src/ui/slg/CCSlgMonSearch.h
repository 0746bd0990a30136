#pragma once

#include "ui/common/UIer.h"

/// The compass's monster picker: the special monsters now on the map, of which the player picks one to track.
class CCSlgMonSearch : public UIer {
public:
    CCSlgMonSearch();

    void choose(int monsterId);
    int getSelectedId() const { return selected_; }
    /// Hands the choice to the compass, on the world map.
    void onSearch();

private:
    /// Closes when no special monster is left.
    void buildList();

    int selected_ = 0;
    Size listSize_;
};

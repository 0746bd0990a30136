#pragma once

#include "ui/common/UIer.h"
#include "util/component/ScrollViewListControlorH.h"

class NumberPicker;

/// The world search: a kind of monster or mine and a level, which the server answers with a tile to jump to. The
/// last successful search is remembered until logout.
class CCSlgSearch : public UIer {
public:
    CCSlgSearch();

    /// Scrolls the kinds to the one whose id the list starts with.
    void jumpToItem(const std::vector<int>& params);
    void selectKind(int id);
    int getKind() const { return kind_; }
    int getLevel() const { return level_; }
    /// The kinds' ids in their display order.
    static std::vector<int> kindOrder();

    struct LevelRange {
        int minimum = 1;
        int maximum = 1;
        int preset = 1;
    };
    /// The picker's range and starting level of a kind, before the remembered levels.
    static LevelRange levelRangeOf(int id);

private:
    void fillKind(Node& cell, const int& id, int index);
    void drawLevels();
    void search();
    void pause();

    ScrollViewListControlorH<int> kinds_;
    int caveLevel_ = 0;
    int kind_ = 1;
    std::optional<int> lastLevel_;
    std::optional<int> lastTeamLevel_;
    int level_ = 1;
    bool firstShow_ = true;
};

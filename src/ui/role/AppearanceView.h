#pragma once

#include "config/RoleResConfig.h"
#include "ui/common/UIer.h"

/// What the appearance view and the figure view share: appearances in headed groups, of which one is selected, its
/// name and countdown, activating and wearing. Its layout is built from the styles of "ui/styles/role.xml".
class AppearanceView : public UIer {
protected:
    using Rows = std::vector<const RoleResRow*>;

    explicit AppearanceView(std::string_view layout);

    static Rows rowsOf(RoleResType type);
    static bool isOwned(const RoleResRow& row);
    /// Not owned, but its attendant is.
    static bool isActivatable(const RoleResRow& row);

    void clearGroups();
    /// Appends a header, and a cell for each row.
    void addGroup(std::string_view headerKey, const Rows& rows);
    /// Makes the cell stand for the row: it takes the row's marks, and a tap selects it.
    void adoptCell(Node& cell, const RoleResRow& row);

    int selectedId() const { return selectedId_; }
    void select(int id);
    /// The marks of all cells, the preview and the countdown.
    virtual void redraw();
    /// Wears the selection, or says that it is not owned.
    void wearSelected(std::string_view notOwnedKey);

    virtual void drawPicture(Node& cell, const RoleResRow& row) = 0;
    virtual void drawPreview() = 0;

private:
    struct Cell {
        Weak<Node> node;
        int id = 0;
    };

    void updateSelected(const RoleResRow& row);
    void drawMarks(Node& cell, const RoleResRow& row) const;
    void updateCountdown();

    std::vector<Cell> cells_;
    int selectedId_ = 0;
};

#pragma once

#include "util/component/ListControlor.h"

class ScrollView;

/// How many cells of that breadth a line of that room takes: `least` on a phone, and more where a wider screen has
/// room.
int cellsAcross(int least, double room, double cell);

/// Shows any number of equal cells in a scroll view with just enough widgets to cover it, in lines across the
/// direction of scrolling. A cell is drawn again only when it comes into view or its item changes.
class RecycledRows : public ListRows {
public:
    using Source = RowSource;

    /// The widgets in use, in the order shown.
    std::vector<Node*> getItems() const;
    /// The widget that shows that position; null while it is out of view.
    Node* getRow(int index) const;
    bool isAttached() const { return bool(view_); }

protected:
    RecycledRows();
    ~RecycledRows() override;

    /// With `widens`, a line takes as many more cells than `perLine` as the view has room for across.
    void setUp(Node& view, const RowSource& source, Dir direction, int perLine, bool widens = false);
    void itemsChanged(int first, int last) override;
    /// Follows the scroll position; it runs every frame.
    void updateViewRange();
    virtual void onRangeChecked() {}
    virtual int cellCount() const { return itemCount(); }
    /// For the cells beyond the items.
    virtual void fillBlank(Node& /*cell*/, int /*index*/) {}

    ScrollView& view() const;
    // Along the direction of scrolling.
    double lineLength() const { return std::max(1.0, along(cellSize_)); }
    double viewLength() const { return along(viewSize_); }
    double contentLength() const { return contentLength_; }
    /// From the start of the content to the start of the view.
    double scrolled() const;
    void jumpToOffset(double offset);
    /// Takes up a new size of the view at once instead of in the next frame.
    void followViewSize();
    int perLine() const { return perLine_; }

private:
    struct Slot {
        Ref<Node> row;
        int index = 0;
    };

    double along(Size size) const { return vertical_ ? size.height : size.width; }
    Vec2 positionOf(int index) const;
    void bind(int index);

    Weak<ScrollView> view_;
    RowSource source_;
    std::vector<Slot> slots_;
    Size cellSize_;
    Size viewSize_;
    double contentLength_ = 0;
    int cells_ = 0;
    int perLine_ = 1;
    int leastPerLine_ = 1;
    bool widens_ = false;
    int poolLines_ = 0;
    /// The first line in view, from 0; -1 when all must be drawn again.
    int firstLine_ = -1;
    bool vertical_ = true;
};

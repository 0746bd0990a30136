#pragma once

#include "engine/widget/ScrollView.h"

class Flow;

enum class ListEvent { ON_SELECTED_ITEM_START, ON_SELECTED_ITEM_END };

/// A scroll view that lines up its children, the items, from the top or the left. Indices count from 0, and one that
/// is out of range does nothing. Hidden items take no room.
class ListView : public ScrollView {
public:
    /// Fills the item for the entry of that index.
    using Fill = Callback<void(Widget& item, int index)>;

    explicit ListView(Size size = {}, Dir direction = Dir::vertical);

    void setDirection(Dir direction) override;
    double getItemsMargin() const;
    void setItemsMargin(double margin);
    /// Padding and alignment across the list.
    Flow& getFlow() const;
    /// Places the items now; otherwise that happens by the next frame.
    void doLayout() { settleContent(); }

    // ---- Items
    int getItemCount() const;
    std::vector<Ref<Widget>> getItems() const;
    Widget* getItem(int index) const;
    /// -1 when it is not an item.
    int getIndex(const Node& item) const;
    void setItemModel(const Ref<Widget>& model) { model_ = model; }
    /// Appends a visible copy of the model; in a layout, the list's template child is the model.
    Widget& pushBackDefaultItem();
    void pushBackCustomItem(const Ref<Widget>& item) { addChild(item, 0); }
    void pushBackCustomItemWithItemRealSize(const Ref<Widget>& item);
    void insertCustomItem(const Ref<Widget>& item, int index);
    void removeItem(int index);
    void removeLastItem() { removeItem(getItemCount() - 1); }
    void removeAllItems() { removeAllChildren(); }

    /// Brings the item's point `itemAnchor` to the view's point `viewAnchor`, both as fractions of their sizes.
    void scrollToItem(int index, double seconds, Vec2 viewAnchor = {0, 1}, Vec2 itemAnchor = {0, 1});
    void jumpToItem(int index, Vec2 viewAnchor = {0, 1}, Vec2 itemAnchor = {0, 1});
    /// Hears a finger go down on an item, and lift from it without having scrolled.
    ListView& onEvent(Callback<void(ListEvent)> handler);
    int getCurSelectedIndex() const { return selectedIndex_; }

    // ---- A size that follows the items, up to a limit: the maximum size, else the original, else the parent's.
    void storeOriginalSize();
    std::optional<Size> getOriginalSize() const { return originalSize_; }
    void setMaxSize(Size size) { maxSize_ = size; }
    std::optional<Size> getMaxSize() const { return maxSize_; }
    void setMaxWidth(double width) { setMaxSize({width, getContentHeight()}); }
    void setMaxHeight(double height) { setMaxSize({getContentWidth(), height}); }
    /// Across the list, the size follows the widest item instead of the limit.
    void setAdaptItem(bool adapts) { adaptsToItems_ = adapts; }
    void handleResize(std::optional<Size> limit = {});
    void appendItemAndResize(const Ref<Widget>& item, std::optional<Size> limit = {});
    void insertItemAndResize(const Ref<Widget>& item, int index, std::optional<Size> limit = {});
    void removeItemAndResize(int index);
    void removeChildAndResize(Node& child, bool cleanup = true);
    void removeAllItemsAndResize();

    // ---- Work spread over frames
    void removeAllItemsByFrame(int perBatch = 3, Task done = {});
    /// Refills the list to `count` items, reusing those it has, and drops any refill or removal under way.
    void updateItems(int count, Fill fill, const Ref<Widget>& model = {}, int perBatch = 5);
    /// The first eight items slide and fade in, one after another.
    void onAction(Task done = {});
    /// The "imgBg" of the first five items rises, and their other children fade in.
    void onAction2();

protected:
    void onEnter() override;
    void onTouchEvent(const Touch& touch, TouchType type) override;
    Ref<Node> cloneSelf() const override;
    void copyListViewOnto(ListView& copy) const;

private:
    void removeItemsFrom(int index);
    void runBatches(int count, int perBatch, Callback<void(int index)> handle, Task finish, int first = 0);
    void suspendTouches(double seconds, Task done);

    Ref<Widget> model_;
    Callback<void(ListEvent)> selectionHandler_;
    std::optional<Size> maxSize_;
    std::optional<Size> originalSize_;
    int selectedIndex_ = -1;
    bool adaptsToItems_ = false;
};

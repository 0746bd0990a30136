#pragma once

#include "engine/widget/ListView.h"

/// A list whose items are pages of the view's size, and that always comes to rest on one. Pages count from 0.
class PageView : public ListView {
public:
    explicit PageView(Size size = {}, Dir direction = Dir::horizontal);

    void addPage(const Ref<Widget>& page) { insertPage(page, getItemCount()); }
    void insertPage(const Ref<Widget>& page, int index);
    /// The page that shows, or towards which the view is turning.
    int getCurrentPageIndex() const;
    /// Shows the page at once, and reports nothing.
    void setCurrentPageIndex(int index);
    void scrollToPage(int index);
    /// Hears the page on which a turn has ended.
    PageView& onEvent(Callback<void(int page)> handler);

protected:
    void onRelease(Vec2 velocity) override;
    bool onWheel(Vec2 notches) override;
    void onScrollEnded() override { turnHandler_(getCurrentPageIndex()); }
    void onSizeChanged() override;
    Ref<Node> cloneSelf() const override;

private:
    void fitPages();

    Callback<void(int page)> turnHandler_;
    int page_ = 0;
};

#pragma once

#include "util/component/RecycledRows.h"

struct Touch;

/// Items of one width from left to right; in page mode, one item a page.
class HorizontalRows : public RecycledRows {
public:
    /// Shows that position at `ratio` of the view: 0 is its left, 1 its right. The first items leave a gap.
    void jumpToItem(int index, double ratio = 0);
    void jumpToPos(Vec2 contentPosition);
    double getItemStartPosInInnerContainer(int page) const { return (page - 1) * lineLength(); }

    /// From now on the content follows the finger and snaps to a page, instead of scrolling freely.
    void setPageModel();
    void setPageMoveEnbled(bool enabled) { pageMoveEnabled_ = enabled; }
    /// 0 outside page mode.
    int getCurPage() const { return page_; }
    /// Neither does anything while a page is turning.
    void scrolltoNextPage();
    void scrolltoLastPage();

protected:
    void attachTo(Node& scrollView, const RowSource& items) { setUp(scrollView, items, Dir::horizontal, 1); }
    void onRangeChecked() override;

private:
    void moveScv(const Touch& touch);
    void checkToMovePage();
    void settleOnNearestPage();
    void turnTo(int page);

    bool pageMode_ = false;
    bool pageMoveEnabled_ = false;
    int page_ = 0;
    std::optional<double> lastTouchX_;
    std::optional<double> pendingMove_;
};

template <class Item>
class ScrollViewListControlorH : public ListControlor<Item, HorizontalRows> {
public:
    /// Null outside page mode.
    const Item* getCurPageData() const {
        const int page = this->getCurPage();
        return page >= 1 && page <= this->itemCount() ? &this->getDataList()[page - 1] : nullptr;
    }
};

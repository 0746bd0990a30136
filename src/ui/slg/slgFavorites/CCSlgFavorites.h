#pragma once

#include "protocol/slg.h"
#include "ui/common/UIer.h"
#include "util/component/ScrollViewListControlorV.h"

/// The list of favourite tiles, by page: every mark, or the marks of one type; each row edits, deletes, shares and
/// jumps to its tile.
class CCSlgFavorites : public UIer {
public:
    CCSlgFavorites();

    void notify(Topic topic, const EventData& data) override;
    void selectPage(int page);
    int getPage() const { return page_; }
    /// The marks of a page, in list order.
    static std::vector<FavoriteRecord> marksOf(const std::vector<FavoriteRecord>& all, int page);

private:
    void reload();
    void fillRow(Node& row, const FavoriteRecord& mark, int index);

    ScrollViewListControlorV<FavoriteRecord> rows_;
    int page_ = 3;
};

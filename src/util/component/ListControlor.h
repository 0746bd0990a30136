#pragma once

#include "engine/scene/Node.h"

/// Where a list's rows come from, and how much room each takes.
struct RowSource {
    RowSource() = default;
    /// Copies of a layout's template, `gap` apart.
    RowSource(Node& model, double gap = 0) : model_(model), gap_(gap) {}
    RowSource(Callback<Ref<Node>()> allocator, Size itemSize) : allocator_(allocator), itemSize_(itemSize) {}

    Ref<Node> makeRow() const;
    /// The gap included.
    Size itemSize() const;
    /// How long a copy becomes across a list of that breadth, the gap included, when the layout sizes the template by
    /// what holds it (as a row without a width): absent when it has a length of its own.
    std::optional<double> breadthIn(double room, bool vertical) const;
    double gap() const { return gap_; }

private:
    Ref<Node> model_;
    double gap_ = 0;
    Callback<Ref<Node>()> allocator_;
    Size itemSize_;
};

/// What all list controllers share that does not depend on the type of their items. Positions count from 1.
class ListRows : public Owner {
public:
    ListRows() = default;
    ListRows(const ListRows&) = delete;

protected:
    virtual int itemCount() const = 0;
    virtual void fillRow(Node& row, int index) = 0;
    /// The items from `first` to `last` are not what their rows show; the count may have changed too.
    virtual void itemsChanged(int first, int last) = 0;
};

/// A list's items, shown by `Rows`. A controller is a member of its view:
///
///     mails_.attach(at("scvMails"), {at("row"), 8}, {this, &MailBox::fillRow});
///     mails_.setDataList(Game.mailDB->getMails());
template <class Item, class Rows>
class ListControlor : public Rows {
public:
    /// Draws an item on a row that may have shown another before. It may leave the position out.
    using Update = Callback<void(Node& row, const Item& item, int index)>;

    /// What follows `update` is the arrangement's own: see `Rows::attachTo`.
    template <class... Options>
    void attach(Node& view, const typename Rows::Source& source, Update update, Options... options) {
        update_ = update;
        this->attachTo(view, source, options...);
    }

    const std::vector<Item>& getDataList() const { return items_; }
    void setDataList(std::vector<Item> items) {
        items_ = std::move(items);
        this->itemsChanged(1, itemCount());
    }
    /// Without a position the item goes ahead of the last one.
    void addItem(Item item, std::optional<int> index = {}) {
        const int position = std::clamp(index.value_or(itemCount()), 1, itemCount() + 1);
        items_.insert(items_.begin() + position - 1, std::move(item));
        this->itemsChanged(position, itemCount());
    }
    void removeItem(const Item& item) { removeItemByIndex(int(std::ranges::find(items_, item) - items_.begin()) + 1); }
    void removeItemByIndex(int index) {
        if (index < 1 || index > itemCount()) return;
        items_.erase(items_.begin() + index - 1);
        this->itemsChanged(index, itemCount());
    }
    void updateItemData(Item item, int index) {
        if (index < 1 || index > itemCount()) fail("index longer than data_lst!!!");
        items_[index - 1] = std::move(item);
        this->itemsChanged(index, index);
    }
    /// Draws the rows again from the items that it has.
    void refresh() { this->itemsChanged(1, itemCount()); }

protected:
    int itemCount() const override { return int(items_.size()); }
    void fillRow(Node& row, int index) override {
        // A copy, since drawing a row may replace the list.
        if (index <= itemCount()) update_(row, Item(items_[index - 1]), index);
    }

private:
    std::vector<Item> items_;
    Update update_;
};

/// The controller of a list that lies inside another list's row; it is made on first use and lives with that node.
template <class Controller>
Controller& controllerOf(Node& innerList) {
    struct Holder : Component {
        using Component::Component;
        Controller controller;
    };
    return innerList.component<Holder>().controller;
}

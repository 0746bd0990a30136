#include <functional>

#include "engine/widget/ScrollView.h"
#include "support/Journey.h"
#include "ui/equip/EquipDB.h"
#include "ui/talisman/TalismanDB.h"

namespace {

/// The equipment bag and the talisman bag, as the player opens them.
class BagGrids : public Journey {
protected:
    struct Bag {
        const char* name;
        std::function<void()> open;
        /// The grid's path, the name of its cells, and a part that shows only where a cell holds something.
        std::string grid, cell, holding;
        std::function<size_t()> held;
    };
    const std::vector<Bag> bags{
        {"equip", [this] { player.tap("btnBag").tap("tab3").wait(2); }, "EquipToolUI/lv", "panItem", "panShow",
         [] { return size_t(Game.equipDB->getEquipCnt()); }},
        {"talisman", [this] { player.tap("btnTalisman").wait(1).tap("btnLst").wait(1); }, "TalismanBagUI/lv",
         "panItem_cell", "imgFrame", [] { return Game.talismanDB->getTailsmanList().size(); }},
    };

    /// The cells of the grid that lie in its view.
    std::vector<Node*> cellsInView(const Bag& bag) {
        Node& grid = player.node(bag.grid);
        const Rect view = grid.getGlobalFixedBoundingBox();
        std::vector<Node*> cells;
        grid.traverseChildren([&](Node& node) {
            if (node.getName() == bag.cell && node.isVisible() && node.getGlobalFixedBoundingBox().intersects(view))
                cells.push_back(&node);
            return true;
        });
        return cells;
    }
};

}  // namespace

/// After what it holds each bag's grid shows empty places down to the foot of its view: the slot's picture alone, which
/// takes no touch.
TEST_F(BagGrids, EachBagFillsItsViewWithEmptyPlacesAfterWhatItHolds) {
    for (const Bag& bag : bags) {
        SCOPED_TRACE(bag.name);
        bag.open();
        player.shot(formatText("bag-grid-%s", bag.name));
        const Rect view = player.node(bag.grid).getGlobalFixedBoundingBox();
        size_t holding = 0, empty = 0;
        double foot = view.top();
        for (Node* cell : cellsInView(bag)) {
            foot = std::min(foot, cell->getGlobalFixedBoundingBox().y);
            if (cell->at(bag.holding).isVisible()) {
                ++holding;
                continue;
            }
            ++empty;
            EXPECT_TRUE(cell->at("imgSlot").isVisible());
            for (const Ref<Node>& part : cell->getChildren()) {
                EXPECT_TRUE(!part->isVisible() || part->getName() == "imgSlot") << part->getName();
            }
            EXPECT_FALSE(cell->as<Widget>().isTouchEnabled());
        }
        ASSERT_GT(bag.held(), 0u);
        EXPECT_EQ(holding, bag.held());
        EXPECT_GE(empty, 5u) << "at least a row of empty places";
        EXPECT_LE(foot, view.y) << "the places reach the foot of the view";
        player.tap("btnClose");
    }
}

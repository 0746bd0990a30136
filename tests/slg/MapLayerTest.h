#pragma once

#include <vector>

#include "engine/widget/Text.h"
#include "support/GameTest.h"
#include "types/SlgType.h"
#include "ui/slg/SlgBulletLayout.h"
#include "ui/slg/SlgWorldLineLayout.h"

/// The world map's layers on stand-in nodes: a map plane, a layer node on stage, and the item that a march copies
/// (a troop panel with its flag and name).
class MapLayerTest : public GameTest {
protected:
    Ref<Node> plane = make<Node>();
    Ref<Node> layer = make<Node>();
    Ref<Node> item = make<Node>();
    Size size{kSlgMapContentWidth, kSlgMapContentHeight};

    MapLayerTest() {
        director().getRunningScene()->addChild(layer);
        const Ref<Node> troops = make<Node>();
        troops->setName("panSpine");
        const Ref<Node> flag = make<Node>();
        flag->setName("panName");
        const Ref<Text> name = make<Text>();
        name->setName("txtName");
        flag->addChild(name);
        troops->addChild(flag);
        item->addChild(troops);
    }

    SlgWorldLineLayout lines() { return {SLG_MAP_BASE_ORDER::Default, size, *plane, *layer, *item, *item}; }
    SlgBulletLayout shots() { return {SLG_MAP_BASE_ORDER::Default, size, *plane, *layer, *item}; }

    /// A march between two tiles of one footprint, with a troop for each list of attendants.
    static WorldLineRecord march(int64_t id, SlgGrid from, SlgGrid to, double start, double end,
                                 const std::vector<std::vector<int>>& troops = {}) {
        WorldLineRecord line{.id = id,
                             .start_pos = convetGridToKey(from.x, from.y),
                             .end_pos = convetGridToKey(to.x, to.y),
                             .start_time = start,
                             .end_time = end,
                             .line_type = 1};
        line.start_size = line.end_size = 1;
        for (const std::vector<int>& attendants : troops) {
            line.soldier_info.push_back({.name = "青云", .soldier_num = 800, .soldier_lv = 2, .att_tids = attendants});
        }
        return line;
    }
};

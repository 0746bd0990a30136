/*
 * Checks the real configuration tables against each other and against the art on disk, with no
 * rows substituted. The first tests follow ids from one table into another and walk the rank
 * chain; the last also builds a page that draws the appearances and takes a picture of it.
 */
#include "config/AppearanceCardConfig.h"
#include "config/DhConfig.h"
#include "config/EffMgrConfig.h"
#include "config/ItemConfig.h"
#include "engine/anim/SkeletonNode.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/Files.h"
#include "support/GameTest.h"
#include "ui/common/ComponentRender.h"

#include "ui/role/PlayerCom.h"
#include "ui/role/PlayerDB.h"

namespace {

using Shape = E_ROLE_SHAPE_TYPE;
using Catalogue = GameTest;

// Rows tied to an attendant are left out, so the page shows just the general appearances of a
// kind, in table order.
std::vector<int> idsOf(Shape kind) {
    std::vector<int> ids;
    for (const RoleResRow& row : RoleResConfig) {
        if (row.sub_type == kind && row.attendant_tid == 0) ids.push_back(row.id);
    }
    return ids;
}

TEST_F(Catalogue, WhatItemsGiveExists) {
    for (const ItemRow& item : ItemConfig) {
        // This is a copy, so the composing target can be appended and checked like any other gift
        // without touching the table.
        AttrList gifts = item.effect_param;
        if (item.chip_compose) gifts.push_back(item.chip_compose.target);
        for (const AttrTriple& gift : gifts) {
            EXPECT_GT(gift.num, 0) << item.name;
            // The subtype is an item id for gifts of type TOOL alone; for other types it is not
            // looked up.
            EXPECT_TRUE(gift.type != E_ROLE_ATTR_TYPE::TOOL || ItemConfig.contains(gift.subtype)) << item.name;
        }
    }
    for (const AppearanceCardRow& card : AppearanceCardConfig)
        EXPECT_TRUE(ItemConfig.contains(card.tid) && RoleResConfig.contains(card.appearance)) << card.tid;
}

TEST_F(Catalogue, TheRanksFormOneRisingChain) {
    const std::vector<DhRow>& ranks = DhConfig.rows();
    EXPECT_EQ(ranks.front().id, InitDhId);
    EXPECT_EQ(ranks.back().next_id, 0);
    // Starting at 1 lets each rank be compared with the one before it. Thresholds must rise
    // strictly, so two equal ones fail.
    for (size_t i = 1; i < ranks.size(); ++i) {
        EXPECT_EQ(ranks[i - 1].next_id, ranks[i].id);
        EXPECT_LT(ranks[i - 1].threshold(), ranks[i].threshold());
    }
}

TEST_F(Catalogue, EveryAppearanceHasItsArt) {
    for (const RoleResRow& row : RoleResConfig) {
        // Animated rows are exempt from the icon check, but a spine path is checked whatever the
        // type.
        if (row.type != RoleResType::ANIMATED)
            EXPECT_TRUE(files().isFileExist(PlayerCom::getRoleResIcon(row.id))) << row.name;
        if (row.spine_path != 0) EXPECT_TRUE(EffMgrConfig.contains(std::to_string(row.spine_path))) << row.name;
    }

    Node& page = stage().add(layoutLoader().loadText(R"(
        <Panel style="page" labTitle.text="外观">
          <Panel name="panBody" flow="column" justify="evenly">
            <Panel name="heads" flow="grid" columns="4" gap="44 40"><Panel name="head" style="roleHead" template="true"/></Panel>
            <Panel name="figures" flow="grid" columns="3"><Node name="stand" size="190 270" template="true"/></Panel>
          </Panel>
        </Panel>)"));
    const auto avatars = idsOf(Shape::AVATAR), pendants = idsOf(Shape::PENDANT), titles = idsOf(Shape::TITLE);
    for (size_t i = 0; i < avatars.size(); ++i) {
        // The remainder reuses pendants and titles when there are more avatars. Both lists must
        // have entries, or this divides by zero.
        ComponentRender::renderPanRoleHead(page.at("heads").add(page.at("head").deepClone()),
                                           {avatars[i], pendants[i % pendants.size()], titles[i % titles.size()]});
    }
    for (const Shape kind : {Shape::FIGURE, Shape::QINGHE}) {
        for (const int id : idsOf(kind)) {
            auto& figure = page.at("figures")
                               .add(page.at("stand").deepClone())
                               .emplace<SkeletonNode>(Game.playerDB->getFigureSpine(id));
            figure.setAnimation(0, "idle", true);
            figure.setPosition({95, 10});
            figure.setScale(0.45);
        }
    }
    player.wait(0.5).shot("appearances");
}

}  // namespace

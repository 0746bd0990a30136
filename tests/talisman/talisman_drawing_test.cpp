/*
 * Checks what TalismanCom draws for a talisman: its figure with the extra effects, its row of
 * stars and the rising tips after a change. The figure tests call createTalismanSpine repeatedly
 * on one panel, since its result depends on what the panel already holds as well as on template,
 * star and the force flag. Panels with the three named sub-panels and plain panels are covered
 * apart, because they keep and return their actors differently. The images are built by hand on
 * the test stage, so no page needs to be open.
 */
#include "engine/widget/ImageView.h"
#include "support/GameTest.h"
#include "ui/common/Actor.h"
#include "ui/talisman/TalismanCom.h"

namespace {

constexpr int kTower = 6014;  // quality 4: extra effects with a back layer
constexpr int kSeal = 6013;   // quality 3: extra effects without one
constexpr int kBell = 6012;   // quality 2: no extra effects

class TalismanDrawing : public GameTest {
protected:
    /// A panel with the three sub-panels, as the hub's pages and popups have.
    Node& layered() {
        Node& panel = stage().emplace<Node>();
        for (const char* name : {"panSpine", "panExSpineFront", "panExSpineBack"}) panel.emplace<Node>().setName(name);
        return panel;
    }
    static size_t childrenOf(Node& panel, const char* name) { return panel.at(name).getChildren().size(); }
    // A missing actor counts as not turned, so the expectation fails instead of dereferencing
    // null.
    static bool hueTurned(const Actor* actor) { return actor && actor->getShaderState(); }
};

TEST_F(TalismanDrawing, ExtraEffectsComeFromTheSixthStarOrWhenForcedBothHueTurned) {
    Node& panel = layered();
    TalismanSpines drawn = TalismanCom::createTalismanSpine(&panel, kTower, 5);
    EXPECT_TRUE(drawn.main && !drawn.front && !drawn.back);
    // On a layered panel main is set only when the figure is newly drawn, so a null main here
    // means kept and not failed.
    EXPECT_FALSE(TalismanCom::createTalismanSpine(&panel, kTower, 5).main) << "an unchanged panel keeps its actors";
    EXPECT_EQ(childrenOf(panel, "panSpine"), 1u);

    // Going from star 5 to 6 crosses the threshold for effects, and the figure is drawn anew with
    // them.
    drawn = TalismanCom::createTalismanSpine(&panel, kTower, 6);
    EXPECT_TRUE(drawn.main);
    EXPECT_TRUE(hueTurned(drawn.front) && hueTurned(drawn.back)) << "both layers take the template's hue";
    EXPECT_EQ(childrenOf(panel, "panExSpineBack"), 1u);
    drawn = TalismanCom::createTalismanSpine(&panel, kTower, 6);
    EXPECT_TRUE(drawn.front && drawn.back) << "kept effects are handed back";

    // The last argument forces the effects below the sixth star. It cannot add them to a template
    // that has none, as the bell at star 10 shows.
    EXPECT_TRUE(TalismanCom::createTalismanSpine(&layered(), kTower, 1, true).front);
    drawn = TalismanCom::createTalismanSpine(&layered(), kSeal, 6);
    EXPECT_TRUE(drawn.front && !drawn.back);
    EXPECT_FALSE(TalismanCom::createTalismanSpine(&layered(), kBell, 10, true).front);

    // Template 0 is the way to clear a panel: the three sub-panels end up empty.
    TalismanCom::createTalismanSpine(&panel, 0);
    EXPECT_EQ(
        childrenOf(panel, "panSpine") + childrenOf(panel, "panExSpineFront") + childrenOf(panel, "panExSpineBack"), 0u);
    EXPECT_FALSE(TalismanCom::createTalismanSpine(nullptr, kTower).main);
}

TEST_F(TalismanDrawing, APlainPanelCarriesTheEffectsOnItsFigure) {
    Node& panel = stage().emplace<Node>();
    TalismanSpines drawn = TalismanCom::createTalismanSpine(&panel, kTower, 10);
    ASSERT_TRUE(drawn.main);
    EXPECT_EQ(drawn.main->getName(), "animation");
    // Without sub-panels the effects become children of the figure, ordered by z: 9999 for the
    // front and 1 for the back. They therefore go away together with the figure.
    EXPECT_EQ(drawn.front->getParent(), drawn.main);
    EXPECT_EQ(drawn.main->at("tal_front").getLocalZOrder(), 9999);
    EXPECT_EQ(drawn.main->at("tal_back").getLocalZOrder(), 1);
    // Unlike the layered panel, a plain one hands back the kept figure itself.
    EXPECT_EQ(TalismanCom::createTalismanSpine(&panel, kTower, 10).main, drawn.main);
    TalismanCom::createTalismanSpine(&panel, kSeal, 1);
    EXPECT_EQ(panel.getChildren().size(), 1u) << "the old figure makes way";
    TalismanCom::createTalismanSpine(&panel, 0);
    EXPECT_TRUE(panel.getChildren().empty());
}

TEST_F(TalismanDrawing, TheStarRowCountsInFivesWithTheirIcon) {
    Node& panel = stage().emplace<Node>();
    panel.setContentSize({300, 40});
    std::vector<Node*> images;
    for (int index = 0; index < 5; ++index) {
        auto& image = panel.emplace<ImageView>();
        image.setContentSize({30, 30});
        image.setPosition(20 + index * 40, 20);
        images.push_back(&image);
    }
    const auto shown = [&] { return std::ranges::count_if(images, [](Node* image) { return image->isVisible(); }); };
    // Up to 5 the count is the star itself; 6 to 9 start again with the second icon, so 9 shows 9
    // - 5 = 4. Ten is not five of the second icon but a single one of the third. Star 3 comes last
    // to prove that images hidden for 10 are shown again.
    const std::tuple<int, int, std::string> cases[] = {{5, 5, "uires/common/star1.png"},
                                                       {6, 1, "uires/common/star2.png"},
                                                       {9, 4, "uires/common/star2.png"},
                                                       {10, 1, "uires/common/star3.png"},
                                                       {3, 3, "uires/common/star1.png"}};
    for (const auto& [star, count, icon] : cases) {
        TalismanCom::updateStarPanel(panel, images, star);
        EXPECT_EQ(shown(), count) << star;
        EXPECT_EQ(static_cast<ImageView*>(images[0])->getTexturePath(), icon) << star;
        // Measured between the first two images even for stars 6 and 10, where only one is
        // visible, so the hidden one must be placed too.
        EXPECT_DOUBLE_EQ(images[1]->getPositionX() - images[0]->getPositionX(), 40) << "the gap survives " << star;
    }
}

}  // namespace

namespace {

TEST_F(TalismanDrawing, AChangeOfLevelOrStarRisesAsTipsAndNoChangeAsNone) {
    // The numbers are two pairs of before and after. Equal pairs must raise nothing, and this is
    // tried first because tips already on screen would hide a wrong one.
    TalismanCom::showAttrTips(kSeal, 3, 3, 2, 2);
    player.wait(0.1);
    EXPECT_FALSE(player.finds("CCAttrTipsAnimUI"));
    TalismanCom::showAttrTips(kSeal, 3, 4, 2, 3);
    player.wait(0.1);
    EXPECT_TRUE(player.finds("CCAttrTipsAnimUI"));
}

}  // namespace

/*
 * Dresses copies of two template panels as player figures or speaking roles, then reads the node
 * tree back to see what the components made of them. place() supplies the copy and PlayerComp or
 * RoleComp decorates it. The own figure follows Game.playerDB and the events about it, while
 * another player's figure follows the record passed to decorate().
 */
#include "engine/layout/LayoutLoader.h"
#include "engine/widget/Text.h"
#include "support/GameTest.h"
#include "ui/common/Actor.h"
#include "ui/common/PlayerComp.h"
#include "ui/common/RoleComp.h"
#include "ui/common/layouts.h"
#include "ui/role/PlayerDB.h"

namespace {

class FigurePanels : public GameTest {
protected:
    Node& place(std::string_view model, Vec2 position) {
        Node& panel = page.add(page.at(model).deepClone());
        panel.setPosition(position);
        return panel;
    }
    /// Whether the female and the male figure show.
    static std::pair<bool, bool> shown(const PlayerComp& figure) {
        const auto actors = extensionEffectsOf(figure.node().at("panAnim"));
        return {actors.at(0)->canSeen(), actors.at(1)->canSeen()};
    }

    // As a member initializer this runs anew for each test, after GameTest is constructed, so the
    // scene must exist by then.
    Node& page = Game.getNowScenceObj()->add(layoutLoader().loadText(R"(
        <Panel><Scenery variant="dawn" fill="0"/>
          <Panel name="player" style="playerFigure" template="true"/>
          <Panel name="role" style="roleFigure" template="true"/>
        </Panel>)"));
};

TEST_F(FigurePanels, OnlyTheOwnFigureFollowsThePlayer) {
    Game.playerDB->setGender(Gender::NotChosen);
    PlayerComp& own = PlayerComp::decorate(place("player", {200, 400}));
    PlayerComp& other = PlayerComp::decorate(
        place("player", {440, 400}), {.uid = 7, .dh = 3100, .name = "青崖", .sex = Gender::Male, .title = 3001});
    wait(0.1);
    EXPECT_EQ(shown(own), std::pair(false, false));

    // The data is set before the events go out, because a listener that reads playerDB on hearing
    // them must find the new gender and name.
    Game.playerDB->setGender(Gender::Female);
    Game.playerDB->setPlayerName("云中客");
    Game.dispatchCustomEvent(GlobalEvent::create_role_event);
    Game.dispatchCustomEvent(GlobalEvent::ON_GET_PLAYER_DATA);
    other.move();
    player.wait(0.5).shot("figures-players");
    EXPECT_EQ(shown(own), std::pair(true, false));
    EXPECT_EQ(shown(other), std::pair(false, true));
    EXPECT_TRUE(player.sees("云中客") && player.sees("青崖"));
    EXPECT_EQ(other.getSpine().getState(), "afloat");
    EXPECT_EQ(other.node().at("title").getChildren().size(), 1u);

    // Decorating the same node again must leave the reference other usable. The new record names
    // no title, so the child made for title 3001 has to go.
    PlayerComp::decorate(other.node(), {.uid = 8, .sex = Gender::Female});
    EXPECT_EQ(other.getSpine().getPosition(), (Vec2{50, 50}));
    EXPECT_TRUE(other.node().at("title").getChildren().empty());
}

TEST_F(FigurePanels, NewSpeechGetsItsFullTimeInAFittedBubble) {
    RoleComp& role =
        RoleComp::decorate(place("role", {150, 300}), {.path = "battle/model/2105/skeleton", .scale = 0.6});
    EXPECT_FALSE(role.node().isVisible());
    role.speak("道友请留");
    const Node& board = role.node().at("board");
    EXPECT_EQ(board.getContentSize(), (Size{140, 65}));
    player.wait(2).shot("figures-short-speech");
    // This speech starts 2 seconds into the first and must still be readable 2.5 seconds later, so
    // the first one's timer may not end it.
    role.speak("此去云路三千里，愿与道友同行。");
    role.setFlippedX(true);
    EXPECT_EQ(board.getContentSize(), (Size{190, 115}));
    EXPECT_FALSE(board.at<Text>("txt").overflows());
    player.wait(2.5).shot("figures-speech");
    // Empty speech starts the hiding but does not cut it short: the old words still show at once
    // and are gone within 0.6 seconds.
    role.speak("");
    EXPECT_TRUE(player.sees("此去云路"));
    wait(0.6);
    EXPECT_FALSE(board.canSeen());
}

TEST_F(FigurePanels, EachClipCallsBackOnceAndMayStartTheNext) {
    RoleComp& role = RoleComp::decorate(place("role", {}), {.path = "battle/model/11/skeleton"});
    std::string played;
    role.playAnim("attack", {this, [&] {
                                 played += "attack ";
                                 role.playAnim("win", {this, [&] { played += "win"; }});
                             }});
    // Ten seconds leave room for a clip that calls back twice to add another word.
    wait(10);
    EXPECT_EQ(played, "attack win");
}

}  // namespace

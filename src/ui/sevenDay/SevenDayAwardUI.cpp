/*
 * Shows the seven-day points against their maximum, with a mark on the bar for each award's score
 * and a list of the awards to claim. The points are read once at construction and serve the bar,
 * the marks' neighbouring label and every row. Claiming goes through SevenDayCom, whose callback
 * sets the list again so that the rows show what has been claimed.
 */
#include "ui/sevenDay/SevenDayAwardUI.h"

#include "Game.h"
#include "config/ActivitySevenConfig.h"
#include "engine/widget/Button.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "ui/common/ComponentRender.h"
#include "ui/common/decorator.h"
#include "ui/sevenDay/SevenDayCom.h"
#include "ui/sevenDay/SevenDayDB.h"

namespace {

constexpr Color kReachedColor{0, 255, 0};

}  // namespace

SevenDayAwardUI::SevenDayAwardUI(BaseCom* ctrler) : UIer(ctrler), point_(Game.sevenDayDB->getSevenDayPoint()) {
    loadLayout("ui/sevenDay/sevenDayAwardUI", ViewType::partScr);
    at<Text>("labPoint").setString(point_);
    ComponentRender::renderLoadingBar(at("panMain/pan"), point_, Game.sevenDayDB->getMaxPoint(), "");
    placeMarks();
    awards_.attach(at("panMain/lv"), {at("panPointItem"), 8}, {this, &SevenDayAwardUI::fillAward});
    awards_.setDataList(Game.sevenDayDB->getActAwardIds());
}

void SevenDayAwardUI::placeMarks() {
    Node& line = at("panMain/pan/panLine");
    const std::vector<int> awards = Game.sevenDayDB->getActAwardIds();
    const double top = Game.sevenDayDB->getMaxPoint();
    const double height = line.getContentSize().height;
    const int count = int(line.getChildren().size());
    for (int i = 1; i <= count; ++i) {
        Node* mark = line.find(formatText("img%s", i));
        // Marks are named from img1 while the ids start at index 0. Other children of the line
        // make the count too high, and a mark without an award keeps its layout text and place.
        if (!mark || i > int(awards.size())) continue;
        const int score = ActivitySevenAwardConfig.at(awards[size_t(i - 1)]).score;
        mark->at<Text>("txt").setString(score);
        // With a maximum of 100, a score of 30 gives 0.7 of the height and a score of 100 gives 0.
        // `top` is a double, so the division keeps its fraction.
        const double fraction = top > 0 ? 1 - score / top : 1;
        mark->setPositionY(fraction * height);
    }
}

void SevenDayAwardUI::fillAward(Node& row, const int& awardId, int) {
    const ActivitySevenAwardRow& award = ActivitySevenAwardConfig.at(awardId);
    auto& cells = row.at<ListView>("lv");
    // A row may be filled more than once, so the cells of the earlier filling go first.
    cells.removeAllItems();
    for (const AttrTriple& thing : award.award) {
        const Ref<Widget> cell = at("panItem").deepClone<Widget>();
        decorator::addToolAttr(*cell, thing);
        cells.pushBackCustomItem(cell);
    }
    auto& current = row.at<Text>("panDesc/labCurValue");
    auto& needed = row.at<Text>("panDesc/labValue");
    current.setString(point_);
    needed.setString(award.score);
    const bool reached = award.score <= point_;
    // The needed label is never recoloured, so it supplies the plain colour for a row whose score
    // is not reached.
    current.setTextColor(reached ? kReachedColor : needed.getTextColor());
    const bool got = Game.sevenDayDB->checkSevenDayAwardIsGot(awardId);
    auto& button = row.at<Button>("btnGet");
    button.setVisible(!got);
    // An unclaimed award keeps its button in view, but disabled until the points reach its score.
    button.setEnabled(reached);
    row.at("imgGot").setVisible(got);
    onClick(button, [this, awardId] {
        Game.sevenDayCom->reqToGetSevenDayPointAward(
            awardId, {this, [this] { awards_.setDataList(Game.sevenDayDB->getActAwardIds()); }});
    });
}

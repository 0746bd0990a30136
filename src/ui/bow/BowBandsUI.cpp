/*
 * Lists a ranking's award bands with the player's own place and score above them. All that differs
 * between rankings, from the layout to the board that the rank button opens, comes in the Kind
 * given at construction. The lists are filled once the layout is loaded, since the widgets are
 * looked up in it.
 */
#include "ui/bow/BowBandsUI.h"

#include "Game.h"
#include "config/ColorConfig.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "ui/bow/BowDB.h"
#include "ui/common/decorator.h"
#include "ui/common/text_ext.h"
#include "ui/rank/RankCom.h"

BowBandsUI::BowBandsUI(BaseCom* ctrler, Kind kind) : UIer(ctrler), kind_(std::move(kind)) {
    // Reads the member because the parameter has just been moved from.
    loadLayout(kind_.layout);
    onClick("btnRank", [this] { onBtnRankClicked(); });
    init();
}

void BowBandsUI::init() {
    initDetail();
    initListView();
}

void BowBandsUI::initDetail() {
    at<Text>("panMy/labRank").setString(kind_.placeText);
    // A ranking without a score hides both the caption and the number.
    at("panMy/labScoreTitle").setVisible(kind_.score.has_value());
    at("panMy/labScore").setVisible(kind_.score.has_value());
    if (kind_.score) at<Text>("panMy/labScore").setString(std::to_string(*kind_.score));
}

void BowBandsUI::initListView() {
    auto& list = at<ListView>("lvBands");
    // Clearing first keeps a repeated fill from doubling the rows.
    list.removeAllItems();
    for (const BowAwardBand& band : kind_.bands) initItemWithData(list.pushBackDefaultItem(), band);
}

void BowBandsUI::initItemWithData(Node& row, const BowAwardBand& band) {
    row.setTag(band.id);
    row.at<Text>("labBand").setString(band.rank_name);
    Text& name = row.at<Text>("labAwardName");
    name.setString(band.award_name);
    changeColor(name, ColorConfig.color(band.quality));
    row.at<ImageView>("imgAward").loadTexture(band.award_icon);
    row.at("imgSel").setVisible(kind_.markedBand == band.id);
    initAward(row, band);
}

void BowBandsUI::initAward(Node& row, const BowAwardBand& band) {
    auto& lines = row.at<ListView>("lvAwards");
    lines.removeAllItems();
    Widget* line = nullptr;
    // Awards go two to a line: five of them make three lines, the last with its right cell left
    // hidden.
    for (size_t index = 0; index < band.award.size(); ++index) {
        const bool left = index % 2 == 0;
        if (left) {
            line = &lines.pushBackDefaultItem();
            line->at("panRight").setVisible(false);
        }
        Node& cell = line->at(left ? "panLeft" : "panRight");
        cell.setVisible(true);
        decorator::addToolAttr(cell, band.award[index]);
    }
}

void BowBandsUI::onBtnRankClicked() {
    Game.rankCom->openRankUI(kind_.board);
}

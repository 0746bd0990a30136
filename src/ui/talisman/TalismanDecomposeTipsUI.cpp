/*
 * Shows a confirmation window whose texts, awards and action come from its parameters. The
 * constructor fills the texts and buttons, then initAward lays out a copy of the item template per
 * award and stretches the window to fit.
 */
#include "ui/talisman/TalismanDecomposeTipsUI.h"

#include "Game.h"
#include "data/AttrCom.h"
#include "engine/widget/Button.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/Text.h"
#include "ui/common/decorator.h"
#include "util/common_util.h"
#include "util/view_util.h"

namespace {

constexpr int kCellsInRow = 3;
constexpr double kCellGap = 5;

}  // namespace

TalismanDecomposeTipsUI::TalismanDecomposeTipsUI(const TalismanDecomposeTipsParams& params) : params_(params) {
    loadLayout("ui/talisman/TalismanDecomposeTipsUI", ViewType::partScr);
    at<Text>("labTitle").setString(params_.title);
    at<Text>("labDesc").setString(params_.desc);
    // An empty image or label leaves what the layout already has.
    if (!params_.imgTitle.empty()) at<ImageView>("imgTitle").loadTexture(params_.imgTitle);
    if (!params_.okLabel.empty()) at<Text>("txtEnable").setString(params_.okLabel);
    onClick("btnDescompose", [this] {
        // The window closes only if the callback returns true, so a refused action leaves it open.
        if (params_.callback()) destroy();
    });
    onClick("btnKeep", [this] { destroy(); });
    onClick("btnClose", [this] { destroy(); });
    initAward();
}

void TalismanDecomposeTipsUI::initAward() {
    Node& board = at("panAward");
    const Node& model = at("panItem");
    const Size cell = model.getContentSize();
    const double gap = params_.gap;
    const int count = int(params_.awards.size());
    // Rounds up: 7 awards give (7 + 2) / 3 = 3 rows, and none give 0 rows and height 0.
    const int rows = (count + kCellsInRow - 1) / kCellsInRow;
    const double height = rows * cell.height + std::max(0, rows - 1) * gap;
    std::vector<Node*> firstRow;
    for (int k = 1; k <= count; ++k) {
        const AttrTriple& award = params_.awards[size_t(k - 1)];
        Node& item = board.add(model.deepClone());
        decorator::initTinyIconAndTips(item.at("imgItem"), award);
        item.at<ImageView>("imgBoard").loadTexture(Game.attrCom->getQualityIcon(award));
        item.at<Text>("txtItemCnt").setString(common_util::unitConvert(award.num));
        item.setAnchorPoint({0, 1});
        // Row counts from 1 and column from 0, so the fourth award lands in row 2, column 0.
        const int row = (k + kCellsInRow - 1) / kCellsInRow;
        const int column = (k - 1) % kCellsInRow;
        item.setPosition(params_.starX + column * (cell.width + kCellGap),
                         height - (row - 1) * (cell.height + gap) - params_.starY);
        if (rows == 1) firstRow.push_back(&item);
    }
    // A single row is centred, which replaces the positions set in the loop.
    if (rows == 1) common_util::compose_and_center_widgets(firstRow, board, {.gap = kCellGap});
    Node& main = at("mainPanel");
    // Uses the board's old height, so it must come before the next line. A board growing from 100
    // to 160 adds 60 to the panel.
    main.setContentHeight(main.getContentHeight() + height - board.getContentHeight());
    board.setContentHeight(height);
    main.refreshLayout();
}

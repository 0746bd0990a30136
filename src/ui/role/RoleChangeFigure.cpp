/*
 * Shows two tabs, one for picking a figure and one for picking a slogan, and builds both pages up
 * front. A figure is worn only through the confirm button, whereas the slogan is gathered in
 * `sloganId_` and the words field and sent when the view is destroyed. Once the page is built,
 * each change of slogan goes through `chooseSlogan`, which also brings the tick boxes into line.
 * Words of the player's own are open only at certain ladder ranks, which is checked both on
 * opening and on ticking their box.
 */
#include "ui/role/RoleChangeFigure.h"

#include "Game.h"
#include "config/BowSsSloganConfig.h"
#include "config/StringTable.h"
#include "engine/widget/ImageView.h"
#include "ui/bow/BowCom.h"
#include "ui/bow/BowDB.h"
#include "ui/common/CheckBoxBinding.h"
#include "ui/common/emoji_grid.h"
#include "ui/common/radioUtil/RadioDecorator.h"
#include "ui/common/text_ext.h"
#include "ui/role/PlayerCom.h"
#include "ui/role/PlayerDB.h"
#include "util/RichTextUtil.h"

namespace {

/// A longer text takes no further emoji.
constexpr int kLongestTextBeforeEmoji = 15;

bool mayUseOwnWords() {
    return mayUseOwnSloganWords(Game.bowDB->getBowSsMyRank());
}

}  // namespace

RoleChangeFigure::RoleChangeFigure() : AppearanceView("ui/role/roleChangeFigure") {
    buildFigureList();
    select(Game.playerDB->getCurFigureId());
    buildSloganPage();
    onClick("btnConfirm", [this] { wearSelected("role_tips_9"); });
    // Comes last because `onChangeState` chooses `sloganId_` again, which `buildSloganPage` must
    // have set by then. The tag of each tab is its `Tab` value.
    RadioDecorator::decorate(at("panTabs"), {{this, [this](CheckBox& tab) { onChangeState(Tab(tab.getTag())); }}})
        .setRadioSelected(toInt(Tab::Figure));
}

void RoleChangeFigure::destroy(Task closed) {
    // Must run before the base class closes the view, as the words are read from the text field.
    if (!isDirty()) saveSlogan();
    UIer::destroy(closed);
}

void RoleChangeFigure::onChangeState(Tab tab) {
    at("panFigure").setVisible(tab == Tab::Figure);
    at("btnConfirm").setVisible(tab == Tab::Figure);
    at("panSlogan").setVisible(tab == Tab::Slogan);
    at("panEmojiContent").hide();
    // The choice stays the same; this only ticks the boxes afresh.
    chooseSlogan(sloganId_);
    redraw();
}

// ---- Figures

void RoleChangeFigure::buildFigureList() {
    addGroup("role_tips_6", rowsOf(RoleResType::NORMAL_FIGURE));
    addGroup("role_tips_7", rowsOf(RoleResType::ITEM_FIGURE));
    // Without attendant figures the heading is left out too; the two groups above are added in any
    // case.
    if (const Rows rows = rowsOf(RoleResType::ATTENDANT_FIGURE); !rows.empty()) addGroup("role_tips_8", rows);
}

void RoleChangeFigure::drawPicture(Node& cell, const RoleResRow& row) {
    cell.at<ImageView>("imgAvatar").loadTexture(PlayerCom::getRoleResIcon(row.id));
}

void RoleChangeFigure::drawPreview() {
    drawPicture(at("panPreview"), RoleResConfig.get(selectedId()));
}

// ---- The slogan

TextField& RoleChangeFigure::wordsField() const {
    return at<TextField>("tfWords");
}

void RoleChangeFigure::buildSloganPage() {
    sloganId_ = Game.bowDB->getMySloganId();
    // A stored choice of own words falls back once the rank no longer allows it. `sloganId_` then
    // differs from the stored id, so closing the view sends the default.
    if (sloganId_ == kOwnWordsSlogan && !mayUseOwnWords()) sloganId_ = kDefaultSlogan;

    for (const BowSsSloganRow& stock : BowSsSloganConfig) {
        auto& box = at("scvSlogans").add(at("sloganModel").deepClone()).at<CheckBox>("boxSlogan");
        box.setTag(stock.id);
        box.setTitleString(stock.slogan);
        onClick(box, [this, id = stock.id] { chooseSlogan(id); });
        sloganBoxes_.push_back(box);
    }
    auto& ownWords = at<CheckBox>("boxDIY");
    ownWords.setTag(kOwnWordsSlogan);
    sloganBoxes_.push_back(ownWords);
    CheckBoxBinding::of(ownWords).onEvent({this, [this](CheckBox&, bool ticked) { onCheckDIY(ticked); }});
    onEvent(wordsField()).setString(Game.bowDB->getMySloganContent());

    Node& emojis = at("panEmojiContent");
    fillEmojiGrid(emojis.at("panEmoji"), {this, &RoleChangeFigure::appendEmoji});
    onClick("btnEmoji", [&emojis] { emojis.setVisible(!emojis.isVisible()); });
    onClick("panEmojiDismiss", [&emojis] { emojis.hide(); });
}

// The id changes at once and the boxes follow. The delayed step reads `sloganId_` when it runs, so
// of two choices in one frame the later wins.
void RoleChangeFigure::chooseSlogan(int id) {
    sloganId_ = id;
    // In the next frame, since a box that was just tapped has yet to turn itself over.
    doSthDelay([this] {
        for (const Weak<CheckBox>& box : sloganBoxes_) box->setSelected(box->getTag() == sloganId_);
    });
}

void RoleChangeFigure::onCheckDIY(bool ticked) {
    if (!ticked) return;
    if (mayUseOwnWords()) return chooseSlogan(kOwnWordsSlogan);
    // `sloganId_` has not changed, so choosing it again takes the tick off the own-words box.
    chooseSlogan(sloganId_);
    Game.tipMsg(stringCfgCom.content("bow_ss_tips_4"));
}

void RoleChangeFigure::appendEmoji(const std::string& code) {
    const std::string words = wordsField().getString();
    // Measures the text before the emoji is added: 15 characters still take one, 16 do not. On
    // refusal the emoji panel stays open.
    if (RichTextUtil::getContentCharNum(words) > kLongestTextBeforeEmoji) return Game.tipMsg("长度过长");
    wordsField().setString(words + code);
    at("panEmojiContent").hide();
}

void RoleChangeFigure::saveSlogan() const {
    const std::string& words = wordsField().getString();
    // Edited words are sent even if a stock slogan is chosen; with neither changed, no request
    // goes out.
    if (sloganId_ == Game.bowDB->getMySloganId() && words == Game.bowDB->getMySloganContent()) return;
    Game.bowCom->reqToSetMySloganData(sloganId_, words);
}

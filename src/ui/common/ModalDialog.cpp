/*
 * Fills a dialog layout from a content record and routes its buttons. Widgets are mostly looked up
 * by name and skipped when absent, so one class serves layouts with different parts. A pressed
 * button goes through choose(), which stores the ticked box, closes the dialog and only then
 * reports the choice.
 */
#include "ui/common/ModalDialog.h"

#include "Game.h"
#include "data/LocalDB.h"
#include "engine/widget/Button.h"
#include "engine/widget/CheckBox.h"
#include "engine/widget/Text.h"
#include "ui/common/text_ext.h"

namespace {

constexpr int kButtonCount = 4;
constexpr int kMainButton = 2;

}  // namespace

ModalDialog::ModalDialog(std::string_view layout, Options options, std::string recordKey)
    : options_(options), recordKey_(std::move(recordKey)) {
    loadLayout(layout, ViewType::modal);
    if (Node* mask = find("panMask")) onClick(*mask, &ModalDialog::onClose);
}

ModalDialog& ModalDialog::init(const Content& content) {
    setTitleText(content.title);
    setContentText(content.content);
    if (!content.confirm.empty()) setConfirmText(content.confirm, content.confirmColor);
    int index = 0;
    for (const Choice& callback : {content.callback1, content.callback2, content.callback3, content.callback4})
        addButtonEvent(++index, callback);
    handleTips(content.bShowSelect, content.checkTxt);
    if (Node* close = find("btnClose"); close && content.onClose) {
        close->show();
        onClick(*close, [this, closing = content.onClose] { closing(*this); });
    }
    // Must follow the button set-up, since hidden buttons get no place.
    if (content.isAlign) spreadButtons();
    destroyCallback_ = content.destroycallBack;
    return *this;
}

Node* ModalDialog::findButton(int index) const {
    return find("btn" + std::to_string(index));
}

std::vector<Node*> ModalDialog::visibleButtons() const {
    std::vector<Node*> buttons;
    for (int index = 1; index <= kButtonCount; ++index) {
        if (Node* button = findButton(index); button && button->isVisible()) buttons.push_back(button);
    }
    return buttons;
}

void ModalDialog::setButtonText(int index, std::string_view text) {
    Node* button = findButton(index);
    if (!button) return;
    // A child label "txt" takes precedence over the button's own title.
    if (Text* label = button->find<Text>("txt")) {
        label->setString(text);
    } else {
        button->as<Button>().setTitleText(text);
    }
}

void ModalDialog::setButtonVisible(int index, bool visible) {
    if (Node* button = findButton(index)) button->setVisible(visible);
}

void ModalDialog::addButtonEvent(int index, Choice callback) {
    Node* button = findButton(index);
    if (!button) return;
    // The handler is bound even to a hidden button. A button with a callback is not shown here, so
    // one that the layout hides stays hidden.
    if (!callback) button->hide();
    onClick(*button, [this, index, callback] { choose(index, callback); });
}

void ModalDialog::setTitleText(std::string_view text) {
    if (Text* title = find<Text>("txtTitle"); title && !text.empty()) title->setString(text);
}

// Unlike the title, an empty text is written too and replaces the layout's.
void ModalDialog::setContentText(std::string_view text) {
    if (Text* content = find<Text>("txtContent")) content->setRichText(text);
}

void ModalDialog::setConfirmText(std::string_view text, std::optional<Color> color) {
    Text* warning = find<Text>("txtConfirm");
    if (!warning) return;
    warning->setString(text);
    if (color) changeColor(*warning, *color);
    warning->changeVisible(true);
}

void ModalDialog::handleTips(bool shown, const std::string& label) {
    Node* panel = find("panNoTips");
    if (!panel) return;
    panel->setVisible(shown);
    // Every dialog starts unticked, whatever the layout holds. A layout with this panel must also
    // have the box.
    panel->at<CheckBox>("cb").setSelected(false);
    if (!label.empty()) panel->at<Text>("txt").setString(label);
}

void ModalDialog::spreadButtons() {
    const std::vector<Node*> buttons = visibleButtons();
    // The gaps at both ends equal those between the buttons: a panel 600 wide puts two buttons at
    // 200 and 400, and a single one at 300.
    const double step = at("panel").getContentWidth() / double(buttons.size() + 1);
    double x = 0;
    for (Node* button : buttons) button->setPositionX(x += step);
}

void ModalDialog::choose(int index, Choice callback) {
    const auto* box = find<CheckBox>("cb");
    const bool ticked = box && box->isSelected();
    // With a record key and a ticked box, button 2 is stored in any case, button 1 only under
    // `bRecordall`.
    if (ticked && !recordKey_.empty() && (index == kMainButton || options_.bRecordall))
        Game.localDB->setStringForKey(recordKey_, "true");
    // Closing comes first, so the destroy callback runs before the choice is reported.
    destroy();
    callback(ticked);
}

void ModalDialog::destroy(Task closed) {
    destroyCallback_.take()();
    UIer::destroy(closed);
}

void ModalDialog::onTouchEnded(const Touch&) {
    // With `bValid` set, a touch still closes a dialog that shows no button, which might otherwise
    // offer no way out.
    if (!options_.bValid || isHideAllButton()) destroy();
}

/*
 * Translates the text field's own events and its return callback into named events, and passes
 * them to a single handler. `createAndInit` adds a default look and a handler that logs.
 */
#include "ui/common/EditBox.h"

#include "ui/common/display.h"

namespace {

constexpr double kScreenMargin = 300;
constexpr double kHeight = 60;
constexpr int kMaxLength = 80;

void logEvent(const EditBoxEvent& event) {
    const std::string address = fmt::format("{}", static_cast<void*>(&event.target));
    if (event.name == "began") printInfo("editBox %s DidBegin !", address);
    if (event.name == "ended") printInfo("editBox %s DidEnd !", address);
    if (event.name == "return") printInfo("editBox %s was returned !", address);
    if (event.name == "changed") printInfo("editBox %s TextChanged, text: %s ", address, event.target.getVisibleText());
}

}  // namespace

EditBox::EditBox() {
    setEventCallBack({this, [this](TextFieldEvent event) {
                          // Indexed by the event's number, so the order must match
                          // `TextFieldEvent`; its third and fourth values are both reported as
                          // "changed".
                          constexpr std::string_view kNames[] = {"began", "ended", "changed", "changed"};
                          handler_({kNames[int(event)], *this});
                      }});
    onReturn({this, [this] { handler_({"return", *this}); }});
}

// Without a given size, a screen 1280 wide gets a box of 980 by 60. The logger takes the only
// handler slot, so a later `onEditHandler` replaces it rather than adding to it.
Ref<EditBox> EditBox::createAndInit(const EditBoxParams& params) {
    const auto box = make<EditBox>();
    box->setBackGroundImage(params.res);
    box->setPadding({0, 16, 0, 16});
    box->setContentSize(params.size.value_or(Size{display::width() - kScreenMargin, kHeight}));
    box->setPosition(display::cx(), display::height() * 3 / 4);
    box->setStyle({.font = params.fontName, .size = 25, .color = {255, 0, 0}});
    box->setPlaceHolderColor({255, 255, 255});
    box->setMaxLength(kMaxLength);
    box->onEditHandler({box.get(), [](const EditBoxEvent& event) { logEvent(event); }});
    return box;
}

EditBox& EditBox::onEditHandler(Handler handler) {
    handler_ = handler;
    return *this;
}

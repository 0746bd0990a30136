/*
 * Puts the given text into the label of a full-screen layout.
 */
#include "ui/common/ErrorView.h"

#include "engine/widget/Text.h"

ErrorView::ErrorView(BaseCom* ctrler, const std::string& text) : UIer(ctrler) {
    loadLayout("ui/common/errorView", ViewType::fullScr);
    at<Text>("txt").setString(text);
}

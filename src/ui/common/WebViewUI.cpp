/*
 * Opens a web page inside a panel as soon as it is constructed, but joins the scene only where web
 * views are supported; elsewhere `addToScene` shows a message and returns the view without adding
 * it.
 */
#include "ui/common/WebViewUI.h"

#include "Game.h"
#include "config/StringTable.h"
#include "util/view_util.h"

WebViewUI::WebViewUI(const std::string& address) {
    loadLayout("ui/common/webView");
    common_util::openUrl(at("panContent"), address);
}

UIer& WebViewUI::addToScene(std::optional<int> zOrder, std::optional<bool> repeat) {
    if (common_util::isSupportWebView()) return UIer::addToScene(zOrder, repeat);
    Game.tipMsg(stringCfgCom.content("zhichi_pingtai"));
    return *this;
}

/*
 * Loads the notice page at zero size, then after half a second raises the view and gives the page
 * the size of its frame. The handle to the page is weak and may be empty, so it is tested before
 * each use.
 */
#include "ui/login/ContentView.h"

#include "data/ChannelInfo.h"
#include "data/LoginCom.h"
#include "engine/platform/WebView.h"
#include "util/view_util.h"

namespace {

constexpr double kLoadingTime = 0.5;

}  // namespace

ContentView::ContentView(LoginCom& ctrler) : UIer(&ctrler) {
    loadLayout("ui/common/content", ViewType::fullScr);
    at("panWelcome").setVisible(true);
    const NoticeBoard& board = notice_url_tab();
    Node& frame = at("panelContent");
    page_ = common_util::openUrl(frame, board.webContent.value_or(board.normal), board.webContent.has_value());
    // A phone draws its web view over everything, whatever the order of the layers.
    if (page_) page_->setContentSize({0, 0});
    frame.doSthDelay({this, &ContentView::comeToFront}, kLoadingTime);
}

void ContentView::comeToFront() {
    setLocalZOrder(UIZorder::UILayer);
    if (page_) page_->setContentSize(at("panelContent").getContentSize());
}

/*
 * Opens the current server's message page in the shared content layout, adding a loading line
 * cloned from the layout's own text, or shows the layout's maintenance panel when no page could be
 * opened.
 */
#include "ui/login/ContentViewMaintain.h"

#include "data/LoginCom.h"
#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "util/view_util.h"

ContentViewMaintain::ContentViewMaintain(LoginCom& ctrler) : UIer(&ctrler) {
    loadLayout("ui/common/content", ViewType::fullScr);
    if (common_util::openUrl(at("panelContent"), ctrler.getCurSvrMsgUrl())) {
        const Ref<Node> line = at("txtContent").deepClone();
        line->as<Text>().setString("加载中...");
        at<ListView>("lvContent").addChild(line);
    } else {
        at("panMaintain").setVisible(true);
    }
}

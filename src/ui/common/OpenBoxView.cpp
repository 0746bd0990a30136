/*
 * Fills a list with one copy of the layout's "reward" cell for each thing in the box, then sets up
 * the claim button, which runs the caller's callback before closing the view.
 */
#include "ui/common/OpenBoxView.h"

#include "engine/widget/ListView.h"
#include "engine/widget/Text.h"
#include "ui/common/decorator.h"
#include "util/sound_util.h"

OpenBoxView::OpenBoxView(BaseCom* ctrler, const OpenBoxParams& params) : UIer(ctrler) {
    loadLayout("ui/common/openBoxView", ViewType::partScr);
    common_util::playSoundByConfig("all>open_box");
    auto& list = at<ListView>("lv");
    for (const AttrTriple& thing : params.lst) {
        const auto cell = at("reward").deepClone<Widget>();
        decorator::addToolAttr(*cell, thing);
        list.appendItemAndResize(cell);
    }
    at<Text>("txtTipContent").setString(params.txtTips);

    auto& claim = at<Widget>("btnGet");
    claim.changeEnabled(params.bEnabled);
    claim.setVisible(params.bBtnVisible);
    // The callback is captured by itself because `params` is a reference that may be gone by the
    // time of the click.
    onClick(claim, [this, callback = params.callback] {
        callback();
        destroy();
    });
}

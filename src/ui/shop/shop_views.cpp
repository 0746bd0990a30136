/*
 * Writes a held amount and a remaining time into nodes that the caller passes in, keeping no state
 * between calls.
 */
#include "ui/shop/shop_views.h"

#include "Game.h"
#include "config/StringTable.h"
#include "engine/widget/Text.h"
#include "lib/TimeEx.h"
#include "ui/common/decorator.h"
#include "util/common_util.h"

namespace shop_views {

void fillResource(Node& item, AttrTriple thing) {
    thing.num = Game.getNum(thing);
    decorator::addToolAttr(item, thing, {.mode = CellTap::none});
    item.at<Text>("labNum").setString(common_util::unitConvert(Value(thing.num)));
}

void showCountdown(Text& label, int64_t endTime) {
    label.setString(
        stringCfgCom.contentfmt("shop_cd_time", TimeEx::Get24FormatStr(double(endTime) - TimeUtil.getCurTimeStamp())));
    // With an end time of 0 the text is still written, but the label stays hidden.
    label.setVisible(endTime > 0);
}

}  // namespace shop_views

/*
 * Lists the grade options from a system parameter as rows to tick and sends the ticked ones for
 * one shop kind. refresh() fills the fixed rows of the layout from the options and the stored
 * choice, and confirm() reads the ticks back from those same rows. Both number the rows from 1,
 * and that number is what is stored and sent, so the two loops must stay in step.
 */
#include "ui/shop/CCShopSelectUI.h"

#include "Game.h"
#include "config/ShopConfig.h"
#include "config/StringTable.h"
#include "config/SystemParamConfig.h"
#include "engine/widget/CheckBox.h"
#include "engine/widget/Text.h"
#include "protocol/shop.h"
#include "ui/common/text_ext.h"
#include "ui/role/PlayerDB.h"
#include "ui/shop/ShopCom.h"
#include "ui/shop/ShopDB.h"

CCShopSelectUI::CCShopSelectUI(BaseCom* ctrler, int kind) : UIer(ctrler), kind_(kind) {
    loadLayout("ui/shop/CCShopSelectUI");
    // The layout brings its own shade, so the kind is stored without the framework's dark layer.
    storeViewType(ViewType::modal);
    addTouchListener(true);
    onClick("panShade", [this] { destroy(); });
    onClick("btnCancel", [this] { destroy(); });
    onClick("btnOK", &CCShopSelectUI::confirm);
    refreshOn({cmd::ShopData});
    refresh();
}

void CCShopSelectUI::refresh() {
    const auto options = systemParam<std::vector<std::vector<int>>>(kSteryGradeOptionsParam);
    const std::set<int>& chosen = Game.shopDB->getRandomShopSelectList(kind_);
    for (int i = 1;; ++i) {
        // The layout decides how many rows there are: the loop ends at the first missing pan. Row
        // i shows options[i - 1], so pan1 takes the first option.
        Node* row = at("panMain").find(formatText("pan%d", i));
        if (!row) break;
        // Rows without a complete pair are hidden, and confirm() skips hidden rows.
        if (size_t(i) > options.size() || options[size_t(i) - 1].size() < 2) {
            row->setVisible(false);
            continue;
        }
        const int grade = options[size_t(i) - 1][0], rank = options[size_t(i) - 1][1];
        row->setVisible(true);
        auto& box = row->at<CheckBox>("cbSelected");
        // With an option pair of {3, 5}, a player whose getCurDHId() is 4 sees the row for grade 3
        // disabled and unticked, even if it was chosen before.
        const bool reached = Game.playerDB->getCurDHId() >= rank;
        box.changeEnabled(reached);
        box.setSelected(reached && chosen.contains(i));
        row->at<Text>("txtDesc").setString(stringCfgCom.contentfmt(
            "shop_random_sel_tips1", stringCfgCom.content(formatText("attendant_gradation%d", grade))));
        auto& condition = row->at<Text>("txtCond");
        condition.setString(stringCfgCom.contentfmt("shop_random_sel_tips2", Game.playerDB->getDHName(rank)));
        condition.setColor(Game.playerDB->getDHNameColor(rank));
    }
}

void CCShopSelectUI::confirm() {
    std::vector<int> ticked;
    for (int i = 1;; ++i) {
        Node* row = at("panMain").find(formatText("pan%d", i));
        if (!row) break;
        if (row->isVisible() && row->at<CheckBox>("cbSelected").isSelected()) ticked.push_back(i);
    }
    // Bound to Game and not to the view, so the success message still appears if the view has
    // closed by then; the weak reference guards the rest. reqRandomShopSelect calls back only on
    // code 0, after it has stored the new choice, so refresh() reads the accepted list.
    Game.shopCom->reqRandomShopSelect(ticked, kind_, {&Game, [view = Weak<CCShopSelectUI>(this)] {
                                                          Game.tipMsg(stringCfgCom.content("common_oper_success"));
                                                          if (CCShopSelectUI* open = view.get();
                                                              open && !open->isDirty()) {
                                                              open->refresh();
                                                              open->destroy();
                                                          }
                                                      }});
}

/*
 * Fills one list with either of two kinds of rows, chosen by two tabs. changePage empties the list
 * and builds it again, from ratePower for the ratings or from the resource table for the ways to
 * obtain things. Both row builders go through addRow, which clones a hidden model, puts it in the
 * list and sets title and icon before the caller fills the rest. Button callbacks keep small
 * copies of what they need, because they run long after the loop that made the row.
 */
#include "ui/powermanual/CCPowerManual.h"

#include "Game.h"
#include "data/GameSystemCom.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/ListView.h"
#include "engine/widget/LoadingBar.h"
#include "engine/widget/Text.h"
#include "ui/powermanual/power_rating.h"
#include "ui/tool/ToolCom.h"

namespace {

constexpr Color kResourceNameColor{123, 80, 64};

void showProgress(LoadingBar& bar, const PowerRating& rating) {
    // A closed category shows a full grey bar without numbers, whatever its value. An open one at
    // 50 of 200 shows 25 percent, with the cursor at a quarter of the bar's width.
    bar.setPercent(rating.open ? 100 * rating.ratio() : 100);
    bar.setGray(!rating.open);
    Text& numbers = bar.at<Text>("txt");
    numbers.setString(formatText("%s/%s", rating.value, rating.target));
    numbers.setVisible(rating.open);
    Node& cursor = bar.at("imgCursor");
    // The cursor shows strictly between the ends, so it is absent at 0 and once the target is
    // reached or passed.
    cursor.setVisible(rating.open && rating.value > 0 && rating.value < rating.target);
    cursor.setPositionX(bar.getContentWidth() * rating.ratio());
}

void showWhereToObtain(const PowerManualResRow& resource) {
    // With two numbers or more, the first is the kind and the second the id to look up. Otherwise
    // the topic is put together from the row's own texts.
    if (resource.type.size() >= 2) {
        Game.toolCom->openGainWayUI({E_ROLE_ATTR_TYPE(resource.type[0]), resource.type[1]});
        return;
    }
    Game.toolCom->openGainWayUI(GainWayTopic{.name = resource.title,
                                             .icon = resource.icon,
                                             .desc = resource.desc,
                                             .name_color = kResourceNameColor,
                                             .source = resource.source,
                                             .related_tool = resource.related_tool,
                                             .related_shop_id = resource.related_shop_id});
}

}  // namespace

CCPowerManual::CCPowerManual(E_POWER_MANUAL_PAGE page) {
    loadLayout("ui/powerManual/CCPowerManual");
    for (const char* tab : {"btnSource", "btnGet"}) {
        // The tag of a tab button is the number of its page, both here and where changePage picks
        // the tab to disable.
        onClick(tab, [this](Widget& button) { changePage(E_POWER_MANUAL_PAGE(button.getTag())); });
    }
    changePage(page);
}

void CCPowerManual::changePage(E_POWER_MANUAL_PAGE page) {
    // The tab of the open page is disabled, so it can't be clicked again, and the other is
    // enabled.
    for (const Ref<Node>& tab : at("panTabs").getChildren())
        tab->as<Widget>().changeEnabled(tab->getTag() != toInt(page));
    ListView& list = at<ListView>("lv");
    list.removeAllItems();
    if (page == E_POWER_MANUAL_PAGE::GET_PAGE) {
        for (const PowerManualResRow& resource : PowerManualResConfig) addResourceRow(resource);
    } else {
        for (const PowerRating& rating : ratePower()) addRatingRow(rating);
    }
    list.jumpToItem(0);
}

// The reference that comes back stays good because the list holds the row; it must not be used
// after removeAllItems.
Node& CCPowerManual::addRow(std::string_view model, const std::string& title, const std::string& icon) {
    const Ref<Widget> row = at(model).deepClone<Widget>();
    row->setName("row");
    ListView& list = at<ListView>("lv");
    list.pushBackCustomItem(row);
    // The bar's cursor is placed by the width that the row has in the list.
    list.doLayout();
    row->at<Text>("labName").setString(title);
    row->at<ImageView>("imgIcon").loadTexture(icon);
    return *row;
}

void CCPowerManual::addRatingRow(const PowerRating& rating) {
    const PowerManualRow& category = *rating.row;
    Node& row = addRow("itemSource", category.title, category.icon);
    // Grades count from 1 and the texts from 0, so LOW takes the first text. A category with too
    // few texts shows an empty one.
    const auto verdict = size_t(toInt(rating.grade()) - 1);
    row.at<ImageView>("imgGrade").loadTexture(POWER_MANUAL_GRADE_ICON(rating.grade()));
    row.at<Text>("labGrade").setString(verdict < category.desc.size() ? category.desc[verdict] : "");
    row.at<Text>("labNotOpen").setString(Game.gameSystemCom->getSystemOpenConditionStr(category.systemId()));
    row.at("imgGrade").setVisible(rating.open);
    row.at("labCaption").setVisible(rating.open);
    row.at("labNotOpen").setVisible(!rating.open);
    showProgress(row.at<LoadingBar>("bar"), rating);
    row.at<Widget>("btnGo").changeEnabled(rating.open);
    // Copies the jump target, since the rating belongs to a temporary vector that is gone once
    // changePage has filled the list.
    onClick(row.at("btnGo"), [jump = category.funcid] { Game.gameSystemCom->Goto(jump); });
}

void CCPowerManual::addResourceRow(const PowerManualResRow& resource) {
    Node& row = addRow("itemGet", resource.title, resource.icon);
    row.at<Text>("labDesc").setString(resource.desc);
    // Keeps the id alone and looks the row up again at the click.
    onClick(row.at("btnGo"), [id = resource.id] { showWhereToObtain(PowerManualResConfig.at(id)); });
}

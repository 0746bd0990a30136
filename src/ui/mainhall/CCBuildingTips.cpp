/*
 * Fills the pop-up for one home building, choosing its content by building type. The constructor
 * loads the layout and header, then builds a row for each stored resource, a single row for a
 * producing building, or no list at all. Each branch sets the height of mainPanel itself, from the
 * header plus whatever it shows below. While the pop-up is open, a server push refills the store
 * rows and a global event moves the progress bar of a producing building.
 */
#include "ui/mainhall/CCBuildingTips.h"

#include "Game.h"
#include "config/StringTable.h"
#include "data/AttrCom.h"
#include "engine/core/Saturating.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/ListView.h"
#include "engine/widget/LoadingBar.h"
#include "engine/widget/Text.h"
#include "protocol/home.h"
#include "types/GlobalEvent.h"
#include "types/Palette.h"
#include "ui/common/decorator.h"
#include "ui/common/text_ext.h"
#include "ui/mainhall/CCBuildingCom.h"
#include "ui/slg/SlgBaseCom.h"
#include "util/common_util.h"

namespace {

using enum E_BUILDING_LIMIT_TYPE;

// Resource ids 1 to 4 are listed with capacity 0 for as long as res_max is empty.
constexpr int kResourceKinds = 4;
/// Below the header, the panel of a building without a list keeps this much.
constexpr double kShortFoot = 80;
constexpr double kListFoot = 40;

CCBuildingCom& home() {
    return *Game.ccBuildingCom;
}

// The amount goes through clampedTo because a plain cast of a double outside the int64_t range is
// undefined behaviour.
std::string converted(double amount) {
    return common_util::unitConvert(Value(clampedTo<int64_t>(amount)));
}

// A whole of 0, such as a capacity that is not known yet, gives 0 instead of a division by zero. A
// stock of 250 in a capacity of 1000 gives 25.
double percentOf(double part, double whole) {
    return whole > 0 ? 100 * part / whole : 0;
}

}  // namespace

CCBuildingTips::CCBuildingTips(BaseCom* ctrler, int buildingId)
    : UIer(ctrler), buildingId_(buildingId), type_(CCBuildingCom::getBuildingType(buildingId)) {
    loadLayout("ui/mainhall/CCBuildingTips", ViewType::partScr);
    onClick("mask", [this] { destroy(); });
    at<Widget>("listView").setTouchEnabled(false);
    initHeader();
    if (type_ == toInt(E_BUILDING_TYPE::CANGKU)) {
        initStore();
        // The same two fillers serve the first showing and each later push, so both have to be
        // repeatable: the rows are cleared first and the ruin notice is switched on or off anew.
        onNotify(cmd::HomeProsperity, [this] {
            fillStoreRows();
            showRuin();
        });
    } else if (CCBuildingCom::isCanOutputByBuildingType(type_)) {
        initOutput();
    } else {
        at("listView").setVisible(false);
        at("bar").setVisible(false);
        Node& panel = at("mainPanel");
        // With list and bar hidden, only the header and the short foot count towards the height.
        panel.setContentSize({panel.getContentWidth(), at("header").getContentHeight() + kShortFoot});
        if (type_ == toInt(E_BUILDING_TYPE::DONGFU)) {
            Node& info = at("infoPanel");
            info.setVisible(true);
            info.at<Text>("labTitle").setString(stringCfgCom.content("slg_building_soldier"));
            info.at<Text>("labValue").setString(formatText("%s/%s", home().getSoldierNum(), home().getSoldierMaxNum()));
        }
    }
    Node& panel = at("mainPanel");
    panel.setPositionY(getContentHeight() / 2);
}

void CCBuildingTips::initHeader() {
    const BuildingData data = home().getBuildingData(buildingId_);
    Node& header = at("header");
    header.at<ImageView>("imgIcon").loadTexture(data.icon2);
    header.at<Text>("labName").setString(data.name);
    header.at<Text>("labLv").setString(formatText("%s%s", data.lv, stringCfgCom.content("common_lv")));
    changeString(header.at<Text>("labDesc"), data.desc);
    // Hidden by default; the DONGFU branch and showRuin, which run later, decide whether it comes
    // back.
    at("infoPanel").setVisible(false);
}

// ---- The store

void CCBuildingTips::initStore() {
    fillStoreRows();
    showRuin();
}

void CCBuildingTips::fillStoreRows() {
    auto& list = at<ListView>("listView");
    list.removeAllItems();
    // This is a copy, so the zero entries added below do not reach the shared world parameters.
    // Being a std::map, it also lists the resources in ascending id order.
    std::map<int, int64_t> capacities = Game.slgCom->getParams().res_max;
    if (capacities.empty()) {
        for (int resource = 1; resource <= kResourceKinds; ++resource) capacities[resource] = 0;
    }
    // item2 serves only as a template: each resource gets its own deep clone, and the template's
    // height is used for sizing further down.
    const Node& model = at("item2");
    const bool ruined = home().isBuildingRuins();
    for (const auto& [resourceId, capacityValue] : capacities) {
        const SlgIdValue capacity{resourceId, capacityValue};
        const Ref<Widget> row = model.deepClone<Widget>();
        list.pushBackCustomItem(row);
        const int64_t stock = home().getResourceNum(capacity.id);
        const AttrTriple resource{E_ROLE_ATTR_TYPE::RESOURCE, capacity.id, stock};
        decorator::addToolAttr(row->at("cell"), resource, {.mode = CellTap::none});
        row->at<Text>("labName").setString(Game.attrCom->getName(resource));
        auto& bar = row->at<LoadingBar>("progressBar");
        bar.setPercent(percentOf(double(stock), double(capacity.value)));
        bar.at<Text>("txt").setString(formatText("%s/%s", converted(double(stock)), converted(double(capacity.value))));
        row->at<Text>("labSpeed")
            .setString(stringCfgCom.contentfmt("slg_res_speed", converted(home().getResOutPutSpeed(capacity.id))));
        row->at("imgDown").setVisible(ruined);
        row->at<Text>("labProtect")
            .setString(converted(double(home().getBuildingLimitNumByIdAndType(buildingId_, PROTECT_NUM, capacity.id))));
    }
    // The list is made exactly as tall as its rows, so four resources take four template heights.
    // The panel then adds the header and the list foot to that.
    const double listHeight = model.getContentHeight() * double(capacities.size());
    list.setContentSize({list.getContentWidth(), listHeight});
    Node& panel = at("mainPanel");
    panel.setContentSize({panel.getContentWidth(), at("header").getContentHeight() + listHeight + kListFoot});
}

void CCBuildingTips::showRuin() {
    Node& info = at("infoPanel");
    // Set on each call, so a push that arrives after the ruin has ended hides the notice again.
    info.setVisible(home().isBuildingRuins());
    auto& title = info.at<Text>("labTitle");
    title.setString(stringCfgCom.content("slg_building_reduce"));
    title.setTextColor(palette::RED);
    info.at<Text>("labValue").setString("");
}

// ---- A producing building

void CCBuildingTips::initOutput() {
    auto& list = at<ListView>("listView");
    list.removeAllItems();
    const Ref<Widget> row = at("item1").deepClone<Widget>();
    list.pushBackCustomItem(row);
    // A member is kept so that the event listener below can tell whether the row still exists.
    outputRow_ = row;
    const AttrList outputs = home().getBuildingLimitByIdAndLimitType(buildingId_, OUTPUT);
    // Just the first output and the first cap are shown. The empty checks are needed because
    // front() on an empty list is undefined.
    const AttrTriple output = outputs.empty() ? AttrTriple{} : outputs.front();
    const AttrList caps = home().getBuildingLimitByIdAndLimitType(buildingId_, MAX_NUM);
    const int64_t cap = caps.empty() ? 0 : caps.front().num;
    const int resource = output.subtype;
    const double base = double(output.num);
    const AttrTriple shown{E_ROLE_ATTR_TYPE::RESOURCE, resource, 0};
    row->at<Text>("labName").setString(Game.attrCom->getName(shown));
    decorator::initTinyIconAndTips(row->at("imgIcon"), shown);
    // The row is captured as a raw pointer and the cap by value, so a caller that runs later must
    // first check outputRow_.
    const auto showProgress = [row = row.get(), cap](int64_t stored) {
        auto& bar = row->at<LoadingBar>("progressBar");
        bar.setPercent(percentOf(double(stored), double(cap)));
        bar.at<Text>("txt").setString(formatText("%s/%s", stored, cap));
    };
    showProgress(home().getBuildingOutput(buildingId_).first);
    // The tech value counts in ten-thousandths of the base speed: 1500 on a base of 200 gives a
    // bonus of 30.
    const double bonus = base * double(home().getTechDevAttrVal(E_TECHDEV_ATTR_TYPE::RESOURCE_SPEED, resource)) / 10000;
    row->at<Text>("labBase").setString(stringCfgCom.contentfmt("slg_res_speed", converted(base)));
    row->at<Text>("labTech").setString(stringCfgCom.contentfmt("slg_res_speed", converted(bonus)));
    // The current speed is the base times a factor from the home data, not the sum of the two
    // labels above. A factor of 1.5 on a base of 200 shows 300.
    row->at<Text>("labNow").setString(
        stringCfgCom.contentfmt("slg_res_speed", converted(home().getBuildingOutputSpeed(resource) * base)));
    // The event is global and also arrives for other buildings, hence the id check. The cap is not
    // read again here; it stays as it was when the row was built.
    listenCustomEvent(GlobalEvent::ON_BUILDING_OUTPUT_CHANGE, [this, showProgress](const Event& event) {
        const auto* change = event.data.find<BuildingOutputChange>();
        if (!change || change->id != buildingId_ || !outputRow_.get()) return;
        showProgress(change->val);
    });
    list.setContentSize({list.getContentWidth(), row->getContentHeight()});
    Node& panel = at("mainPanel");
    panel.setContentSize(
        {panel.getContentWidth(), at("header").getContentHeight() + row->getContentHeight() + kListFoot});
}

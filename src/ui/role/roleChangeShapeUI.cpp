/*
 * Fills the appearance view with the cells of one tab at a time. onChangeState sets tab_, takes
 * the worn ids into outfit_, builds the cells and then selects the worn one. The overrides read
 * tab_ to decide what a cell or the preview shows, so it has to be set before cells are built or
 * anything is selected.
 */
#include "ui/role/roleChangeShapeUI.h"

#include "Game.h"
#include "config/StringTable.h"
#include "engine/widget/Text.h"
#include "ui/common/ComponentRender.h"
#include "ui/common/radioUtil/RadioDecorator.h"
#include "ui/role/PlayerDB.h"

namespace {

using Shape = E_ROLE_SHAPE_TYPE;

constexpr double kTitleScale = 0.75;

struct TabTexts {
    const char* hint;
    const char* notOwned;
};

TabTexts textsOf(Shape tab) {
    if (tab == Shape::AVATAR) return {"role_tips_12", "role_tips_20"};
    if (tab == Shape::PENDANT) return {"role_tips_13", "role_tips_21"};
    return {"role_tips_14", "role_tips_22"};
}

}  // namespace

roleChangeShapeUI::roleChangeShapeUI() : AppearanceView("ui/role/roleChangeShape") {
    // tab_ is read at the tap, so the notice fits the tab that is open then.
    onClick("btnConfirm", [this] { wearSelected(textsOf(tab_).notOwned); });
    // A tab's tag is its kind of appearance.
    RadioDecorator::decorate(at("panTabs"), {{this, [this](CheckBox& tab) { onChangeState(Shape(tab.getTag())); }}})
        .setRadioSelected(toInt(Shape::AVATAR));
}

void roleChangeShapeUI::onChangeState(Shape kind) {
    using enum RoleResType;
    tab_ = kind;
    // Read afresh on every switch: a pendant that was picked but not worn gives way to the worn
    // one in the preview once another tab is opened.
    outfit_ = {{Shape::AVATAR, Game.playerDB->getCurAvatarId()},
               {Shape::PENDANT, Game.playerDB->getCurPendantId()},
               {Shape::TITLE, Game.playerDB->getCurTitleId()}};
    at<Text>("labHint").setString(stringCfgCom.content(textsOf(kind).hint));
    at("scvGroups").setVisible(kind != Shape::TITLE);
    at("panTitles").setVisible(kind == Shape::TITLE);

    clearGroups();
    if (kind == Shape::AVATAR) {
        addGroup("role_tips_15", nearestFirst(rowsOf(NORMAL_AVATAR)));
        addGroup("role_tips_16", nearestFirst(rowsOf(SPECIAL_AVATAR)));
        // The attendant group appears only when it has rows; the other groups are added even if
        // empty.
        if (const Rows rows = rowsOf(ATTENDANT_AVATAR); !rows.empty()) addGroup("role_tips_17", nearestFirst(rows));
    } else if (kind == Shape::PENDANT) {
        addGroup("role_tips_18", nearestFirst(rowsOf(NORMAL_PENDANT)));
        addGroup("role_tips_19", nearestFirst(rowsOf(SPECIAL_PENDANT)));
    } else {
        buildTitleGrid();
    }
    // Comes after the cells, so that the worn one is there to be selected.
    select(outfit_[kind]);
}

AppearanceView::Rows roleChangeShapeUI::nearestFirst(Rows rows) {
    // false sorts before true, hence the negations. Owned id 7 gives (false, .., 7), activatable
    // id 3 gives (true, false, 3) and id 1, neither of these, gives (true, true, 1), so they stand
    // as 7, 3, 1.
    std::ranges::sort(rows, {},
                      [](const RoleResRow* row) { return std::tuple(!isOwned(*row), !isActivatable(*row), row->id); });
    return rows;
}

void roleChangeShapeUI::buildTitleGrid() {
    Rows titles;
    for (const RoleResRow& row : RoleResConfig) {
        if (row.sub_type == Shape::TITLE) titles.push_back(&row);
    }
    Node& grid = at("scvTitles");
    // The grid is filled anew each time the title tab is opened; the old cells would otherwise
    // pile up.
    grid.removeAllChildren();
    for (const RoleResRow* title : nearestFirst(titles)) {
        Node& cell = grid.add(at("titleModel").deepClone());
        ComponentRender::renderPanRoleHead(cell, {.title = title->id, .title_scale = kTitleScale});
        cell.at("labNone").setVisible(title->id == kNoTitle);
        adoptCell(cell, *title);
    }
}

void roleChangeShapeUI::redraw() {
    AppearanceView::redraw();
    updateTabMarks();
}

void roleChangeShapeUI::updateTabMarks() {
    // Cleared before the next line reads it, so opening the title tab puts out its own mark.
    if (tab_ == Shape::TITLE) Game.playerDB->setTitleMark(false);
    at("tabTitle/imgRed").setVisible(Game.playerDB->getTitleMark());
    const int avatars = Game.playerDB->getAvatarRedNum();
    at("tabAvatar/imgRed").setVisible(avatars > 0);
    at<Text>("tabAvatar/labRed").setString(avatars);
}

// Whatever is not on the avatar tab is drawn as a pendant; titles get their picture in
// buildTitleGrid.
void roleChangeShapeUI::drawPicture(Node& cell, const RoleResRow& row) {
    ComponentRender::renderPanRoleHead(
        cell, tab_ == Shape::AVATAR ? RoleHeadParams{.avatar_id = row.id} : RoleHeadParams{.pendant_id = row.id});
}

void roleChangeShapeUI::drawPreview() {
    // Replaces the id of this tab only; the other two stay as worn.
    outfit_[tab_] = selectedId();
    ComponentRender::renderPanRoleHead(at("panPreview"), {.avatar_id = outfit_[Shape::AVATAR],
                                                          .pendant_id = outfit_[Shape::PENDANT],
                                                          .title = outfit_[Shape::TITLE],
                                                          .title_scale = kTitleScale});
    // An id without a row leaves both descriptions empty.
    const RoleResRow* title = RoleResConfig.find(outfit_[Shape::TITLE]);
    at<Text>("labAttrDesc").setString(title ? title->attr_desc : "");
    at<Text>("labSourceDesc").setString(title ? title->source_desc : "");
}

/*
 * Shows one talisman with a strip of all owned ones and a page for the chosen tab. The view holds
 * the selected id and a copy of its record, and asks the model again on each talisman or item
 * notice. Selecting in the strip hands the new id to the open page, while changing the tab
 * destroys the page and creates another. Strip order is kept across refreshes, so items don't jump
 * about under the player's finger.
 */
#include "ui/talisman/TalismanDetailUI.h"

#include "Game.h"
#include "config/DisplayTables.h"
#include "data/GameCom.h"
#include "data/GameSystemCom.h"
#include "engine/widget/ImageView.h"
#include "engine/widget/Text.h"
#include "protocol/item.h"
#include "types/SystemFuncType.h"
#include "ui/common/Actor.h"
#include "ui/common/widget_ext.h"
#include "ui/deploy/DeployDB.h"
#include "ui/talisman/TalismanDB.h"
#include "ui/talisman/TalismanPage.h"
#include "ui/talisman/talisman_views.h"

namespace {

constexpr TalismanTab kTabs[] = {TalismanTab::Info, TalismanTab::Star, TalismanTab::Soul};
constexpr int kStripLead = 3;

std::string tabName(TalismanTab tab) {
    return "tab" + std::to_string(toInt(tab));
}

}  // namespace

TalismanDetailUI::TalismanDetailUI(BaseCom* ctrler, int64_t talismanId, int tab)
    : UIer(ctrler), id_(talismanId), tab_(tab >= 1 && tab <= 3 ? TalismanTab(tab) : TalismanTab::Info) {
    loadLayout("ui/talisman/talismanDetailUI", ViewType::fullScr);
    // An id that isn't owned leaves record_ empty, and updateTab then creates no page.
    if (const TalismanData* talisman = Game.talismanDB->getTailsmanDataById(id_)) record_ = *talisman;
    for (const TalismanTab each : kTabs) onClick(tabName(each), [this, each] { chooseTab(each); });
    onClick("btnLst", [] { Game.talismanCom->openTalismanBagUI(); });
    onClick("btnAll", [] { Game.talismanCom->openTalismanUI(); });
    onNotify({cmd::TalismanNew, cmd::TalismanUpdate, cmd::ItemUpdate}, &TalismanDetailUI::onTalismansChanged);
    onNotify({cmd::ItemUpdate}, &TalismanDetailUI::showCombineDot);
    onNotify({cmd::TalismanSoulActive}, &TalismanDetailUI::showTabDots);

    strip_.attach(at("lv"), {at("panItem")}, {this, &TalismanDetailUI::fillStripItem});
    fillStrip(false);
    const int position = int(std::ranges::find(stripList_, id_, &TalismanData::id) - stripList_.begin()) + 1;
    // Scrolls only when the talisman lies far enough in. Of 10 talismans, the ninth gives min(7,
    // 9) = 7 and a jump, the second gives 2 and none; with 5 or fewer the strip stays at its
    // start.
    if (const int middle = std::min(int(stripList_.size()) - kStripLead, position); middle >= kStripLead)
        strip_.jumpToItem(middle, 0.5);
    showTabDots();
    showCombineDot();
    for (const TalismanTab each : kTabs) showAsTab(at<Widget>(tabName(each)), each == tab_);
    // A page is registered as it enters, and must come after its hub.
    doSthDelay([this] { updateTab(); }, 0.01);
}

void TalismanDetailUI::destroy(Task closed) {
    // The pages go before the hub they are registered under.
    destroyPages();
    UIer::destroy(closed);
}

void TalismanDetailUI::switchToUpStarView() {
    tab_ = TalismanTab::Star;
    updateTab();
}

// ---- Changes

void TalismanDetailUI::onTalismansChanged() {
    const TalismanData* talisman = Game.talismanDB->getTailsmanDataById(id_);
    // The talisman shown may have been used up or decomposed; without it the view has nothing to
    // show and closes.
    if (!talisman) return destroy();
    // Compares with the old copy, so it must run before record_ is overwritten below. Talismans in
    // the attendant line-up get no animation from here.
    if (record_ && talisman->power > record_->power && !inAttendantLineUp(id_)) {
        doSthDelay(
            [before = record_->power, after = talisman->power] {
                Game.tinyCom->playCustomPowerUp(E_CUSTOM_POWER_UP_TYPE::TALISMAN, before, after);
            },
            kPowerUpDelay);
    }
    record_ = *talisman;
    const size_t before = stripList_.size();
    fillStrip(true);
    // Scrolls only if talismans came or went; a mere change of level or star leaves the player's
    // scroll position alone.
    if (stripList_.size() != before) {
        const int position = int(std::ranges::find(stripList_, id_, &TalismanData::id) - stripList_.begin()) + 1;
        strip_.jumpToItem(position, 0.5);
    }
    showTabDots();
}

bool TalismanDetailUI::inAttendantLineUp(int64_t id) {
    return std::ranges::count(Game.deployDB->getDeployListByType(E_DEPLOY_TYPE::ATTENDANT).talisman_list, id) > 0;
}

// ---- The strip

void TalismanDetailUI::fillStrip(bool keepOrder) {
    const TalismanList& owned = Game.talismanDB->getTailsmanList();
    TalismanList shown;
    // Keeps the old order with fresh records, drops those gone and appends new ones: a strip of A,
    // B, C that loses B and gains D becomes A, C, D.
    if (keepOrder) {
        for (const TalismanData& old : stripList_) {
            if (const TalismanData* fresh = Game.talismanDB->getTailsmanDataById(old.id)) shown.push_back(*fresh);
        }
        for (const TalismanData& talisman : owned) {
            if (std::ranges::find(shown, talisman.id, &TalismanData::id) == shown.end()) shown.push_back(talisman);
        }
    } else {
        shown = owned;
        // Sorts the copy, so the model's own list keeps its order.
        TalismanDB::sortTalismanList(shown);
    }
    stripList_ = shown;
    strip_.setDataList(stripList_);
}

void TalismanDetailUI::fillStripItem(Node& item, const TalismanData& talisman) {
    item.at<Text>("txtStar").setString(std::to_string(talisman.star));
    item.at<ImageView>("imgStar").loadTexture(TalismanCom::getStarTexturePath(talisman.star));
    item.at("imgSelected").setVisible(talisman.id == id_);
    item.at<ImageView>("bgItem1").loadTexture(E_COLOR_ICON(talisman.quality));
    item.at<ImageView>("bgItem2").loadTexture(formatText("gameres/common/fb_bg%d.png", toInt(talisman.quality)));
    item.at("imgRed").setVisible(Game.talismanDB->checkTalismanRed(talisman));
    showPositionBadge(item, talisman.pos);
    Node& effect = item.at("panEffect");
    // The tag remembers which template's figure the item holds, so the animation is rebuilt only
    // when the template differs and not on each refresh.
    if (effect.getTag() != talisman.tid) {
        effect.removeAllChildren();
        Actor& figure = TalismanCom::createSpine(effect, "animation", talisman.spine_ani);
        figure.setScale(0.55);
        effect.setTag(talisman.tid);
    }
    // Captures the id rather than the record, because the strip's data is replaced on refresh.
    onClick(item, [this, id = talisman.id] { select(id); });
}

void TalismanDetailUI::select(int64_t id) {
    if (id == id_) return;
    const TalismanData* talisman = Game.talismanDB->getTailsmanDataById(id);
    if (!talisman) return;
    // Set before fillStrip, as fillStripItem compares with id_ to show the selection frame.
    id_ = id;
    record_ = *talisman;
    fillStrip(true);
    // The open page switches to the new talisman in place, so the tab stays as it was.
    for (const Ref<TalismanPage>& page : pages_) page->changeTalisman(id);
    showTabDots();
}

// ---- Pages

void TalismanDetailUI::chooseTab(TalismanTab tab) {
    if (tab == tab_) return;
    // A closed soul system stops the change before tab_ is touched, so the present page stays.
    if (tab == TalismanTab::Soul &&
        !Game.gameSystemCom->checkSystemOpenBySysId(toInt(E_SYSTEM_TYPE::TALISMAN_SOUL), true))
        return;
    tab_ = tab;
    updateTab();
}

void TalismanDetailUI::updateTab() {
    // Removes the old page first, so at most one is open; if none can be created the panel stays
    // empty.
    destroyPages();
    for (const TalismanTab each : kTabs) showAsTab(at<Widget>(tabName(each)), each == tab_);
    if (!record_) return;
    if (Ref<TalismanPage> page = Game.talismanCom->createTalismanPage(tab_, *record_)) {
        at("panSubSystem").add(page);
        pages_.push_back(page);
    }
}

void TalismanDetailUI::destroyPages() {
    // The list is emptied before the pages are destroyed, so a nested call finds nothing left to
    // destroy, while the exchanged copy keeps the pages alive through the loop.
    for (const Ref<TalismanPage>& page : std::exchange(pages_, {})) page->destroy();
}

// ---- Red dots

void TalismanDetailUI::showTabDots() {
    const TalismanData* talisman = Game.talismanDB->getTailsmanDataById(id_);
    // A talisman no longer owned turns all three dots off. The record is read from the model, not
    // from record_, so the dots follow its latest state.
    at(tabName(TalismanTab::Info)).at("imgRed").setVisible(talisman && TalismanDB::checkUpgradeRed(*talisman));
    at(tabName(TalismanTab::Star)).at("imgRed").setVisible(talisman && Game.talismanDB->checkUpgradeStarRed(*talisman));
    at(tabName(TalismanTab::Soul)).at("imgRed").setVisible(talisman && TalismanDB::checkSoulRed(*talisman, 0));
}

void TalismanDetailUI::showCombineDot() {
    // This dot depends on the chips held and not on the selected talisman, so it is refreshed on
    // item notices and not on selection.
    at("btnAll").at("imgRed").setVisible(Game.talismanDB->checkHasTalismanCanCombine());
}

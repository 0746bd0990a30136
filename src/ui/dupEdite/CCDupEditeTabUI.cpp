/*
 * Hosts the two editor pages side by side and shows one at a time. Both are made up front and live
 * as long as the editor, and a tab click passes through updateTab, which hides one page before it
 * shows the other.
 */
#include "ui/dupEdite/CCDupEditeTabUI.h"

#include "Game.h"
#include "engine/widget/Button.h"
#include "ui/dupEdite/CCDupAreaEdite.h"
#include "ui/dupEdite/CCDupEdite.h"
#include "ui/dupEdite/DupEditeData.h"

CCDupEditeTabUI::CCDupEditeTabUI(int tab) : tab_(tab == DupEdite ? DupEdite : AreaEdit) {
    // The module names config/mystery/<name> resolve to the editor's workspace from now on.
    dup_files::prepare();
    loadLayout("ui/dupEdite/CCDupEditeTabUI");
    for (const char* name : {"panTop/tab1", "panTop/tab2"}) {
        onClick(name, [this](Node& button) { onTabClicked(button); });
    }
    Node& host = at("panSubSystem");
    const Ref<CCDupAreaEdite> areaPage = make<CCDupAreaEdite>(*this);
    const Ref<CCDupEdite> dupPage = make<CCDupEdite>();
    host.addChild(areaPage);
    host.addChild(dupPage);
    areaPage->fixParentSize();
    dupPage->fixParentSize();
    areaPage_ = *areaPage;
    dupPage_ = *dupPage;
    // Comes last, because without both page references updateTab would set the buttons and stop.
    updateTab();
}

void CCDupEditeTabUI::open() {
    Game.addLayer(make<CCDupEditeTabUI>());
}

void CCDupEditeTabUI::onTabClicked(Node& button) {
    const int tab = button.getTag();
    // Ignoring the current tab matters: showing the dungeon page again would reload it and drop
    // unsaved edits.
    if (tab == tab_ || (tab != AreaEdit && tab != DupEdite)) return;
    tab_ = tab;
    updateTab();
}

void CCDupEditeTabUI::updateTab() {
    at<Button>("panTop/tab1").changeEnabled(tab_ != AreaEdit);
    at<Button>("panTop/tab2").changeEnabled(tab_ != DupEdite);
    if (!areaPage_ || !dupPage_) return;
    if (tab_ == AreaEdit) {
        dupPage_->hideView();
        areaPage_->showView();
    } else {
        areaPage_->hideView();
        dupPage_->showView();
    }
}

std::string CCDupEditeTabUI::saveDupArea(int areaId) {
    return dupPage_ ? dupPage_->saveAllDupConfig(areaId) : std::string();
}

void CCDupEditeTabUI::destroy(Task closed) {
    // The area page writes its open area as it goes.
    if (areaPage_) areaPage_->destroy();
    if (dupPage_) dupPage_->destroy();
    UIer::destroy(closed);
}

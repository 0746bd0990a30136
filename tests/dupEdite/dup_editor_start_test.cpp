/*
 * Starts the game cold with the dungeon editor's switch on and checks that the editor takes the
 * login's place, opens on its area tab and has a workspace filled from the shipped modules. The
 * storage path and the switch are set before launch, so that they already hold when the game
 * starts.
 */
#include <cstdlib>

#include "Game.h"
#include "config/Settings.h"
#include "engine/platform/Files.h"
#include "support/ColdStart.h"
#include "ui/common/UIManager.h"
#include "ui/dupEdite/CCDupEdite.h"
#include "ui/dupEdite/CCDupEditeTabUI.h"
#include "ui/dupEdite/DupEditeData.h"

namespace {

using DupEditorStart = ColdStart;

TEST_F(DupEditorStart, TheSwitchOpensTheEditorInPlaceOfTheLoginOnItsFirstTab) {
    files().setWritablePath(std::string(std::getenv("XDG_DATA_HOME")) + "/editor/storage/");
    settings().DebugCfg.USE_DUP_AREA_EDITOR = true;
    launch();
    // The manager and the layer appear some time after launch, so the wait checks uiManager before
    // asking it for the layer.
    player.waitUntil([] { return Game.uiManager && Game.uiManager->getLayer<CCDupEditeTabUI>(); }, 20);
    CCDupEditeTabUI& shell = *Game.uiManager->getLayer<CCDupEditeTabUI>();
    EXPECT_EQ(shell.getCurTab(), CCDupEditeTabUI::AreaEdit);
    EXPECT_FALSE(player.finds("btnLogin"));
    EXPECT_FALSE(shell.getDupPage()->isVisible());
    EXPECT_TRUE(dup_files::exists(dup_files::kDupIds)) << "the workspace starts from the shipped modules";

    player.back().tap("tab2");
    EXPECT_TRUE(Game.uiManager->getLayer<CCDupEditeTabUI>()) << "while the switch is on, the back key does nothing";
    EXPECT_TRUE(shell.getDupPage()->isVisible());
    EXPECT_EQ(shell.getDupPage()->getSelectDupId(), 1);
    player.shot("dup-editor-start");
    settings().DebugCfg.USE_DUP_AREA_EDITOR = false;
}

}  // namespace

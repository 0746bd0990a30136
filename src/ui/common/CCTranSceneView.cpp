#include "ui/common/CCTranSceneView.h"

#include "Game.h"
#include "engine/core/Findings.h"
#include "ui/common/UIManager.h"

CCTranSceneView::CCTranSceneView(Task behindClouds, Callback<bool()> /*isReady*/, Task done) {
    notYetBuilt("CCTranSceneView::CCTranSceneView");
    doSthDelay([this, behindClouds, done] {
        Game.uiManager->closeAllView();
        behindClouds();
        destroy(done);
    });
}

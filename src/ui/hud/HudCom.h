#pragma once

#include "lib/BaseCom.h"
#include "types/HudType.h"

class HudView;

/// Creates the HUD and passes requests on to it; without a HUD they do nothing. It also catches up with the server
/// when the game returns from the background.
class HudCom : public BaseCom {
public:
    HudCom();

    /// Replaces the HUD that was there.
    HudView& showHudView(E_HUD_VIEW_TYPE kind = E_HUD_VIEW_TYPE::MainView);
    void changeHudShowType(E_HUD_VIEW_TYPE kind);
    /// There is one saved kind, not a stack of them.
    void pushdHudShowType(E_HUD_VIEW_TYPE kind);
    void popdHudShowType();
    /// "top" and "bottom" name the two bars.
    void hide(std::initializer_list<std::string_view> bars);
    void show();
    void hideHud();
    void forSlgViewDebug();

    /// Whether a HUD of this process has started the sub-package downloads.
    bool getIsFinishSubPkg() const { return isFinishSubPkg_; }
    void setIsFinishSubPkg(bool started) { isFinishSubPkg_ = started; }

private:
    void onEnterForeground();

    std::optional<int64_t> lastOnBackTime_;
    bool isFinishSubPkg_ = false;
};

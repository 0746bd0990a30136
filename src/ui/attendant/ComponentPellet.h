#pragma once

#include "ui/attendant/AttendantPage.h"
#include "ui/attendant/PelletEffects.h"

/// The hub's page of inner pellets: five holes at a time, to activate in order and to wash.
class ComponentPellet : public AttendantPage {
public:
    ComponentPellet(const AttendantData& attendant, const AttendantList& list, bool isOther);
    void init() override;

private:
    void onExit() override;
    void onTouchEnded(const Touch&) override;

    // ---- Drawing and choosing
    void onPelletRefresh();
    void showHole(int index);
    void showButtons();
    void showCosts();
    void showTitle();
    void select(PelletPlace place);
    void turnPage(int step);
    void selectNextHole();
    int selectedHole() const;
    /// 0 for a hole that is closed or empty.
    int qualityOf(int hole) const;
    int pageQuality() const;

    // ---- ComponentPelletActions.cpp
    void bindActions();
    void activate();
    void finishActivation(int index);
    void askToWash(WashKind kind);
    void wash(WashKind kind);
    void onWashed(PelletPlace place, WashKind kind, int percentBefore, int code);
    void resetAutoWash(int previousQuality = 0);
    void setAutoTarget(int quality);
    void stopAutoWash();
    bool isTicked(std::string_view box) const;

    PelletPlace selected_;
    Weak<PelletEffects> effects_;
    /// The holes of this page whose activation or wash is being shown.
    std::set<int> busy_;
    int autoTarget_ = 4;
    bool autoWashing_ = false;
};

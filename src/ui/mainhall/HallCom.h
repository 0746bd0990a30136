#pragma once

#include "lib/BaseCom.h"
#include "ui/mainhall/HallDB.h"

/// The home scene's controller: keeps a scene ready ahead of use, opens it, remembers whether it has been entered
/// since login, and is the controller through which other modules reach the open scene.
class HallCom : public BaseCom {
public:
    HallCom();

    /// Makes the instance that stands ready and is never shown.
    void preload() override;
    /// Unless the scene is open already.
    void tryOpenHomeView();
    void setFirstEnterHomeView() { m_bFirstHomeView = true; }
    bool isEnteredHomeView() const { return m_bFirstHomeView; }
    /// Logout: closes the scene, starts a fresh ready instance and forgets the entry.
    void clear() override;
    const HallDB& getDB() const { return db_; }

    /// The open scene's per-frame refresh, which ends with `removeFrameRefresh`.
    TimerId addFrameRefresh(Tick tick) { return schedule(tick); }
    void removeFrameRefresh(TimerId& timer) { unschedule(timer); }

private:
    HallDB db_;
    bool m_bFirstHomeView = false;
};

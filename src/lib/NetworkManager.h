#pragma once

#include <set>

#include "lib/BaseCom.h"

/// Judges the quality of the connection: a time-out makes it bad, and answered probes make it good again.
class NetworkManager : public BaseCom {
public:
    NetworkManager();

    /// Only a good net clears `closed` again.
    void setNetBad(bool bad, bool closed = false);
    bool getNetBad() const { return netBad_; }
    bool getIsNetClosed() const { return netClosed_; }
    /// The connection they went out on is gone, so they will never be answered.
    void forgetProbes() { outstandingProbes_.clear(); }
    /// There is no prompt of its own to clear.
    void clearEnv() {}

private:
    void sendProbes();
    void onProbeAnswered(int number);

    bool netBad_ = false;
    bool netClosed_ = false;
    std::set<int> outstandingProbes_;
};

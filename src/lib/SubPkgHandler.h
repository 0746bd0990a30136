#pragma once

#include "lib/BaseCom.h"

/// Downloads sub-packages and models in the background.
class SubPkgHandler : public BaseCom {
public:
    void JustDoRepeatCreateOrDown(int passes);
    void repeatCreateOrDown(Node& host, int passes, double interval);
    void getSubPkgFile(bool start = false);
    bool checkAllSubPkgFinish() const;
};

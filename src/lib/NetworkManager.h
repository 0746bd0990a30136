#pragma once

#include "lib/BaseCom.h"

/// Judges the quality of the connection.
class NetworkManager : public BaseCom {
public:
    bool getNetBad() const;
    void clearEnv();
};

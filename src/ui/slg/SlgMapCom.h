#pragma once

#include "data/TransSceneCom.h"
#include "lib/BaseCom.h"

/// Controls the world-map view.
class SlgMapCom : public BaseCom {
public:
    void beforTransToSlg(const WorldMapEntry& entry);
    void afterTransToSlg();
    void onNetClose();
    bool checkTransLoading() const;
    void jumpToSlgMapPosByKey(int tileKey, Task arrived = {}, bool noConfirm = false, bool noPointer = false);
};

#pragma once

#include "engine/core/Value.h"

/// A view whose list a guide step can scroll, so that the item it points at is on screen.
class ScrollsToItem {
public:
    /// `param` is the guide step's own.
    virtual void jumpToItem(const Value& param) = 0;

protected:
    ~ScrollsToItem() = default;
};

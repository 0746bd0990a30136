/*
 * Hands out the shared `Platform`, which starts as the desktop.
 */
#include "engine/platform/Platform.h"

#include "engine/core/Services.h"

Platform& platform() {
    return service<Platform>();
}

#include "ui/slg/slgActor/WorldLineAnimateCache.h"

#include "engine/core/Findings.h"

void WorldLineAnimateCache::destroy() {
    notYetBuilt("WorldLineAnimateCache::destroy");
}

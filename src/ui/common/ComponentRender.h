#pragma once

#include "lib/BaseCom.h"

/// Fills the composite widgets that many views share.
class ComponentRender : public BaseCom {};

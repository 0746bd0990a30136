#pragma once

#include "lib/BaseCom.h"

/// Wears, refines and decomposes equipment.
class EquipCom : public BaseCom {};

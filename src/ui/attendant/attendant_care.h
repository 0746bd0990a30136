#pragma once

#include "engine/core/Callback.h"

struct AttendantData;

/// The detail hub's rebirth and spirit refill: their checks, questions and requests.
namespace attendant_care {

/// Shows what a rebirth costs and returns, or why there can be none. `reborn` finds the new record in the store.
void offerRebirth(const AttendantData& attendant, Task reborn);
/// Opens the count picker for as many spirit items as fill the spirit.
void offerSpiritRefill(const AttendantData& attendant);

}  // namespace attendant_care

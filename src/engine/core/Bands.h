#pragma once

#include "engine/core/FunctionRef.h"

/// Splits the rows or columns `[0, count)` into bands, and works on them at once on several cores when there are
/// enough of them to be worth it; `work(first, end)` is called once for each band, and all have ended on return.
/// Bands touch no pixels of each other, so what they produce is the same however many there are.
void workInBands(int count, int minimumPerBand, FunctionRef<void(int first, int end)> work);

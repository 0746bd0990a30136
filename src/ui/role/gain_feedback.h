#pragma once

#include "engine/core/Callback.h"
#include "types/AttrTriple.h"
#include "types/GainSource.h"

/// When the stores tell the player of a gain: never before the screen that reveals it has finished.
namespace gain_feedback {

/// Runs `show` at once or, for a prize of the lottery wheel, when the wheel has stopped.
void present(E_SOURCE source, Task show);

/// Opens the get-goods popup once no battle, wheel or talisman reveal is in the way; one popup a frame.
void queueGetGoodsView(const Owner& owner, const AttrList& goods, E_SOURCE source);

}  // namespace gain_feedback

#pragma once

#include "engine/core/Callback.h"

class Node;

/// One-shot screen effects. They run on the global scheduler, to their end, whatever becomes of the node.
namespace effect_util {

/// Lays a backdrop over `parent` that flares up to white and dims again, in about 2.25 seconds; it stays there.
void setBrightEffec(Node& parent, Task onDone = {});
/// Blurs what the node itself draws, less and less over 1.5 seconds.
void blurEffect(Node& node);

}  // namespace effect_util

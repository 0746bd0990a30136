#pragma once

#include "types/LoginType.h"

class Node;

/// Writes the state's word, in its colour, into the text, and puts its icon into the image.
void showServerState(SvrState state, Node& text, Node& icon);

#pragma once

#include "lib/BaseCom.h"

/// The player's tasks and point boxes.
class TaskDB : public BaseCom {};

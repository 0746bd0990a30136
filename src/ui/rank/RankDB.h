#pragma once

#include "lib/BaseCom.h"

/// The rank boards.
class RankDB : public BaseCom {};

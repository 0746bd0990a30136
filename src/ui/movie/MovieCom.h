#pragma once

#include "lib/BaseCom.h"

/// Plays scripted movies.
class MovieCom : public BaseCom {};

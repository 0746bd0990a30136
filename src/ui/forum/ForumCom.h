#pragma once

#include "lib/BaseCom.h"

/// The comment boards.
class ForumCom : public BaseCom {};

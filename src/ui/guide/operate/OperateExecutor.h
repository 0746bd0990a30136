#pragma once

#include "lib/BaseCom.h"

/// Carries out the operation of a guide step.
class OperateExecutor : public BaseCom {};

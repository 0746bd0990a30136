#pragma once

#include "lib/BaseCom.h"

/// The account, the device and the channel.
class LoginDB : public BaseCom {};

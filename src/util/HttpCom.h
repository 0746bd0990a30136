#pragma once

#include "lib/BaseCom.h"

/// Makes HTTP requests and downloads.
class HttpCom : public BaseCom {};

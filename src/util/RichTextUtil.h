#pragma once

#include "lib/BaseCom.h"

/// Turns messages with parameters into rich text.
class RichTextUtil : public BaseCom {};

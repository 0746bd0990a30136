#pragma once

#include <vector>

#include "engine/text/TextStyle.h"

/// A stretch of marked-up text in one style, or one inline picture.
struct MarkupRun {
    std::string text;
    TextStyle style;
    std::optional<std::string> href;
    std::string picture;
    /// A side that is 0 is the picture's own.
    Size pictureSize;
};

/// Reads the angle-bracket markup that `RichText` describes. It never fails: what it cannot read is text.
std::vector<MarkupRun> parseMarkup(std::string_view markup, const TextStyle& style);

/*
 * Fits one line of rank text: sets the label's text, works out the height that text needs, and
 * grows the enclosing line by the change. Nothing is kept between calls.
 */
#include "ui/roleDh/dh_lines.h"

#include <algorithm>
#include <cmath>

#include "engine/text/Lettering.h"
#include "engine/widget/Text.h"

namespace {

/// A line of text is this many font sizes high, and lines stand this far apart.
constexpr double kLineFactor = 1.2;
constexpr double kLineSpacing = 2;

}  // namespace

void fitDhFuncLine(Node& line, std::string_view text, DhLineCount count, double richLineHeight) {
    auto& label = line.at<Text>("labDesc");
    // Read before the text changes, so the line grows only by the difference and keeps its own
    // space around the label.
    const double before = label.getContentHeight();
    label.setRichText(text);
    const double width = measureText(text, label.getFontSize()).width;
    double height = 0;
    if (label.isRich()) {
        height = std::ceil(width / label.getContentWidth()) * richLineHeight;
    } else {
        const int lines = count == DhLineCount::ByWidth ? std::max(1, int(std::ceil(width / label.getContentWidth())))
                                                        : int(std::ranges::count(text, '\n')) + 1;
        label.setLineSpacing(kLineSpacing);
        // Three plain lines at font size 20 give 3 * 20 * 1.2 + 3 * 2 = 78.
        height = lines * label.getFontSize() * kLineFactor + lines * kLineSpacing;
    }
    label.setContentHeight(height);
    line.setContentHeight(line.getContentHeight() + height - before);
}

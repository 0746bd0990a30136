#pragma once

#include "util/RichTextParams.h"

/// One pass over a rich text's parts: collects the elements, splits texts so that each piece fits, and counts rows.
class RichTextRows {
public:
    static constexpr std::string_view kEllipsis = "...";
    static constexpr double usableWidthOf(double maxWidth) { return maxWidth > 6 ? maxWidth - 5 : 1; }

    RichTextRows(const RichTextParams& params, double maxWidth);
    MeasuredElements collect(double lineHeight) &&;

private:
    void addHeader(RichTextElement element);
    void addBody(E_CONTENT_TYPE style);
    void addSegment(const std::string& segment, E_CONTENT_TYPE style);
    void addSplit(const RichTextElement& element);
    void addWhole(RichTextElement element);
    void carryOverflow();
    void cutToOneLine();

    const RichTextParams& params_;
    double maxWidth_;
    double usable_;
    RichTextElements elements_;
    int rows_ = 1;
    double rowWidth_ = 0;
    bool stopped_ = false;
};

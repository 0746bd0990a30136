/*
 * Turns the parts of a rich text into a flat list of styled elements and works out how many rows
 * they fill. Header parts are added whole, while the body is cut into lines, then segments, then
 * pieces that fit. All steps share the row count and the width used in the current row, so the
 * body flows on behind a header. An object serves one collect(), which moves its elements out.
 */
#include "util/RichTextRows.h"

#include <algorithm>
#include <cmath>

#include "util/RichTextUtil.h"
#include "util/string_util.h"
#include "util/view_util.h"

namespace {

using enum E_CONTENT_TYPE;

/// What a single line keeps free for its ellipsis.
constexpr double kCutMargin = 20;

}  // namespace

RichTextRows::RichTextRows(const RichTextParams& params, double maxWidth)
    : params_(params), maxWidth_(maxWidth), usable_(usableWidthOf(maxWidth)) {}

MeasuredElements RichTextRows::collect(double lineHeight) && {
    for (const E_CONTENT_TYPE part :
         params_.content_seq.empty() ? std::vector{params_.richtext_type} : params_.content_seq) {
        if (!RichTextUtil::isHeaderPart(part)) {
            addBody(part);
            if (params_.is_one_line) break;
        } else if (auto element = RichTextUtil::parseHeaderPart(part, params_)) {
            addHeader(std::move(*element));
        }
    }
    // Taken before the cut, while rows_ still tells whether the text overflowed one row.
    const double width = rows_ > 1 ? maxWidth_ : rowWidth_;
    if (params_.is_one_line) {
        cutToOneLine();
        rows_ = 1;
    }
    return {std::move(elements_), {width, rows_ * lineHeight}};
}

void RichTextRows::addHeader(RichTextElement element) {
    rowWidth_ += element.width();
    elements_.push_back(std::move(element));
    carryOverflow();
}

void RichTextRows::addBody(E_CONTENT_TYPE style) {
    if (params_.msg_type == E_MSG_TYPE::VOICE) addHeader(RichTextUtil::parseElementByType(style, "[语音]"));
    const std::vector<std::string> lines = string_util::split(params_.content, "\n");
    for (const std::string& line : lines) {
        if (line.empty()) elements_.push_back(RichTextUtil::parseElementByType(style, " "));
        for (const std::string& segment : RichTextUtil::splitEmojiToTable(line)) {
            if (segment.empty()) continue;
            addSegment(segment, style);
            carryOverflow();
            if (stopped_) return;
        }
        // Compares addresses, not texts, since an earlier line may read the same as the last.
        if (params_.is_one_line || &line == &lines.back()) return;
        elements_.push_back({.type = NEW_LINE});
        ++rows_;
        rowWidth_ = 0;
    }
}

void RichTextRows::addSegment(const std::string& segment, E_CONTENT_TYPE style) {
    // With two parameters, 2 stands for the second, 5 or 012 goes on as emoji or text, and 0 or
    // 1.5 is dropped below. Without parameters no number is a placeholder.
    const std::optional<double> number = params_.param.empty() ? std::nullopt : Value(segment).toNumber();
    if (!number || *number > double(params_.param.size())) {
        if (RichTextUtil::checkIsEmoji(segment)) return addWhole(RichTextUtil::parseElementByType(EMOJI, segment));
        return addSplit(RichTextUtil::parseElementByType(style, segment));
    }
    if (*number < 1 || *number != std::floor(*number)) return;

    const ContentParam& param = params_.param[size_t(*number) - 1];
    if (param.type != ATTR_LIST) return addSplit(RichTextUtil::parseParamElementByType(param, style));
    for (RichTextElement& item : RichTextUtil::parseAttrList(param, style)) addWhole(std::move(item));
}

void RichTextRows::addSplit(const RichTextElement& element) {
    if (element.content.empty()) return;
    RichTextElement piece = element;
    // The limits are the rest of the current row and a full row; both are read once, before
    // addWhole changes rowWidth_.
    for (const auto& line :
         common_util::stringSplitToTabWithMaxSize(element.content, element.fontSize, usable_ - rowWidth_, usable_)) {
        piece.content = line.text;
        addWhole(piece);
    }
}

void RichTextRows::addWhole(RichTextElement element) {
    const double width = element.width();
    // An element wider than a row stays on an empty one; carryOverflow counts its extra rows.
    if (rowWidth_ > 0 && rowWidth_ + width > usable_) {
        ++rows_;
        rowWidth_ = 0;
    }
    rowWidth_ += width;
    elements_.push_back(std::move(element));
}

void RichTextRows::carryOverflow() {
    if (rowWidth_ <= usable_) return;
    // A width of 250 in rows of 100 adds two rows and leaves 50.
    rows_ += int(rowWidth_ / usable_);
    rowWidth_ = std::fmod(rowWidth_, usable_);
    stopped_ = params_.is_one_line;
}

void RichTextRows::cutToOneLine() {
    // Walks on while elements fit: with room 174, widths 100, 50 and 60 stop at the third with 24
    // left.
    const auto firstCut = [&](double room) {
        auto cut = elements_.begin();
        for (; cut != elements_.end() && cut->width() <= room; ++cut) room -= cut->width();
        return std::pair{cut, room};
    };
    // This pass tells whether a cut is needed and which element lends the ellipsis its style.
    auto [cut, room] = firstCut(maxWidth_ - kCutMargin);
    if (cut == elements_.end()) return;

    RichTextElement ellipsis{.content = std::string(kEllipsis), .color = cut->color, .fontSize = cut->fontSize};
    // The line keeps room for the ellipsis that ends it, however wide the font draws it, also where the cut falls
    // between two elements.
    std::tie(cut, room) = firstCut(maxWidth_ - std::max(kCutMargin, ellipsis.width()));
    if (cut == elements_.end()) return;
    // An emoji has no text to shorten and is kept whole; a VIP badge is dropped with all that
    // follows.
    if (cut->type == EMOJI) {
        ++cut;
    } else if (const auto head = common_util::stringSplitWithMaxSize(cut->content, room, cut->fontSize);
               cut->type != VIP && !head.text.empty()) {
        cut++->content = head.text;
    }
    if (cut == elements_.begin()) return;
    elements_.erase(cut, elements_.end());
    elements_.push_back(std::move(ellipsis));
}

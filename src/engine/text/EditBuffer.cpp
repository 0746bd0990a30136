/*
 * Edits a text around a caret and an anchor, with the selection between them. Each change of the
 * text ends in moveCaret, which keeps the caret inside it and drops the selection.
 */
#include "engine/text/EditBuffer.h"

#include <algorithm>

void EditBuffer::assign(std::u32string text) {
    text_ = std::move(text);
    moveCaret(text_.size());
}

void EditBuffer::moveCaret(size_t position, bool selecting) {
    caret_ = std::min(position, text_.size());
    if (!selecting) anchor_ = caret_;
}

void EditBuffer::selectAll() {
    moveCaret(0);
    moveCaret(text_.size(), true);
}

bool EditBuffer::insert(std::u32string_view characters, size_t maxLength) {
    if (characters.empty()) return false;
    eraseSelection();
    // A `maxLength` of 0 sets no limit. With a limit of 5 and 3 characters left, "abcd" is cut to
    // "ab".
    if (maxLength > 0) characters = characters.substr(0, maxLength - std::min(maxLength, text_.size()));
    text_.insert(caret_, characters);
    moveCaret(caret_ + characters.size());
    return !characters.empty();
}

bool EditBuffer::eraseBackward() {
    if (!hasSelection() && caret_ > 0) moveCaret(caret_ - 1, true);
    return eraseSelection();
}

bool EditBuffer::eraseForward() {
    // At the end of the text the caret can't advance, so nothing is selected or erased.
    if (!hasSelection()) moveCaret(caret_ + 1, true);
    return eraseSelection();
}

bool EditBuffer::eraseSelection() {
    if (!hasSelection()) return false;
    const size_t begin = selectionBegin();
    text_.erase(begin, selectionEnd() - begin);
    moveCaret(begin);
    return true;
}

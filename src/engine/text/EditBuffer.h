#pragma once

#include <string>
#include <string_view>

/// A text being edited, with its caret and selection. Positions count characters.
class EditBuffer {
public:
    const std::u32string& text() const { return text_; }
    size_t caret() const { return caret_; }
    size_t selectionBegin() const { return std::min(caret_, anchor_); }
    size_t selectionEnd() const { return std::max(caret_, anchor_); }
    bool hasSelection() const { return caret_ != anchor_; }
    std::u32string selectedText() const { return text_.substr(selectionBegin(), selectionEnd() - selectionBegin()); }

    /// Puts the caret at the end.
    void assign(std::u32string text);
    /// With `selecting`, the selection's other end stays.
    void moveCaret(size_t position, bool selecting = false);
    void selectAll();

    // These replace the selection, and tell whether the text has changed.
    /// Takes as much as `maxLength` (0: no limit) leaves room for.
    bool insert(std::u32string_view characters, size_t maxLength);
    bool eraseBackward();
    bool eraseForward();
    bool eraseSelection();

private:
    std::u32string text_;
    size_t caret_ = 0;
    size_t anchor_ = 0;
};

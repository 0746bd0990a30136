/*
 * Edits a text in `buffer_` and draws it through a layout that is built on demand. Typed, pasted
 * and deleted text changes the buffer, while a word still being composed waits in `composition_`.
 * `refresh` then rewrites `string_` and drops the layout, and only after that is an edit
 * announced. `attachWithIME` takes the keyboard, and giving it up ends in `onFocusLost`. Drawing
 * and hit testing share two spaces: the layout's own, and the field's, which `textOrigin` links by
 * the padding and the scroll.
 */
#include "engine/widget/TextField.h"

#include <algorithm>
#include <cmath>

#include "engine/input/InputDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/text/Lettering.h"
#include "engine/text/TextPainting.h"
#include "engine/text/Utf8.h"

namespace {

constexpr char32_t kPasswordDot = U'●';
// Also the thickness of the line under a word being composed, and the room that `layout` keeps
// free beside the text.
constexpr double kCaretWidth = 2;
constexpr double kBlinkPeriod = 1;
constexpr Color kSelectionColor{124, 199, 178, 120};
constexpr double kAdjustFontSize = 22;
constexpr double kAdjustMargin = 10;
/// The most characters of an entry that a field shows whole, such as a name or a number; a longer one, such as a
/// message, scrolls.
constexpr int kShortEntry = 12;

/// Without control characters; a line feed becomes a blank where there is only one line.
std::u32string typable(std::string_view text, bool multiline) {
    std::u32string kept;
    for (char32_t character : utf8::decode(text)) {
        if (character == '\t' || (character == '\n' && !multiline)) character = ' ';
        // Other control characters are dropped, carriage returns among them: "a\r\nb" becomes "a
        // b" on a single line, and keeps just its line feed in a multiline field.
        if (character == '\n' || (character >= ' ' && character != 0x7F)) kept += character;
    }
    return kept;
}

/// The shift nearest to `shift` that shows the caret in a window of that length and no more than the text.
double followCaret(double shift, double window, double caretLow, double caretHigh, double textLow, double textHigh) {
    if (textLow >= 0 && textHigh <= window) return 0;
    // With a window of 100, a text from 0 to 150 and a caret from 120 to 122, a shift of 0 becomes
    // 100 - 122 = -22. The next line would stop it at -50, where the text's end meets the window's
    // edge, so that no gap opens there.
    shift = std::min(std::max(shift, -caretLow), window - caretHigh);
    return std::min(std::max(shift, window - textHigh), -textLow);
}

}  // namespace

TextField::TextField(std::string_view placeholder, double fontSize)
    : placeholder_(placeholder), style_{.size = fontSize} {
    setTouchEnabled(true);
    setContentSize({200, TextLayout::lineHeightOf(fontSize)});
}

// Defined here because `layout_` owns a `TextLayout`, which the header only declares; deleting it
// needs the full type.
TextField::~TextField() = default;

void TextField::setString(std::string_view text) {
    std::u32string characters = utf8::decode(text);
    // The limit counts decoded characters, not bytes, so a cut cannot split a multi-byte
    // character.
    if (maxLength_ > 0 && characters.size() > size_t(maxLength_)) characters.resize(maxLength_);
    buffer_.assign(std::move(characters));
    composition_.clear();
    refresh();
}

void TextField::setPlaceHolder(std::string_view text) {
    placeholder_ = text;
    refresh();
}

void TextField::setStyle(const TextStyle& style) {
    style_ = style;
    refresh();
}

void TextField::setFontSize(double size) {
    style_.size = size;
    refresh();
}

void TextField::setTextHorizontalAlignment(TextAlign align) {
    box_.align = align;
    refresh();
}

void TextField::setTextVerticalAlignment(TextVAlign valign) {
    box_.valign = valign;
    refresh();
}

void TextField::setMaxLength(int characters) {
    maxLength_ = std::max(0, characters);
    // Setting the same string again applies the new limit to what is already there; it also drops
    // a word being composed.
    setString(string_);
}

void TextField::setPasswordEnabled(bool enabled) {
    password_ = enabled;
    refresh();
}

void TextField::setMultiline(bool multiline) {
    // `Wrap` doubles as the mark of a multiline field: typing, the up and down keys and
    // `overflows` all test it. The vertical alignment is overwritten here, so one of your own must
    // be set afterwards.
    box_.overflow = multiline ? TextOverflow::Wrap : TextOverflow::None;
    box_.valign = multiline ? TextVAlign::Top : TextVAlign::Center;
    refresh();
}

void TextField::setPadding(Insets padding) {
    padding_ = padding;
    refresh();
}

void TextField::adjustTf(Size size) {
    setContentWidth(std::max(size.width, measureText(string_, kAdjustFontSize).width + kAdjustMargin));
}

// ---- The keyboard

void TextField::attachWithIME() {
    if (attached_ || !isRunning()) return;
    inputDispatcher().focus(*this, *this);
    attached_ = true;
    blinkSeconds_ = 0;
    setAnimating(true);
    announce(TextFieldEvent::Attached);
}

void TextField::detachWithIME() {
    if (!attached_) return;
    if (inputDispatcher().getTextInputClient() == this) inputDispatcher().clearFocus();
    onFocusLost();
}

void TextField::onFocusLost() {
    // Guards against running twice: when clearing the focus has already led here, the direct call
    // from `detachWithIME` finds the flag down, and `Detached` is announced once.
    if (!std::exchange(attached_, false)) return;
    // An unfinished word is thrown away, not inserted.
    composition_.clear();
    buffer_.moveCaret(buffer_.text().size());
    refresh();
    setAnimating(false);
    announce(TextFieldEvent::Detached);
}

void TextField::changeTouchEnabled(bool enabled) {
    setTouchEnabled(enabled);
    if (!enabled) detachWithIME();
}

void TextField::onExit() {
    // A field that leaves the scene must not keep the keyboard; its listeners hear `Detached` on
    // this way too.
    detachWithIME();
    Widget::onExit();
}

void TextField::announce(TextFieldEvent event) {
    observer_(event);
    listener_(event);
}

void TextField::onTouchEvent(const Touch& touch, TouchType type) {
    if (!attached_) {
        // The tap that brings the keyboard does not move the caret. Later touches do: the press
        // places it and the drag selects from there.
        if (type == TouchType::ended) attachWithIME();
    } else if ((type == TouchType::began || type == TouchType::moved) && composition_.empty()) {
        // Taking off the origin turns a point in the field into one in the layout, scroll
        // included.
        const size_t index = layout().indexAt(convertToNodeSpace(touch.location) - textOrigin());
        buffer_.moveCaret(index, type == TouchType::moved);
        blinkSeconds_ = 0;
    }
}

// ---- Editing

void TextField::insertText(std::string_view text) {
    // The finished text takes the place of the word being composed, which would otherwise be shown
    // beside it.
    composition_.clear();
    const bool changed = buffer_.insert(typable(text, box_.overflow == TextOverflow::Wrap), maxLength_);
    finishEdit(changed, TextFieldEvent::Inserted);
}

void TextField::deleteBackward() {
    finishEdit(buffer_.eraseBackward(), TextFieldEvent::Deleted);
}

void TextField::onComposition(std::string_view text) {
    // This reaches neither `buffer_` nor `string_`, so nothing is announced until the text is
    // inserted.
    composition_ = typable(text, false);
    refresh();
}

bool TextField::onKey(const KeyEvent& event) {
    // False leaves the key to others; true claims it, even for a release or a key that does
    // nothing here. The comparison relies on the order of the `Key` values.
    if (event.key >= Key::F1) return false;
    // A single line has nowhere to go up or down: those keys are the view's, as for a history of entries.
    if ((event.key == Key::Up || event.key == Key::Down) && box_.overflow != TextOverflow::Wrap) return false;
    // While a word is being composed, the keys are the input method's.
    if (!event.pressed || !composition_.empty()) return true;
    switch (event.key) {
        // The handler runs with the field still attached; if it detaches the field itself, the
        // call below does nothing. Enter ends a multiline entry too.
        case Key::Enter: returnHandler_(); [[fallthrough]];
        case Key::Back: detachWithIME(); break;
        case Key::Backspace: deleteBackward(); break;
        case Key::Delete: finishEdit(buffer_.eraseForward(), TextFieldEvent::Deleted); break;
        case Key::Character:
            // A character without ctrl is claimed but inserts nothing: typed text arrives through
            // `onTextInput`.
            if (event.ctrl) runShortcut(event.character);
            break;
        default: moveCaret(event.key, event.shift);
    }
    return true;
}

void TextField::runShortcut(char character) {
    if (character == 'a') buffer_.selectAll();
    // Pasting goes through `insertText`, so the clipboard's text is filtered and limited like
    // typed text.
    if (character == 'v') insertText(inputDispatcher().getClipboardText());
    // A password can be neither copied nor cut, since the clipboard would hold its plain
    // characters.
    if ((character == 'c' || character == 'x') && buffer_.hasSelection() && !password_) {
        inputDispatcher().setClipboardText(utf8::encode(buffer_.selectedText()));
        if (character == 'x') finishEdit(buffer_.eraseSelection(), TextFieldEvent::Deleted);
    }
}

void TextField::moveCaret(Key key, bool selecting) {
    const bool collapses = buffer_.hasSelection() && !selecting;
    const Vec2 here = caretBox().center(), lineStep{0, layout().lineHeight + layout().lineSpacing};
    size_t target = buffer_.caret();
    switch (key) {
        // With characters 2 to 5 selected and no shift, left goes to 2 and right to 5 instead of
        // one step from the caret. Without a selection, left at 0 stays at 0.
        case Key::Left: target = collapses ? buffer_.selectionBegin() : target - (target > 0); break;
        case Key::Right: target = collapses ? buffer_.selectionEnd() : target + 1; break;
        // The y axis points up, so the line above lies at a greater y.
        case Key::Up: target = layout().indexAt(here + lineStep); break;
        case Key::Down: target = layout().indexAt(here - lineStep); break;
        case Key::Home: target = 0; break;
        case Key::End: target = buffer_.text().size(); break;
        default: return;
    }
    // The layout can stay: the caret's place matters to it only while a word is composed, and
    // `onKey` does not come here then.
    buffer_.moveCaret(target, selecting);
    blinkSeconds_ = 0;
}

void TextField::finishEdit(bool changed, TextFieldEvent event) {
    // Refreshed first, so that a listener calling `getString` reads the new text.
    refresh();
    if (changed) announce(event);
}

// Must follow each change to the text, style, box or size, because `layout` keeps its cached
// result until it is reset here. It also restarts the blink, so the caret shows right after an
// edit.
void TextField::refresh() {
    string_ = utf8::encode(buffer_.text());
    blinkSeconds_ = 0;
    layout_.reset();
}

// ---- Looks

std::string TextField::getVisibleText() const {
    if (showsPlaceholder()) return placeholder_;
    std::u32string shown = buffer_.text();
    // The composed word appears at the caret without being part of the text. In a password it gets
    // dots as well, one for each character.
    shown.insert(buffer_.caret(), composition_);
    if (password_) std::ranges::fill(shown, kPasswordDot);
    return utf8::encode(shown);
}

bool TextField::overflows() const {
    if (attached_) return false;
    // A limit of 12 counts as a short entry and 13 does not; nor does 0, which means no limit.
    const bool shortEntry = maxLength_ > 0 && maxLength_ <= kShortEntry && box_.overflow != TextOverflow::Wrap;
    return (showsPlaceholder() || shortEntry) && layout().overflows();
}

Rect TextField::textArea() const {
    return {padding_.left, padding_.bottom, getContentWidth() - padding_.left - padding_.right,
            getContentHeight() - padding_.top - padding_.bottom};
}

const TextLayout& TextField::layout() const {
    if (!layout_) {
        TextBox box = box_;
        // The caret's width is held back so that it still fits after the last character of a full
        // line.
        box.area = {textArea().width - kCaretWidth, textArea().height};
        layout_ = std::make_unique<TextLayout>(getVisibleText(), style_, box);
    }
    return *layout_;
}

Rect TextField::caretBox() const {
    // The layout contains the composed word, so with the caret at 3 and two composed characters
    // the caret is drawn at 5.
    Rect caret = layout().caretBox(buffer_.caret() + composition_.size());
    caret.width = kCaretWidth;
    return caret;
}

Vec2 TextField::textOrigin() const {
    const Rect area = textArea(), text = layout().bounds();
    // At rest the start of the text is shown, wherever the caret was left. `scroll_` is kept
    // between calls, so the text shifts only as far as the caret requires.
    const Rect caret = attached_ ? caretBox() : layout().caretBox(0);
    scroll_.x = followCaret(scroll_.x, area.width, caret.x, caret.right(), text.x, text.right() + kCaretWidth);
    scroll_.y =
        layout().lines.size() > 1 ? followCaret(scroll_.y, area.height, caret.y, caret.top(), text.y, text.top()) : 0;
    return area.origin() + scroll_;
}

Rect TextField::getTextBounds() const {
    const Vec2 origin = textOrigin();
    return Affine{.tx = origin.x, .ty = origin.y}.bounds(layout().bounds()).intersection(textArea());
}

Rect TextField::getCaretRect() const {
    const Vec2 origin = textOrigin();
    return (getNodeToWorldTransform() * Affine{.tx = origin.x, .ty = origin.y}).bounds(caretBox());
}

void TextField::markRange(Renderer& renderer, const DrawState& state, size_t begin, size_t end, bool underline) const {
    // One box for each character lets a range run over several wrapped lines. `end` must not
    // exceed the number of atoms.
    for (size_t index = begin; index < end; ++index) {
        Rect box = layout().caretBox(index);
        box.width = layout().atoms[index].advance + layout().letterSpacing;
        if (underline) box.height = kCaretWidth;
        renderer.fillRect(box, underline ? style_.color : kSelectionColor, state);
    }
}

void TextField::draw(Renderer& renderer, const DrawState& state) {
    background_.draw(renderer, state, {0, 0, getContentWidth(), getContentHeight()});
    const Vec2 origin = textOrigin();
    const DrawState inner = state.transformed({.tx = origin.x, .ty = origin.y});
    const auto drawContent = [&] {
        // The selection is painted first, to lie behind the characters. It is left out during
        // composition, when the buffer's indices no longer match the layout's.
        if (composition_.empty()) markRange(renderer, inner, buffer_.selectionBegin(), buffer_.selectionEnd(), false);
        TextStyle looks = style_;
        if (showsPlaceholder()) looks.color = placeholderColor_;
        drawTextLayout(renderer, inner, layout(), looks, drawnScale_);
        markRange(renderer, inner, buffer_.caret(), buffer_.caret() + composition_.size(), true);
        // The caret shows in the first half of each period: at 1.2 seconds the remainder 0.2 is
        // shown, at 1.7 the remainder 0.7 is not.
        if (attached_ && std::fmod(blinkSeconds_, kBlinkPeriod) < kBlinkPeriod / 2) {
            renderer.fillRect(caretBox(), style_.color, inner);
        }
    };
    // A clip ends the batch, so it is used only when it is needed.
    if (layout().overflows()) {
        renderer.clipToBox(textArea(), state, drawContent);
    } else {
        drawContent();
    }
}

Ref<Node> TextField::cloneSelf() const {
    const auto copy = make<TextField>(placeholder_);
    copyWidgetOnto(*copy);
    copy->style_ = style_;
    copy->box_ = box_;
    copy->background_ = background_;
    copy->padding_ = padding_;
    copy->placeholderColor_ = placeholderColor_;
    copy->maxLength_ = maxLength_;
    copy->password_ = password_;
    // Comes last, so that the limit is already in place and the refresh sees the copied style and
    // box. The handlers, the focus and the selection are not copied.
    copy->setString(string_);
    return copy;
}

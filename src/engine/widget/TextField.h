#pragma once

#include "engine/input/Keyboard.h"
#include "engine/text/EditBuffer.h"
#include "engine/text/ShowsText.h"
#include "engine/text/TextStyle.h"
#include "engine/widget/Skin.h"
#include "engine/widget/Widget.h"

struct TextLayout;

enum class TextFieldEvent { Attached = 0, Detached = 1, Inserted = 2, Deleted = 3 };

/// A box that the player types into; a tap gives it the keyboard. What does not fit scrolls with the caret.
/// Views bind it with `onEvent` of "ui/common/text_ext.h", which also lifts the scene.
class TextField : public Widget, public ShowsText, private TextInputClient {
public:
    using Listener = Callback<void(TextFieldEvent)>;

    explicit TextField(std::string_view placeholder = "", double fontSize = 22);
    ~TextField() override;

    const std::string& getString() const { return string_; }
    /// Cut to the maximum length; the listener does not hear of it.
    void setString(std::string_view text);
    const std::string& getPlaceHolder() const { return placeholder_; }
    void setPlaceHolder(std::string_view text);
    void setPlaceHolderColor(Color color) { placeholderColor_ = color; }
    Color getPlaceHolderColor() const { return placeholderColor_; }
    const TextStyle& getStyle() const { return style_; }
    void setStyle(const TextStyle& style);
    double getFontSize() const { return style_.size; }
    void setFontSize(double size);
    Color getTextColor() const { return style_.color; }
    void setTextColor(Color color) { style_.color = color; }
    void setTextHorizontalAlignment(TextAlign align);
    void setTextVerticalAlignment(TextVAlign valign);
    /// In characters; 0 for no limit.
    int getMaxLength() const { return maxLength_; }
    void setMaxLength(int characters);
    bool isPasswordEnabled() const { return password_; }
    void setPasswordEnabled(bool enabled);
    /// Wraps at the box's width instead of scrolling sideways.
    void setMultiline(bool multiline);
    void setBackGroundImage(std::string_view path) { background_.load(path); }
    /// Between the box's edges and the text.
    void setPadding(Insets padding);
    void setContent(const Value& content) override { setString(content.toString()); }

    void setEventCallBack(Listener listener) { listener_ = listener; }
    /// For a component of the field; it hears each event before the listener does.
    void setObserver(Listener observer) { observer_ = observer; }
    /// Hears the return key, before the field gives up the keyboard.
    void onReturn(Task task) { returnHandler_ = task; }

    void attachWithIME();
    void detachWithIME();
    bool isAttached() const { return attached_; }
    /// Switching touches off also gives up the keyboard.
    void changeTouchEnabled(bool enabled);
    /// Takes the width of `size`, or more when the text needs it.
    void adjustTf(Size size);

    /// As if typed at the caret.
    void insertText(std::string_view text);
    void deleteBackward();

    std::string getVisibleText() const override;
    /// At rest the field shows its placeholder whole, and a short entry (a name or a number) of as many characters
    /// as it takes; while it has the keyboard, or for a longer text, it scrolls instead.
    bool overflows() const override;
    Rect getTextBounds() const override;
    Rect getCaretRect() const override;

protected:
    void onTouchEvent(const Touch& touch, TouchType type) override;
    void onSizeChanged() override { refresh(); }
    void onExit() override;
    void animate(double dt) override { blinkSeconds_ += dt; }
    void draw(Renderer& renderer, const DrawState& state) override;
    Ref<Node> cloneSelf() const override;

private:
    void onTextInput(std::string_view text) override { insertText(text); }
    void onComposition(std::string_view text) override;
    bool onKey(const KeyEvent& event) override;
    void onFocusLost() override;

    void announce(TextFieldEvent event);
    void runShortcut(char character);
    void moveCaret(Key key, bool selecting);
    void finishEdit(bool changed, TextFieldEvent event);
    void refresh();

    bool showsPlaceholder() const { return string_.empty() && composition_.empty(); }
    Rect textArea() const;
    const TextLayout& layout() const;
    /// In the layout's space, past any unfinished input.
    Rect caretBox() const;
    /// Where the layout's space lies in the field's.
    Vec2 textOrigin() const;
    void markRange(Renderer& renderer, const DrawState& state, size_t begin, size_t end, bool underline) const;

    EditBuffer buffer_;
    std::string string_;
    std::u32string composition_;
    std::string placeholder_;
    TextStyle style_;
    TextBox box_{.overflow = TextOverflow::None};
    Skin background_;
    Insets padding_;
    Color placeholderColor_{152, 155, 166};
    int maxLength_ = 0;
    bool password_ = false;
    bool attached_ = false;
    double blinkSeconds_ = 0;
    double drawnScale_ = 0;
    Listener observer_;
    Listener listener_;
    Task returnHandler_;
    mutable Vec2 scroll_;
    mutable std::unique_ptr<TextLayout> layout_;
};

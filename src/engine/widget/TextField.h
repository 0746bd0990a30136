#pragma once

#include "engine/text/ShowsText.h"
#include "engine/text/TextStyle.h"
#include "engine/widget/Widget.h"

class Label;

enum class TextFieldEvent { Attached = 0, Detached = 1, Inserted = 2, Deleted = 3 };

/// A box that the player types into; a tap gives it the keyboard. A box high enough for two lines wraps, any other
/// scrolls sideways. Views bind it with `onEvent` of "ui/common/text_ext.h", which also lifts the scene.
class TextField : public Widget, public ShowsText {
public:
    using Listener = Callback<void(TextFieldEvent)>;

    explicit TextField(std::string_view placeholder = "", double fontSize = 22);
    ~TextField() override;

    const std::string& getString() const { return string_; }
    /// Cut to the maximum length; the listener does not hear of it.
    void setString(std::string_view text);
    const std::string& getPlaceHolder() const { return placeholder_; }
    void setPlaceHolder(std::string_view text);
    void setPlaceHolderColor(Color color);
    Color getPlaceHolderColor() const { return placeholderColor_; }
    const TextStyle& getStyle() const { return style_; }
    void setStyle(const TextStyle& style);
    double getFontSize() const { return style_.size; }
    void setFontSize(double size);
    Color getTextColor() const { return style_.color; }
    void setTextColor(Color color);
    void setTextAlignment(TextAlign align, TextVAlign valign = TextVAlign::Center);
    /// In characters; 0 for no limit.
    int getMaxLength() const { return maxLength_; }
    void setMaxLength(int characters);
    bool isPasswordEnabled() const { return password_; }
    void setPasswordEnabled(bool enabled);

    void setEventCallBack(Listener listener) { listener_ = listener; }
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
    bool overflows() const override { return false; }

private:
    std::string string_;
    std::string placeholder_;
    TextStyle style_;
    Color placeholderColor_{152, 155, 166};
    int maxLength_ = 0;
    bool password_ = false;
    bool attached_ = false;
    Listener listener_;
    Task returnHandler_;
};

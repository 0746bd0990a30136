#pragma once

#include "engine/widget/Text.h"
#include "engine/widget/TextField.h"
#include "util/RichTextParams.h"

// What texts and text fields can do with the game's colours and markup.

/// `C2` shows a quality colour in its second form, for light ground.
enum class ColorScheme { C1, C2 };

/// Sets the text's colour, and for a quality colour that quality's outline. A "C1" or "C2" in the text's extension
/// data wins over `scheme`.
void changeColor(Text& text, Color color, ColorScheme scheme = ColorScheme::C1);

/// "/maximum" on the text, and on its child "txtNumerator" the current value: green when it is enough, else red.
void handlePercent(Text& text, double current, double maximum);

struct ChangeStringOptions {
    /// Cuts the text short with an ellipsis: a plain one beyond `maxChars` characters, a rich one at its width.
    bool oneLine = false;
    int maxChars = 10;
    /// A rich text leaves the label's own string empty.
    bool hideText = false;
    /// A rich text narrows the label to its own width.
    bool autoFit = true;
};

/// Shows a text that may hold colour codes ("提升#G20%#", with R, G, B, C, Y, P or F) and emoji ("#012"), in place of
/// the label's children. Rich rows are as high as the label was before, and as wide as its maximum width, else its
/// stored original width, else its width.
void changeString(Text& text, std::string_view content, const ChangeStringOptions& options = {});
/// Whether `changeString` would show it as rich text.
bool isRich(std::string_view content);
/// An element for each character and emoji, in the text's font size.
RichTextElements parseTable(const Text& text, std::string_view content);

/// Sets the field's listener, and keeps the field above the phone's keyboard.
TextField& onEvent(TextField& field, TextField::Listener listener = {});

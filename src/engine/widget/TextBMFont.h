#pragma once

#include "engine/widget/Text.h"

/// A text in a picture font, which decides its size and looks.
class TextBMFont : public Text {
public:
    explicit TextBMFont(std::string_view text = "", std::string_view fntFile = "");

    void setFntFile(std::string_view path) { setFontName(path); }
    const std::string& getFntFile() const { return getFontName(); }

protected:
    Ref<Node> cloneSelf() const override;
};

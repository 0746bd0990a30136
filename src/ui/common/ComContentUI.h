#pragma once

#include "ui/common/UIer.h"

struct ComContentParams {
    /// Lines that may hold colour codes, separated by line feeds.
    std::string desc;
};

/// Shows the text behind a help button; any tap closes it.
class ComContentUI : public UIer {
public:
    explicit ComContentUI(const ComContentParams& params);

private:
    Ref<Widget> makeLine(const std::string& line) const;
};

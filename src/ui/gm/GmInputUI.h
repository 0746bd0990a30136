#pragma once

#include <optional>

#include "ui/common/UIer.h"
#include "ui/gm/DelegateGm.h"

class TextField;
struct KeyEvent;

/// The developers' command line: the presets, a field, send and batch. Every send, batch, Escape or tap beside it
/// closes it.
class GmInputUI : public UIer {
public:
    GmInputUI();

    /// The desktop, and the test channels of the settings; nowhere else do the developer tools open.
    static bool isAllowed();

    void send();
    void runBatch();
    /// The preset before or after the chosen one; the ends hold.
    void choosePrevious();
    void chooseNext();
    std::optional<size_t> getChosen() const { return chosen_; }

private:
    void fillPresets();
    void choose(size_t index);
    void onKey(const KeyEvent& event);

    DelegateGm delegate_;
    TextField* field_ = nullptr;
    std::optional<size_t> chosen_;
};

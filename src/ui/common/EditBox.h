#pragma once

#include "engine/widget/TextField.h"

class EditBox;

struct EditBoxEvent {
    /// "began", "changed", "return" or "ended".
    std::string_view name;
    EditBox& target;
};

struct EditBoxParams {
    std::string res = "uires/common/btn_b_11.png";
    /// By default 300 narrower than the screen, and 60 high.
    std::optional<Size> size = {};
    std::string fontName{kDefaultFont};
};

/// A ready-made text field on a picture, which reports its events by name.
class EditBox : public TextField {
public:
    using Handler = Callback<void(const EditBoxEvent&)>;

    EditBox();
    /// In the upper half of the screen, with a handler that logs the events.
    static Ref<EditBox> createAndInit(const EditBoxParams& params = {});

    EditBox& onEditHandler(Handler handler);
    EditBox& removeEditHandler() { return onEditHandler({}); }

private:
    Handler handler_;
};

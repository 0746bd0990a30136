#pragma once

#include "ui/common/ModalDialogParams.h"
#include "ui/common/UIer.h"

/// The standard dialog; a ticked check box is stored under the record key.
class ModalDialog : public UIer {
public:
    ModalDialog(const ModalDialogParams& params, bool showCheckBox, const std::string& recordKey);

protected:
    int defaultZOrder() const override { return UIZorder::Dialog; }
};

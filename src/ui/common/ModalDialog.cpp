#include "ui/common/ModalDialog.h"

#include "engine/core/Findings.h"

ModalDialog::ModalDialog(const ModalDialogParams& /*params*/, bool /*showCheckBox*/, const std::string& /*recordKey*/) {
    notYetBuilt("ModalDialog::ModalDialog");
}

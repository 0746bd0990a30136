#include "ui/common/DupJieSuan.h"

#include "engine/core/Findings.h"

DupJieSuan::DupJieSuan(const AttrList& /*goods*/, const std::string& /*text*/, Task closed) {
    notYetBuilt("DupJieSuan::DupJieSuan");
    closed();
}

/*
 * Keeps a node's extension data and passes it to the registry's hook, if one is set and the data
 * is not empty.
 */
#include "engine/layout/LayoutData.h"

#include "engine/core/Json.h"
#include "engine/core/Services.h"
#include "engine/layout/LayoutRegistry.h"

Value LayoutData::decodeExtensionData() const {
    return extensionData_.empty() ? Value() : tryParseJson(extensionData_).value_or(Value());
}

void LayoutData::setExtensionData(std::string json) {
    extensionData_ = json;
    const auto& hook = service<LayoutRegistry>().onExtensionData;
    if (hook && !json.empty()) hook(node(), json);
}

void LayoutData::cloneOnto(Node& copy) const {
    LayoutData& twin = copy.component<LayoutData>();
    twin.clickName = clickName;
    twin.layoutPath = layoutPath;
    // Goes through the setter, so that the hook hears of the copy too.
    twin.setExtensionData(extensionData_);
}

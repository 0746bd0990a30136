#include "config/ConfigEntry.h"

#include "config/ConfigCom.h"
#include "engine/core/Services.h"

ConfigEntry::ConfigEntry(std::string file, bool readsOtherEntries)
    : file_(std::move(file)), readsOtherEntries_(readsOtherEntries) {
    ConfigCom::entries().push_back(this);
}

ConfigEntry::~ConfigEntry() {
    std::erase(ConfigCom::entries(), this);
    delete content_;
}

void ConfigEntry::substitute(std::string text) const {
    service<ConfigCom>().substitute(file_, std::move(text));
}

const ConfigEntry::Content& ConfigEntry::content() const {
    // Its first use in a run drops what the previous run left and this one's files no longer match.
    ConfigCom& config = service<ConfigCom>();
    if (!content_) config.build(*this);
    return *content_;
}

#pragma once

#include "ui/common/SpinnerView.h"

/// The spinner that shows while an archive is unpacked.
class LoadUnzipFile : public SpinnerView {
public:
    explicit LoadUnzipFile(BaseCom* ctrler) : SpinnerView(ctrler, "ui/common/wait_unzip_all") {}

    void setCheckUnzipfile(std::string archive) { archive_ = std::move(archive); }
    const std::string& getCheckUnzipfile() const { return archive_; }

private:
    std::string archive_;
};

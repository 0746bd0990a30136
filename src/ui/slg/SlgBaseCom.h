#pragma once

#include "lib/BaseCom.h"

/// The world's parameters and state, and the requests that change them.
class SlgBaseCom : public BaseCom {
public:
    void openContestMainUi(std::optional<int> landId = {});
    void openSpyReportUI(int64_t reportId, std::optional<int64_t> mailId = {});
    void opeSlgWarReportUI(int64_t reportId, std::optional<int64_t> mailId = {}, bool shared = false);
};

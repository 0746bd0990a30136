#pragma once

#include <string>

/// Where screenshots go; empty unless the tests run as the tour.
std::string& tourFolder();

/// Leaves this process's findings in the tour folder, for the report.
void writeTourFindings();

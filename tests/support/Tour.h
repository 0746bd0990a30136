#pragma once

#include <string>

#include "engine/core/Geometry.h"

/// Where screenshots go; empty unless the tests run as the tour.
std::string& tourFolder();

/// The window that every test starts with on the tour, in pixels; empty for the ordinary phone shape.
Size& tourShape();

/// Leaves this process's findings in the tour folder, for the report.
void writeTourFindings();

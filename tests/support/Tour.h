#pragma once

#include <string>

#include "engine/core/Geometry.h"

/// Where screenshots go; empty unless the tests run as the tour.
std::string& tourFolder();

/// The window that every test starts with on the tour, in pixels; empty for the ordinary phone shape.
Size& tourShape();

/// Remembers that the running test drew the screenshot of that name, so that the report can name the tests that
/// share one.
void noteShotTaken(std::string_view name);
/// Remembers how many times over the screenshot of that name painted the screen.
void noteOverdraw(std::string_view name, double overdraw);

/// Leaves this process's findings and screenshots in the tour folder, for the report.
void writeTourFindings();

#pragma once

#include <optional>

/// The process's one GL context: the window's, or else one without a surface. It outlives the services, since making
/// it takes longer than most tests.
namespace glContext {

bool exists();
/// Makes the context without a surface unless there is one; throws when the system has no GL ES driver.
void require();
/// Whether the pixels are drawn by the CPU, a software rasterizer, as the driver's name tells; asked once, of the
/// current context.
bool drawsInSoftware();
/// Overrides what the driver tells, so that a test can draw both ways; none goes back to the driver's word.
void assumeSoftware(std::optional<bool> software);
/// The window says when its context has become current, and when it has gone.
void setWindowOpen(bool open);

}  // namespace glContext

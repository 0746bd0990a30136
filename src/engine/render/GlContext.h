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
/// Whether one framebuffer's pixels can be copied into another's without drawing (GL ES 3), which a software driver
/// does as a plain copy of memory where both hold their pixels alike; asked once, of the current context.
bool canBlit();
/// Whether a texture can hold its pixels in the byte order of the window's (blue first), as the window system's own
/// buffers do.
bool hasWindowByteOrder();
/// Overrides what the driver tells of copies, as `assumeSoftware` does of drawing.
void assumeBlit(std::optional<bool> blit);
/// The window says when its context has become current, and when it has gone.
void setWindowOpen(bool open);

}  // namespace glContext

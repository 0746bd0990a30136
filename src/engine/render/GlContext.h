#pragma once

/// The process's one GL context: the window's, or else one without a surface. It outlives the services, since making
/// it takes longer than most tests.
namespace glContext {

bool exists();
/// Makes the context without a surface unless there is one; throws when the system has no GL ES driver.
void require();
/// The window says when its context has become current, and when it has gone.
void setWindowOpen(bool open);

}  // namespace glContext

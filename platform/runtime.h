// The end of the process, orderly or not.
#pragma once

#include <cstddef>
#include <optional>

namespace ombrelix {

using ExitRoutine = void (*)();

// Adds a routine for EndProgram to run, unless it is there already.
void RegisterExitRoutine(ExitRoutine routine);

// Destroys the windows, runs the exit routines in the order of registration and ends the process.
[[noreturn]] void EndProgram(int exit_code);

// Shows the error box, or prints its text where no box can be shown, and ends the process with -1
// without running the exit routines. The message is UTF-8, since converting it would take memory.
[[noreturn]] void FatalError(const char* message, std::optional<int> number = {});

// The fatal error of a failed allocation. In this runtime, `new` ends there instead of throwing.
[[noreturn]] void OutOfMemory(std::size_t bytes_asked_for);

// What the window layer does for the runtime once it has a display.
struct Desktop {
  void (*show_error_box)(const char* caption, const char* text);
  void (*destroy_windows)();
};
void AttachDesktop(Desktop desktop);

}  // namespace ombrelix

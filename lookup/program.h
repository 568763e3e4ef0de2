// The program's start and end.
#pragma once

namespace ombrelix {

int ProgramMain();

// Runs before the main window is first shown, so that it opens with the results for "cat".
void OnMainWindowCreated();
[[noreturn]] void OnMainWindowDestroyed();

}  // namespace ombrelix

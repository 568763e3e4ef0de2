// The commands on the selected row, and the handlers that hide the details window.
#pragma once

namespace ombrelix {

// Both do nothing while no row is selected.
void OnCopyCommand();
void OnViewDetails();

void OnMainWindowMouseDown(int x, int y, int shift_state);
void OnQueryMouseDown(int x, int y, int shift_state);
void OnSearchButtonMouseDown(int x, int y, int shift_state);
void OnResultLabelMouseDown(int x, int y, int shift_state);
void OnCloseHintMouseDown(int x, int y, int shift_state);
void OnResultListClick();

}  // namespace ombrelix

// The main window's own handlers.
#pragma once

namespace ombrelix {

// Searches for the query box's text, and shows the result on the label and in the list.
void SearchCatalogue();

void OnQueryKeyDown(int key_code, int shift_state);
void OnResultListRightClick();

}  // namespace ombrelix

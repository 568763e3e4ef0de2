#include "lookup/main_window.h"

#include "lookup/data/windows.h"
#include "lookup/search.h"
#include "platform/ui/ui.h"

namespace ombrelix {

void SearchCatalogue() {
  const auto [label, rows] =
      Search(ReadProperty<GbkText>(MainWindow, QueryBox, PropertyIndex::Content));
  WriteProperty(MainWindow, ResultLabel, PropertyIndex::Text, label);
  ListViewDeleteAllItems(ResultList);
  for (auto row = rows.rbegin(); row != rows.rend(); ++row) ListViewInsertItem(ResultList, 0, *row);
}

void OnQueryKeyDown(int key_code, int /*shift_state*/) {
  if (key_code == kEnterKey) SearchCatalogue();
}

void OnResultListRightClick() {
  PopupMenu(MainWindow, OperationsMenu, MouseScreenX(), MouseScreenY());
}

}  // namespace ombrelix

#include "lookup/detail_window.h"

#include <optional>

#include "lookup/data/windows.h"
#include "lookup/text_helpers.h"
#include "platform/text/encoding.h"
#include "platform/ui/ui.h"

namespace ombrelix {
namespace {

// A build setting: the host, with its port if need be, that has a page for each command.
const GbkText ReferenceSiteHost = FromUtf8(REFERENCE_SITE_HOST);

std::optional<GbkText> SelectedCommandName() {
  const int row = ReadProperty<int>(MainWindow, ResultList, PropertyIndex::CurrentItem);
  const GbkText line = ListViewGetItemText(ResultList, row, 0);
  if (line.empty()) return std::nullopt;
  // Names such as apt-get hold a hyphen, so cut at the whole separator.
  ArrayBlock fields = SplitText(line, " - "_gbk);
  return TrimBlanks(fields.front());
}

int OfMainWindow(PropertyIndex property) {
  return ReadProperty<int>(MainWindow, kWindowItself, property);
}

void SetOfDetailWindow(PropertyIndex property, const PropertyValue& value) {
  WriteProperty(DetailWindow, kWindowItself, property, value);
}

void HideDetailWindow() { SetOfDetailWindow(PropertyIndex::visible, false); }

}  // namespace

void OnCopyCommand() {
  if (const auto name = SelectedCommandName()) SetClipboardText(*name);
}

void OnViewDetails() {
  using enum PropertyIndex;
  const auto name = SelectedCommandName();
  if (!name) return;
  WriteProperty(
      DetailWindow, PageViewer, url,
      "http://"_gbk + ReferenceSiteHost + "/Apps/LinuxCommand/c/"_gbk + *name + ".html"_gbk);
  // Show first: a window that was dragged and then hidden ignores a move until it is shown again.
  SetOfDetailWindow(visible, true);
  SetOfDetailWindow(top, OfMainWindow(top) + 20);
  SetOfDetailWindow(left, static_cast<int>(OfMainWindow(left) + OfMainWindow(width) / 2.0));
}

void OnMainWindowMouseDown(int /*x*/, int /*y*/, int /*shift_state*/) { HideDetailWindow(); }
void OnQueryMouseDown(int /*x*/, int /*y*/, int /*shift_state*/) { HideDetailWindow(); }
void OnSearchButtonMouseDown(int /*x*/, int /*y*/, int /*shift_state*/) { HideDetailWindow(); }
void OnResultLabelMouseDown(int /*x*/, int /*y*/, int /*shift_state*/) { HideDetailWindow(); }
void OnCloseHintMouseDown(int /*x*/, int /*y*/, int /*shift_state*/) { HideDetailWindow(); }
void OnResultListClick() { HideDetailWindow(); }

}  // namespace ombrelix

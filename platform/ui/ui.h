// What a program does with its windows. No toolkit shows through this header.
#pragma once

#include <variant>
#include <vector>

#include "platform/text/gbk_text.h"
#include "platform/ui/description.h"

namespace ombrelix {

// Connects to the display, if there is one, and takes the descriptions of the program's windows.
void InitRuntime(std::vector<WindowDescription> descriptions);

// Creates a window, raises its Created event and shows it. Failing that, it is a fatal error.
void LoadStartWindow(WindowId window);

// The same for a further window, without a parent and not modal; false when it cannot be created.
// It comes on screen only with the next turn of the message loop, so hiding it at once causes no
// flicker.
bool LoadWindow(WindowId window);

// Dispatches events until the start window has been destroyed.
void RunMessageLoop();

enum class PropertyIndex {
  left,         // int, read and written: a window's frame on the screen.
  top,          // int, likewise.
  width,        // int, read: the outer width of a window or a control.
  visible,      // bool, written: true also makes the window the active one.
  Content,      // GbkText, read: an EditBox's text.
  Text,         // GbkText, written: a Label's text.
  CurrentItem,  // int, read: a ListView's selected row from 0, or -1.
  url,          // GbkText, written: each write makes an HtmlViewer load that page.
};
using PropertyValue = std::variant<int, bool, GbkText>;

// Naming a component or a property that is not there is a mistake in the program, and throws.
PropertyValue ReadProperty(WindowId window, ComponentId component, PropertyIndex property);
void WriteProperty(WindowId window, ComponentId component, PropertyIndex property,
                   const PropertyValue& value);

template <typename Value>
Value ReadProperty(WindowId window, ComponentId component, PropertyIndex property) {
  return std::get<Value>(ReadProperty(window, component, property));
}

enum class Alignment { kLeft = 0, kCentred = 1, kRight = 2 };

// A list holds one text for each row, in its column 0. The alignment is the title's; rows are drawn
// left-aligned.
void ListViewInsertColumn(ComponentId list, int position, const GbkText& title, int width,
                          Alignment alignment);
void ListViewDeleteAllItems(ComponentId list);
void ListViewInsertItem(ComponentId list, int position, const GbkText& caption);
// Empty for a cell that is not there.
GbkText ListViewGetItemText(ComponentId list, int row, int column);

// Shows a menu's items with their top-left corner at a point of the screen, until the menu closes.
void PopupMenu(WindowId window, ComponentId menu, int x, int y);

int MouseScreenX();
int MouseScreenY();

void SetClipboardText(const GbkText& text);

}  // namespace ombrelix

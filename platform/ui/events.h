// From GDK's events to the program's handlers.
#pragma once

#include <gtkmm/widget.h>

#include "platform/ui/description.h"

namespace ombrelix::ui {

// Cleared for good when the program begins to end.
inline bool raising_events = true;

template <typename... Arguments>
void Raise(void (*handler)(Arguments...), Arguments... arguments) {
  if (handler && raising_events) handler(arguments...);
}

int KeyCodeOf(const GdkEventKey& event);
int ShiftStateOf(guint modifiers);

// False for the extra events that GDK adds to a double or triple click.
bool IsLeftPress(const GdkEventButton& event);

void RaiseMouseEvent(MouseHandler handler, const GdkEventButton& event);
void BindLeftButtonDown(Gtk::Widget& widget, MouseHandler handler);

}  // namespace ombrelix::ui

#include "platform/ui/events.h"

namespace ombrelix::ui {

int KeyCodeOf(const GdkEventKey& event) {
  switch (event.keyval) {
    case GDK_KEY_Tab:
    case GDK_KEY_KP_Tab:
    case GDK_KEY_ISO_Left_Tab:
      return kTabKey;
    case GDK_KEY_Return:
    case GDK_KEY_KP_Enter:
    case GDK_KEY_ISO_Enter:
      return kEnterKey;
    case GDK_KEY_Escape:
      return kEscKey;
    default:
      const guint32 character = gdk_keyval_to_unicode(gdk_keyval_to_upper(event.keyval));
      return character < 0x80 && g_ascii_isalnum(character) ? static_cast<int>(character) : 0;
  }
}

int ShiftStateOf(guint modifiers) {
  return (modifiers & GDK_CONTROL_MASK ? kCtrlHeld : 0) +
         (modifiers & GDK_SHIFT_MASK ? kShiftHeld : 0) + (modifiers & GDK_MOD1_MASK ? kAltHeld : 0);
}

bool IsLeftPress(const GdkEventButton& event) {
  return event.type == GDK_BUTTON_PRESS && event.button == GDK_BUTTON_PRIMARY;
}

void RaiseMouseEvent(MouseHandler handler, const GdkEventButton& event) {
  Raise(handler, static_cast<int>(event.x), static_cast<int>(event.y), ShiftStateOf(event.state));
}

void BindLeftButtonDown(Gtk::Widget& widget, MouseHandler handler) {
  widget.signal_button_press_event().connect_notify([handler](GdkEventButton* event) {
    if (IsLeftPress(*event)) RaiseMouseEvent(handler, *event);
  });
}

}  // namespace ombrelix::ui

// Windows as data: what they hold, how they behave, and which handler each event runs. Texts here
// are UTF-8, like the sources. An event without a handler does nothing, and every event goes on to
// its usual processing after its handler.
#pragma once

#include <variant>
#include <vector>

namespace ombrelix {

enum class WindowId : int {};
enum class ComponentId : int {};

// Every window is also a component of itself.
inline constexpr ComponentId kWindowItself{0};

// A shift state is the sum of these.
enum ShiftKey { kCtrlHeld = 1, kShiftHeld = 2, kAltHeld = 4 };

// Key codes are these, and for a letter or a digit (the keypad's too) its capital in ASCII. Any
// other key is 0.
enum KeyCode { kTabKey = 9, kEnterKey = 13, kEscKey = 27 };

using Handler = void (*)();
using MouseHandler = void (*)(int x, int y, int shift_state);
using KeyHandler = void (*)(int key_code, int shift_state);

// In pixels. A control's bounds are taken from the corner below the menu bar.
struct Bounds {
  int left, top, width, height;
};

// One line of black text on white. It starts with the caret in front and nothing selected.
struct EditBox {
  ComponentId id;
  const char* name;
  Bounds bounds;
  const char* content = "";
  KeyHandler on_key_down;
  MouseHandler on_left_button_down;
};

// A push button for a click or Space; Enter does not press it.
struct Button {
  ComponentId id;
  const char* name;
  Bounds bounds;
  const char* caption = "";
  Handler on_clicked;
  MouseHandler on_left_button_down;
};

// One line of plain text, cut off with an ellipsis where it is too long. Line ends show as gaps.
struct Label {
  ComponentId id;
  const char* name;
  Bounds bounds;
  const char* text = "";
  MouseHandler on_left_button_down;
};

// A label that lets the window's background show through, as all labels here do.
using TransLabel = Label;

// Unsorted rows of black text on white, under a header and between grid lines. At most one row is
// selected, and it is highlighted only while the list has the focus.
struct ListView {
  ComponentId id;
  const char* name;
  Bounds bounds;
  Handler on_left_clicked;
  Handler on_right_clicked;
};

// A sandboxed web view, empty until its `url` is written. It is never offline and always silent: it
// loads from the network, keeps nothing on disk, and opens no dialog, window or download.
struct HtmlViewer {
  ComponentId id;
  const char* name;
  Bounds bounds;
  int FontSize = 2;  // From 0, the smallest, to 4.
};

using ControlDescription = std::variant<EditBox, Button, Label, ListView, HtmlViewer>;

struct MenuItem {
  ComponentId id;
  const char* caption;
  Handler on_chosen;
};

struct Menu {
  ComponentId id;
  const char* caption;
  std::vector<MenuItem> items;
};

enum class Border { kNone = 0, kFixed = 2 };
enum class StartPosition { kAtBounds = 0, kCentred = 1 };

// A request to close the start window destroys it; any other window is only hidden.
struct WindowDescription {
  WindowId id;
  const char* title = "";
  Bounds bounds;  // Of the frame, on the screen. It grows where the controls would be cut off.
  ombrelix::Border Border;
  bool ControlBox;
  bool MaxButton;
  bool MinButton;
  ombrelix::StartPosition StartPosition;
  bool Movable;
  bool EnterMovesFocus;
  bool EscCloses;
  bool ShowInTaskbar;
  bool DragAnywhere;
  bool visible;
  Handler on_created;
  MouseHandler on_left_button_down;  // On the background, outside the controls.
  Handler on_destroyed;
  std::vector<Menu> menus;
  std::vector<ControlDescription> controls;  // Tab goes through them from the last to the first.
};

}  // namespace ombrelix

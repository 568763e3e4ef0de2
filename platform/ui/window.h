#pragma once

#include <gtkmm/box.h>
#include <gtkmm/eventbox.h>
#include <gtkmm/menu.h>
#include <gtkmm/window.h>

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/canvas.h"
#include "platform/ui/component.h"

namespace ombrelix::ui {

// A window built from its description, hidden at first.
class Window : public Component, public sigc::trackable {
 public:
  // The description must outlive the window.
  Window(const WindowDescription& description, bool is_start_window);

  PropertyValue Read(PropertyIndex property) override;
  void Write(PropertyIndex property, const PropertyValue& value) override;

  // Null when the window has no such component.
  Component* Find(ComponentId id);

  void Show();
  // Shows the window with the next turn of the message loop, unless it is hidden before.
  void ShowSoon();
  void PopupMenu(ComponentId id, int x, int y);

 private:
  void AddMenuBar();
  void AddControls();
  void SetUpFrame();
  void FitIntoFrame();
  Gdk::Point StartCorner();
  Gdk::Point Corner();
  void MoveTo(Gdk::Point corner);
  void MoveFocus(bool backward);
  Control* FocusedControl();

  bool OnKeyPress(GdkEventKey* event);
  bool OnBackgroundPress(GdkEventButton* event);
  bool OnCloseRequest(GdkEventAny* event);

  const WindowDescription& description_;
  const bool is_start_window_;
  Gtk::Window window_;
  Gtk::Box client_area_{Gtk::ORIENTATION_VERTICAL};
  Gtk::EventBox background_;
  Canvas canvas_;
  std::vector<std::unique_ptr<Control>> controls_;
  std::vector<Control*> tab_order_;
  std::map<ComponentId, Gtk::Menu> popup_menus_;
  sigc::connection pending_show_;
  // Where the window was sent during the current event; the window manager follows later.
  std::optional<Gdk::Point> requested_corner_;
};

}  // namespace ombrelix::ui

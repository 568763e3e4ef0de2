/*
 * Builds a GTK window from its description and then answers to both its callers and GTK. The
 * constructor adds menus, controls and frame in that order, then places the window and sets the
 * first focus, all while the window is still hidden. Afterwards reads and writes of properties
 * come in through Read and Write, and keys, presses and close requests through the signal
 * handlers. Both sides meet in the tab order, the popup menus and the corner last asked for.
 */
#include "platform/ui/window.h"

#include <gdkmm/monitor.h>
#include <glibmm/main.h>
#include <gtk/gtk.h>
#include <gtkmm/menubar.h>

#include <algorithm>

#include "platform/ui/controls.h"
#include "platform/ui/events.h"
#include "platform/ui/frame.h"
#include "platform/ui/style.h"

namespace ombrelix::ui {
namespace {

// Each item's slot holds its own copy of the handler. The children are shown here because a popup
// menu is not inside client_area_, so show_all() there does not reach it.
void AddItems(Gtk::Menu& menu, const Menu& description) {
  for (const MenuItem& item : description.items) {
    auto* widget = Gtk::make_managed<Gtk::MenuItem>(item.caption);
    widget->signal_activate().connect([handler = item.on_chosen] { Raise(handler); });
    menu.append(*widget);
  }
  menu.show_all_children();
}

// A display need not name a primary monitor, so the first one stands in. With no monitor at all
// the rectangle stays empty.
Gdk::Rectangle PrimaryScreen() {
  const auto display = Gdk::Display::get_default();
  auto monitor = display->get_primary_monitor();
  if (!monitor) monitor = display->get_monitor(0);
  Gdk::Rectangle area;
  if (monitor) monitor->get_geometry(area);
  return area;
}

}  // namespace

Window::Window(const WindowDescription& description, bool is_start_window)
    : description_(description), is_start_window_(is_start_window) {
  window_.set_title(description.title);
  window_.set_skip_taskbar_hint(!description.ShowInTaskbar);
  window_.add(client_area_);
  FollowTheme(window_);
  AddMenuBar();
  AddControls();
  // Shows the contents only; window_ itself stays hidden until Show().
  client_area_.show_all();
  SetUpFrame();
  const Gdk::Point corner = StartCorner();
  window_.move(corner.get_x(), corner.get_y());
  // Nothing has the focus yet, so this goes to tab_order_[0].
  MoveFocus(/*backward=*/false);

  // The false connects the handler ahead of GTK's own, so a key that OnKeyPress takes never
  // reaches the default handling.
  window_.signal_key_press_event().connect(sigc::mem_fun(*this, &Window::OnKeyPress), false);
  // Only the key rules move the focus; GTK would move it with the arrow keys as well.
  window_.signal_focus().connect([](Gtk::DirectionType) { return true; }, false);
  window_.signal_delete_event().connect(sigc::mem_fun(*this, &Window::OnCloseRequest));
  background_.signal_button_press_event().connect(sigc::mem_fun(*this, &Window::OnBackgroundPress));
}

void Window::AddMenuBar() {
  if (description_.menus.empty()) return;
  auto* bar = Gtk::make_managed<Gtk::MenuBar>();
  for (const Menu& menu : description_.menus) {
    auto* items = Gtk::make_managed<Gtk::Menu>();
    AddItems(*items, menu);
    auto* title = Gtk::make_managed<Gtk::MenuItem>(menu.caption);
    title->set_submenu(*items);
    bar->append(*title);

    // A GTK menu that hangs in a bar cannot also pop up elsewhere.
    AddItems(popup_menus_[menu.id], menu);
    // A std::map never moves its elements, so a menu stays where it is as others are added.
    popup_menus_[menu.id].attach_to_widget(window_);
  }
  client_area_.pack_start(*bar, Gtk::PACK_SHRINK);
}

void Window::AddControls() {
  for (const ControlDescription& description : description_.controls) {
    // std::visit chooses the MakeControl overload for the kind of control held. The control lives
    // on the heap, so the plain pointers in tab_order_ stay valid when controls_ grows.
    Control& control = *controls_.emplace_back(
        std::visit([](const auto& kind) { return MakeControl(kind); }, description));
    atk_object_set_accessible_id(gtk_widget_get_accessible(control.Outer().gobj()), control.name);
    canvas_.Place(control.Outer(), control.bounds);
    // Inserting at the front makes the tab order the reverse of the description: tab stops A, B, C
    // are visited as C, B, A.
    if (control.IsTabStop()) tab_order_.insert(tab_order_.begin(), &control);
  }
  background_.add(canvas_);
  client_area_.pack_start(background_);
}

void Window::SetUpFrame() {
  const bool framed = description_.Border != Border::kNone;
  window_.set_resizable(false);
  window_.set_decorated(framed);
  // There is no GdkWindow before the widget is realized, and the hints below need one. Realizing
  // does not show the window.
  gtk_widget_realize(GTK_WIDGET(window_.gobj()));
  GdkWindow* surface = window_.get_window()->gobj();
  gdk_window_set_functions(
      surface, static_cast<GdkWMFunction>((description_.ControlBox ? GDK_FUNC_CLOSE : 0) |
                                          (description_.MaxButton ? GDK_FUNC_MAXIMIZE : 0) |
                                          (description_.MinButton ? GDK_FUNC_MINIMIZE : 0) |
                                          (description_.Movable ? GDK_FUNC_MOVE : 0)));
  if (framed) {
    // Window managers differ in which of the two hints they follow; some only disable a box.
    gdk_window_set_decorations(
        surface, static_cast<GdkWMDecoration>(GDK_DECOR_BORDER | GDK_DECOR_TITLE |
                                              (description_.ControlBox ? GDK_DECOR_MENU : 0) |
                                              (description_.MaxButton ? GDK_DECOR_MAXIMIZE : 0) |
                                              (description_.MinButton ? GDK_DECOR_MINIMIZE : 0)));
    RequestFrame(surface);
  }
  FitIntoFrame();
  // The window manager's reply was an estimate, and its theme may change.
  window_.signal_property_notify_event().connect_notify([this](GdkEventProperty* event) {
    // The removal of a property raises the same event, so only a new value refits the contents.
    if (IsFrameChange(*event) && event->state == GDK_PROPERTY_NEW_VALUE) FitIntoFrame();
  });
}

// The described bounds include the frame, so the contents get what remains: a width of 400 with a
// frame of 10 leaves 390. The window cannot be resized and so follows this request. The lower
// limit of 0 matters because GTK reads -1 as "no size requested".
void Window::FitIntoFrame() {
  const FrameSize frame = FrameOf(window_.get_window()->gobj()).value_or(FrameSize{});
  client_area_.set_size_request(std::max(description_.bounds.width - frame.width, 0),
                                std::max(description_.bounds.height - frame.height, 0));
}

Gdk::Point Window::StartCorner() {
  const Bounds& bounds = description_.bounds;
  if (description_.StartPosition == StartPosition::kAtBounds) return {bounds.left, bounds.top};
  // The monitor's own offset counts: on a screen that starts at x 1920 and is 1920 wide, a window
  // 400 wide goes to 1920 + 760 = 2680.
  const Gdk::Rectangle screen = PrimaryScreen();
  return {screen.get_x() + (screen.get_width() - bounds.width) / 2,
          screen.get_y() + (screen.get_height() - bounds.height) / 2};
}

// Prefers the corner just asked for, since GTK may still report the old one until the window
// manager has acted.
Gdk::Point Window::Corner() {
  if (requested_corner_) return *requested_corner_;
  int x = 0;
  int y = 0;
  window_.get_position(x, y);
  return {x, y};
}

// Remembers the corner so that writing left and then top adds up. From (10, 20), left = 100 and
// top = 200 end at (100, 200); without the memory the second write could still read x as 10 and
// undo the first. The idle callback drops the memory once pending events are done, and track_obj
// cancels it if the window is destroyed first.
void Window::MoveTo(Gdk::Point corner) {
  window_.move(corner.get_x(), corner.get_y());
  requested_corner_ = corner;
  Glib::signal_idle().connect_once(sigc::track_obj([this] { requested_corner_.reset(); }, *this));
}

PropertyValue Window::Read(PropertyIndex property) {
  switch (property) {
    case PropertyIndex::left:
      return Corner().get_x();
    case PropertyIndex::top:
      return Corner().get_y();
    case PropertyIndex::width: {
      Gdk::Rectangle frame;
      // The extents take in the window manager's frame, which matches how the described width is
      // meant.
      window_.get_window()->get_frame_extents(frame);
      return frame.get_width();
    }
    default:
      return Component::Read(property);
  }
}

void Window::Write(PropertyIndex property, const PropertyValue& value) {
  switch (property) {
    case PropertyIndex::left:
      return MoveTo({std::get<int>(value), Corner().get_y()});
    case PropertyIndex::top:
      return MoveTo({Corner().get_x(), std::get<int>(value)});
    case PropertyIndex::visible:
      // Either value overrides a show that ShowSoon() has queued; otherwise a window hidden in the
      // meantime would come back.
      pending_show_.disconnect();
      return std::get<bool>(value) ? Show() : window_.hide();
    default:
      return Component::Write(property, value);
  }
}

Component* Window::Find(ComponentId id) {
  if (id == kWindowItself) return this;
  const auto found = std::ranges::find(controls_, id, &Control::id);
  return found == controls_.end() ? nullptr : found->get();
}

void Window::Show() {
  // On a hidden window, present() would only show it and leave the focus to the window manager.
  window_.show();
  window_.present(gtk_get_current_event_time());
}

void Window::ShowSoon() {
  // Returning false makes the idle callback run once. The connection is kept so that a write to
  // visible can cancel it.
  pending_show_ =
      Glib::signal_idle().connect(sigc::bind_return(sigc::mem_fun(*this, &Window::Show), false));
}

// Returns only after the menu has closed, running the GTK loop meanwhile, so other handlers can
// run before this call ends. An id without a menu makes at() throw.
void Window::PopupMenu(ComponentId id, int x, int y) {
  Gtk::Menu& menu = popup_menus_.at(id);
  int origin_x = 0;
  int origin_y = 0;
  window_.get_window()->get_origin(origin_x, origin_y);
  // GTK wants the place relative to the window, while x and y are on the screen: with the origin
  // at 300, an x of 350 becomes 50.
  menu.popup_at_rect(window_.get_window(), {x - origin_x, y - origin_y, 1, 1},
                     Gdk::GRAVITY_NORTH_WEST, Gdk::GRAVITY_NORTH_WEST, nullptr);
  while (menu.get_mapped()) gtk_main_iteration();
}

// Compares against the canvas's focus child, so a control also counts when the focus is on a
// widget inside its outer one. Controls that are no tab stops give null.
Control* Window::FocusedControl() {
  const auto found = std::ranges::find_if(
      tab_order_, [&](Control* control) { return &control->Outer() == canvas_.get_focus_child(); });
  return found == tab_order_.end() ? nullptr : *found;
}

void Window::MoveFocus(bool backward) {
  const auto count = std::ssize(tab_order_);
  if (count == 0) return;
  // Without a focused control the search ends at count, and the move starts at 0 in either
  // direction. With three stops, backward from 0 gives (0 + 2) % 3 = 2 and forward from 2 gives 0.
  const auto current = std::ranges::find(tab_order_, FocusedControl()) - tab_order_.begin();
  const auto next = current == count ? 0 : (current + (backward ? count - 1 : 1)) % count;
  tab_order_[next]->TakeFocus();
}

bool Window::OnKeyPress(GdkEventKey* event) {
  const int key = KeyCodeOf(*event);
  const int shift_state = ShiftStateOf(event->state);
  Control* focused = FocusedControl();
  const bool has_a_rule = key == kTabKey || key == kEscKey || key == kEnterKey;
  // The input method is asked before the rules apply; otherwise Esc or Enter meant for a
  // composition could close the window or move the focus.
  if (has_a_rule && focused && focused->InputMethodTakes(*event)) return true;

  // With nowhere else to go, Tab is the control's own: a page has its fields to move between.
  const bool moves_focus = key == kTabKey || (key == kEnterKey && description_.EnterMovesFocus);
  if (moves_focus && tab_order_.size() > 1) {
    MoveFocus(shift_state & kShiftHeld);
    return true;
  }
  if (key == kEscKey && shift_state == 0 && description_.EscCloses) {
    // close() sends a delete event, so this way out also passes through OnCloseRequest.
    window_.close();
    return true;
  }
  return focused && focused->KeyDown(key, shift_state);
}

bool Window::OnBackgroundPress(GdkEventButton* event) {
  // Presses that a control leaves unhandled arrive here too.
  if (!IsLeftPress(*event) || event->window != background_.get_window()->gobj()) return false;
  RaiseMouseEvent(description_.on_left_button_down, *event);
  if (description_.DragAnywhere) {
    // Hands the drag to the window manager, which expects screen coordinates, hence x_root and
    // y_root.
    window_.begin_move_drag(GDK_BUTTON_PRIMARY, static_cast<int>(event->x_root),
                            static_cast<int>(event->y_root), event->time);
  }
  return true;
}

// Returning true keeps GTK from destroying the window, so a closed window is only hidden and can
// be shown again. Closing the start window also ends the main loop, after its handler has run.
bool Window::OnCloseRequest(GdkEventAny* /*event*/) {
  window_.hide();
  if (is_start_window_) {
    Raise(description_.on_destroyed);
    gtk_main_quit();
  }
  return true;
}

}  // namespace ombrelix::ui

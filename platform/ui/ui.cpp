#include "platform/ui/ui.h"

#include <gdkmm/seat.h>
#include <gtk/gtk.h>
#include <gtkmm/clipboard.h>
#include <gtkmm/image.h>
#include <gtkmm/main.h>
#include <gtkmm/messagedialog.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <stdexcept>
#include <utility>

#include "platform/runtime.h"
#include "platform/text/encoding.h"
#include "platform/ui/events.h"
#include "platform/ui/list_view.h"
#include "platform/ui/style.h"
#include "platform/ui/window.h"

namespace ombrelix {
namespace {

// Stays empty when there is no display to build windows on.
std::vector<WindowDescription> window_descriptions;
std::map<WindowId, ui::Window> windows;

void ShowErrorBox(const char* caption, const char* text) {
  ui::raising_events = false;
  Gtk::MessageDialog box(text, /*use_markup=*/false, Gtk::MESSAGE_ERROR);
  box.set_title(caption);
  // GTK no longer draws a message box's icon by itself.
  Gtk::Image icon("dialog-error", Gtk::ICON_SIZE_DIALOG);
  icon.set_margin_top(12);
  icon.show();
  box.get_message_area()->pack_start(icon);
  box.get_message_area()->reorder_child(icon, 0);
  box.set_skip_taskbar_hint(false);
  box.set_position(Gtk::WIN_POS_CENTER);
  box.run();
}

void DestroyWindows() {
  ui::raising_events = false;
  // What was copied goes with the process, unless a clipboard manager takes it over.
  Gtk::Clipboard::get()->store();
  windows.clear();
}

// GLib tells of a failed allocation only by logging it, just before it aborts.
void OnGlibError(const char* domain, GLogLevelFlags level, const char* message, void* data) {
  constexpr std::string_view kFailure = "failed to allocate ";
  if (const char* failure = std::strstr(message, kFailure.data())) {
    OutOfMemory(std::strtoull(failure + kFailure.size(), nullptr, 10));
  }
  g_log_default_handler(domain, level, message, data);
}

// Null when the window cannot be created.
const WindowDescription* CreateWindow(WindowId id, bool is_start_window) {
  const auto description = std::ranges::find(window_descriptions, id, &WindowDescription::id);
  if (description == window_descriptions.end()) return nullptr;
  windows.try_emplace(id, *description, is_start_window);
  ui::Raise(description->on_created);
  return &*description;
}

ui::Component& FindComponent(WindowId window, ComponentId id) {
  if (ui::Component* component = windows.at(window).Find(id)) return *component;
  throw std::logic_error("the window has no such component");
}

ui::ListViewControl& FindList(ComponentId id) {
  for (auto& [window_id, window] : windows) {
    if (auto* list = dynamic_cast<ui::ListViewControl*>(window.Find(id))) return *list;
  }
  throw std::logic_error("no window has such a list");
}

Gdk::Point MousePosition() {
  int x = 0;
  int y = 0;
  Gdk::Display::get_default()->get_default_seat()->get_pointer()->get_position(x, y);
  return {x, y};
}

}  // namespace

void InitRuntime(std::vector<WindowDescription> descriptions) {
  g_log_set_handler("GLib", static_cast<GLogLevelFlags>(G_LOG_LEVEL_ERROR | G_LOG_FLAG_FATAL),
                    OnGlibError, nullptr);
  // The web view's graphics driver would keep a cache on disk. Set here, before there are threads.
  g_setenv("MESA_SHADER_CACHE_DISABLE", "true", TRUE);
  // Only under X11 (XWayland included) can a program place its own windows.
  gdk_set_allowed_backends("x11,*");
  if (!gtk_init_check(nullptr, nullptr)) return;
  Gtk::Main::init_gtkmm_internals();
  AttachDesktop({.show_error_box = ShowErrorBox, .destroy_windows = DestroyWindows});
  ui::InstallStyle();
  window_descriptions = std::move(descriptions);
}

void LoadStartWindow(WindowId window) {
  const WindowDescription* description = CreateWindow(window, /*is_start_window=*/true);
  if (!description) FatalError("载入启动窗口失败");
  if (description->visible) windows.at(window).Show();
}

bool LoadWindow(WindowId window) {
  const WindowDescription* description = CreateWindow(window, /*is_start_window=*/false);
  if (description && description->visible) windows.at(window).ShowSoon();
  return description != nullptr;
}

void RunMessageLoop() {
  if (!windows.empty()) gtk_main();
}

PropertyValue ReadProperty(WindowId window, ComponentId component, PropertyIndex property) {
  return FindComponent(window, component).Read(property);
}

void WriteProperty(WindowId window, ComponentId component, PropertyIndex property,
                   const PropertyValue& value) {
  FindComponent(window, component).Write(property, value);
}

void ListViewInsertColumn(ComponentId list, int position, const GbkText& title, int width,
                          Alignment alignment) {
  FindList(list).InsertColumn(position, title, width, alignment);
}

void ListViewDeleteAllItems(ComponentId list) { FindList(list).DeleteAllItems(); }

void ListViewInsertItem(ComponentId list, int position, const GbkText& caption) {
  FindList(list).InsertItem(position, caption);
}

GbkText ListViewGetItemText(ComponentId list, int row, int column) {
  return FindList(list).ItemText(row, column);
}

void PopupMenu(WindowId window, ComponentId menu, int x, int y) {
  windows.at(window).PopupMenu(menu, x, y);
}

int MouseScreenX() { return MousePosition().get_x(); }

int MouseScreenY() { return MousePosition().get_y(); }

void SetClipboardText(const GbkText& text) { Gtk::Clipboard::get()->set_text(ToUtf8(text)); }

}  // namespace ombrelix

#include "platform/ui/style.h"

#include <gtkmm/cssprovider.h>

namespace ombrelix::ui {
namespace {

// The layout is in pixels, so the font is too.
constexpr const char* kStyle = R"css(
window { font-size: 12px; }
window.light .on-background { color: black; }

menubar { padding: 0; }
menubar > menuitem { min-height: 0; padding: 2px 8px; }

.canvas > button { min-height: 0; min-width: 0; padding: 0; }

.canvas > entry {
  min-height: 0;
  padding: 0 4px;
  border-radius: 0;
  background: white;
  color: black;
  caret-color: black;
}
.canvas > entry:not(:focus) selection { background: transparent; color: black; }

treeview.view {
  background: white;
  color: black;
  border-left-color: #ececec;
  border-top-color: #ececec;
}
treeview.view:selected:focus,
treeview.view.under-menu:selected { background: #2a6fc9; color: white; }
treeview.view header button {
  min-height: 0;
  padding: 0;
  background: #fafafa;
  border-color: #dcdcdc;
  box-shadow: none;
}
treeview.view header button:active { background: #e4e4e4; }
)css";

}  // namespace

void InstallStyle() {
  const auto provider = Gtk::CssProvider::create();
  provider->load_from_data(kStyle);
  Gtk::StyleContext::add_provider_for_screen(Gdk::Screen::get_default(), provider,
                                             GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
}

void FollowTheme(Gtk::Window& window) {
  const auto update = [&window] {
    const auto style = window.get_style_context();
    const Gdk::RGBA text = style->get_color(style->get_state());
    if (text.get_red() + text.get_green() + text.get_blue() < 1.5) {
      style->add_class("light");
    } else {
      style->remove_class("light");
    }
  };
  update();
  window.signal_style_updated().connect(update);
}

}  // namespace ombrelix::ui

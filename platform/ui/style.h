// How the controls look, on top of the person's theme.
#pragma once

#include <gtkmm/window.h>

namespace ombrelix::ui {

void InstallStyle();

// Keeps the window's labels black, except under a dark theme, where they take its text colour.
void FollowTheme(Gtk::Window& window);

}  // namespace ombrelix::ui

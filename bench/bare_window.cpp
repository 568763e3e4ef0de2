// The baseline: the least that a gtkmm program with an entry, a button and a list can be.
#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/entry.h>
#include <gtkmm/listviewtext.h>
#include <gtkmm/main.h>
#include <gtkmm/window.h>

int main(int argc, char** argv) {
  const Gtk::Main toolkit(argc, argv);
  Gtk::Window window;
  Gtk::Box box(Gtk::ORIENTATION_VERTICAL);
  Gtk::Entry entry;
  Gtk::Button button("Search");
  Gtk::ListViewText list(1);
  list.append("cat");
  box.add(entry);
  box.add(button);
  box.pack_start(list);
  window.add(box);
  window.set_default_size(411, 472);
  window.show_all();
  Gtk::Main::run(window);
}

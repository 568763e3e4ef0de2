#pragma once

#include <gtkmm/liststore.h>
#include <gtkmm/scrolledwindow.h>
#include <gtkmm/treeview.h>

#include "platform/ui/component.h"

namespace ombrelix::ui {

class ListViewControl : public Control {
 public:
  explicit ListViewControl(const ListView& description);

  PropertyValue Read(PropertyIndex property) override;
  Gtk::Widget& Outer() override { return scroller_; }
  void TakeFocus() override;
  bool KeyDown(int key_code, int /*shift_state*/) override { return key_code == kEnterKey; }

  void InsertColumn(int position, const GbkText& title, int width, Alignment alignment);
  void DeleteAllItems();
  void InsertItem(int position, const GbkText& caption);
  GbkText ItemText(int row, int column) const;

 private:
  bool OnPress(GdkEventButton* event);
  void OnRelease(GdkEventButton* event);
  void ShowRows();

  Handler on_left_clicked_;
  Handler on_right_clicked_;
  Gtk::TreeModelColumn<Glib::ustring> text_;
  Glib::RefPtr<Gtk::ListStore> rows_;
  Gtk::ScrolledWindow scroller_;
  Gtk::TreeView view_;
};

}  // namespace ombrelix::ui

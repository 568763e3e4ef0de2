#include "platform/ui/list_view.h"

#include <gtk/gtk.h>

#include <algorithm>

#include "platform/text/encoding.h"
#include "platform/ui/controls.h"
#include "platform/ui/events.h"

namespace ombrelix::ui {

ListViewControl::ListViewControl(const ListView& description)
    : Control(description),
      on_left_clicked_(description.on_left_clicked),
      on_right_clicked_(description.on_right_clicked) {
  Gtk::TreeModelColumnRecord record;
  record.add(text_);
  rows_ = Gtk::ListStore::create(record);
  ShowRows();

  view_.set_grid_lines(Gtk::TREE_VIEW_GRID_LINES_BOTH);
  view_.set_enable_search(false);
  view_.signal_button_press_event().connect(sigc::mem_fun(*this, &ListViewControl::OnPress), false);
  view_.signal_button_release_event().connect_notify(
      sigc::mem_fun(*this, &ListViewControl::OnRelease));
  // An open menu borrows the focus, but the row that it acts on should stay highlighted.
  view_.signal_grab_notify().connect([this](bool grab_ended) {
    if (!grab_ended && view_.is_focus()) {
      view_.get_style_context()->add_class("under-menu");
    } else {
      view_.get_style_context()->remove_class("under-menu");
    }
  });
  // A column as wide as the whole list is no reason for a horizontal scroll bar.
  scroller_.set_policy(Gtk::POLICY_EXTERNAL, Gtk::POLICY_AUTOMATIC);
  scroller_.set_shadow_type(Gtk::SHADOW_IN);
  scroller_.add(view_);
}

PropertyValue ListViewControl::Read(PropertyIndex property) {
  if (property != PropertyIndex::CurrentItem) return Control::Read(property);
  const auto selected = view_.get_selection()->get_selected();
  return selected ? rows_->get_path(selected).front() : -1;
}

void ListViewControl::TakeFocus() {
  // GTK selects the first row when the focus arrives.
  const bool had_selection = view_.get_selection()->count_selected_rows() > 0;
  view_.grab_focus();
  if (!had_selection) view_.get_selection()->unselect_all();
}

void ListViewControl::InsertColumn(int position, const GbkText& title, int width,
                                   Alignment alignment) {
  auto* cell = Gtk::make_managed<Gtk::CellRendererText>();
  cell->property_ellipsize() = Pango::ELLIPSIZE_END;
  cell->set_padding(2, 1);
  auto* column = Gtk::make_managed<Gtk::TreeViewColumn>(ToUtf8(title), *cell);
  column->add_attribute(cell->property_text(), text_);
  column->set_sizing(Gtk::TREE_VIEW_COLUMN_FIXED);
  column->set_fixed_width(std::max(width, 0));
  column->set_alignment(static_cast<float>(alignment) / 2);
  column->set_clickable();
  view_.insert_column(*column, position);
  column->get_button()->set_can_focus(false);
}

void ListViewControl::DeleteAllItems() {
  // A view that loses its rows one by one moves the selection along.
  view_.unset_model();
  rows_->clear();
  view_.get_vadjustment()->set_value(0);
  ShowRows();
}

void ListViewControl::ShowRows() {
  view_.set_model(rows_);
  view_.set_search_column(-1);  // Each new model brings back the Ctrl+F box.
}

void ListViewControl::InsertItem(int position, const GbkText& caption) {
  gtk_list_store_insert_with_values(rows_->gobj(), nullptr, position, text_.index(),
                                    ToUtf8(caption).c_str(), -1);
}

GbkText ListViewControl::ItemText(int row, int column) const {
  const auto rows = rows_->children();
  if (column != 0 || row < 0 || row >= static_cast<int>(rows.size())) return {};
  return FromUtf8(rows[row].get_value(text_).raw());
}

bool ListViewControl::OnPress(GdkEventButton* event) {
  if (event->window != view_.get_bin_window()->gobj()) return false;
  TakeFocus();
  Gtk::TreePath row;
  if (!view_.get_path_at_pos(static_cast<int>(event->x), static_cast<int>(event->y), row)) {
    return true;
  }
  if (event->button != GDK_BUTTON_SECONDARY) return false;
  view_.set_cursor(row);
  return true;
}

void ListViewControl::OnRelease(GdkEventButton* event) {
  if (event->window != view_.get_bin_window()->gobj()) return;
  if (event->button == GDK_BUTTON_PRIMARY) Raise(on_left_clicked_);
  if (event->button == GDK_BUTTON_SECONDARY) Raise(on_right_clicked_);
}

std::unique_ptr<Control> MakeControl(const ListView& description) {
  return std::make_unique<ListViewControl>(description);
}

}  // namespace ombrelix::ui

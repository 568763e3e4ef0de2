#pragma once

#include <gtkmm/fixed.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/ui/description.h"

namespace ombrelix::ui {

// Gives each child exactly its bounds, whatever size the theme would like it to have, and asks for
// just the room that they cover.
class Canvas : public Gtk::Fixed {
 public:
  Canvas() { get_style_context()->add_class("canvas"); }

  void Place(Gtk::Widget& child, const Bounds& bounds) {
    put(child, bounds.left, bounds.top);
    children_.emplace_back(&child, bounds);
    right_ = std::max(right_, bounds.left + bounds.width);
    bottom_ = std::max(bottom_, bounds.top + bounds.height);
  }

 private:
  void get_preferred_width_vfunc(int& minimum, int& natural) const override {
    minimum = natural = right_;
  }

  void get_preferred_height_vfunc(int& minimum, int& natural) const override {
    minimum = natural = bottom_;
  }

  void on_size_allocate(Gtk::Allocation& area) override {
    set_allocation(area);
    for (const auto& [child, bounds] : children_) {
      // GTK insists that a widget is measured before it is given a size.
      Gtk::Requisition minimum;
      Gtk::Requisition natural;
      child->get_preferred_size(minimum, natural);
      child->size_allocate(
          {area.get_x() + bounds.left, area.get_y() + bounds.top, bounds.width, bounds.height});
    }
  }

  std::vector<std::pair<Gtk::Widget*, Bounds>> children_;
  int right_ = 0;
  int bottom_ = 0;
};

}  // namespace ombrelix::ui

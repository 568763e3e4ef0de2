#pragma once

#include <gtkmm/widget.h>

#include <stdexcept>

#include "platform/ui/ui.h"

namespace ombrelix::ui {

// A window or a control: whatever has properties.
class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  virtual PropertyValue Read(PropertyIndex /*property*/) {
    throw std::logic_error("the component has no such property to read");
  }
  virtual void Write(PropertyIndex /*property*/, const PropertyValue& /*value*/) {
    throw std::logic_error("the component has no such property to write");
  }
};

class Control : public Component {
 public:
  explicit Control(const auto& description)
      : id(description.id), name(description.name), bounds(description.bounds) {}

  PropertyValue Read(PropertyIndex property) override {
    return property == PropertyIndex::width ? bounds.width : Component::Read(property);
  }

  // What fills the bounds.
  virtual Gtk::Widget& Outer() = 0;

  virtual bool IsTabStop() const { return true; }
  virtual void TakeFocus() { Outer().grab_focus(); }

  // Offers a key to the input method, ahead of the window's key rules.
  virtual bool InputMethodTakes(GdkEventKey& /*event*/) { return false; }
  // A key that those rules let through. True keeps it from the toolkit.
  virtual bool KeyDown(int /*key_code*/, int /*shift_state*/) { return false; }

  const ComponentId id;
  const char* const name;
  const Bounds bounds;
};

}  // namespace ombrelix::ui

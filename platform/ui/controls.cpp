#include "platform/ui/controls.h"

#include <gtkmm/button.h>
#include <gtkmm/entry.h>
#include <gtkmm/eventbox.h>
#include <gtkmm/label.h>

#include <algorithm>
#include <string>

#include "platform/text/encoding.h"
#include "platform/ui/events.h"

namespace ombrelix::ui {
namespace {

class EditBoxControl : public Control {
 public:
  explicit EditBoxControl(const EditBox& description)
      : Control(description), on_key_down_(description.on_key_down) {
    entry_.set_text(description.content);
    entry_.set_position(0);
    entry_.set_width_chars(0);
    entry_.set_input_hints(Gtk::INPUT_HINT_NO_EMOJI);  // GBK has none.
    entry_.property_truncate_multiline() = true;
    BindLeftButtonDown(entry_, description.on_left_button_down);
  }

  PropertyValue Read(PropertyIndex property) override {
    if (property != PropertyIndex::Content) return Control::Read(property);
    return FromUtf8(entry_.get_text().raw());
  }

  Gtk::Widget& Outer() override { return entry_; }
  void TakeFocus() override { entry_.grab_focus_without_selecting(); }

  bool InputMethodTakes(GdkEventKey& event) override {
    return entry_.im_context_filter_keypress(&event);
  }

  bool KeyDown(int key_code, int shift_state) override {
    Raise(on_key_down_, key_code, shift_state);
    return false;
  }

 private:
  Gtk::Entry entry_;
  KeyHandler on_key_down_;
};

class ButtonControl : public Control {
 public:
  explicit ButtonControl(const Button& description)
      : Control(description), button_(description.caption) {
    button_.signal_clicked().connect([handler = description.on_clicked] { Raise(handler); });
    BindLeftButtonDown(button_, description.on_left_button_down);
  }

  Gtk::Widget& Outer() override { return button_; }
  bool KeyDown(int key_code, int /*shift_state*/) override { return key_code == kEnterKey; }

 private:
  Gtk::Button button_;
};

class LabelControl : public Control {
 public:
  explicit LabelControl(const Label& description) : Control(description), label_(description.text) {
    label_.set_xalign(0);
    label_.set_single_line_mode(true);
    label_.set_ellipsize(Pango::ELLIPSIZE_END);
    label_.get_style_context()->add_class("on-background");
    box_.set_visible_window(false);
    box_.add(label_);
    BindLeftButtonDown(box_, description.on_left_button_down);
  }

  void Write(PropertyIndex property, const PropertyValue& value) override {
    if (property != PropertyIndex::Text) return Control::Write(property, value);
    std::string text = ToUtf8(std::get<GbkText>(value));
    std::ranges::replace_if(
        text, [](char c) { return g_ascii_iscntrl(c); }, ' ');
    label_.set_text(text);
  }

  Gtk::Widget& Outer() override { return box_; }
  bool IsTabStop() const override { return false; }

 private:
  Gtk::EventBox box_;
  Gtk::Label label_;
};

}  // namespace

std::unique_ptr<Control> MakeControl(const EditBox& description) {
  return std::make_unique<EditBoxControl>(description);
}

std::unique_ptr<Control> MakeControl(const Button& description) {
  return std::make_unique<ButtonControl>(description);
}

std::unique_ptr<Control> MakeControl(const Label& description) {
  return std::make_unique<LabelControl>(description);
}

}  // namespace ombrelix::ui

#include <dlfcn.h>
#include <gtkmm/box.h>

#include <array>
#include <cstdio>
#include <filesystem>

#include "platform/text/encoding.h"
#include "platform/ui/controls.h"
#include "platform/ui/web_view_module.h"

namespace ombrelix::ui {
namespace {

// It stays loaded for good, since GObject types cannot be taken back.
void* LoadModule() {
  std::error_code ignored;
  const auto program = std::filesystem::read_symlink("/proc/self/exe", ignored);
  return dlopen((program.parent_path() / WEB_VIEW_MODULE).c_str(), RTLD_LAZY);
}

class HtmlViewerControl : public Control {
 public:
  explicit HtmlViewerControl(const HtmlViewer& description)
      : Control(description), zoom_(kZoomOfFontSize.at(description.FontSize)) {}

  void Write(PropertyIndex property, const PropertyValue& value) override {
    if (property != PropertyIndex::url) return Control::Write(property, value);
    if (!web_view_) CreateWebView();
    if (web_view_) load_page_(web_view_, ToUtf8(std::get<GbkText>(value)).c_str());
  }

  Gtk::Widget& Outer() override { return holder_; }

  void TakeFocus() override {
    if (web_view_) gtk_widget_grab_focus(web_view_);
  }

 private:
  static constexpr std::array kZoomOfFontSize = {0.75, 0.875, 1.0, 1.25, 1.5};

  static void Report(const char* reason) {
    std::fprintf(stderr, "%s: pages cannot be shown: %s\n", g_get_prgname(), reason);
  }

  void CreateWebView() {
    void* module = LoadModule();
    if (!module) return Report(dlerror());
    const auto create =
        reinterpret_cast<decltype(&OmbrelixCreateWebView)>(dlsym(module, "OmbrelixCreateWebView"));
    load_page_ = reinterpret_cast<decltype(load_page_)>(dlsym(module, "OmbrelixLoadPage"));
    if (!create || !load_page_) return Report(WEB_VIEW_MODULE " is from another version");
    web_view_ = create(zoom_);
    if (!web_view_) return Report("the web view's sandbox does not start");
    gtk_box_pack_start(holder_.gobj(), web_view_, TRUE, TRUE, 0);
    gtk_widget_show(web_view_);
    TakeFocus();
  }

  double zoom_;
  Gtk::Box holder_;
  GtkWidget* web_view_ = nullptr;  // Owned by the holder.
  decltype(&OmbrelixLoadPage) load_page_ = nullptr;
};

}  // namespace

std::unique_ptr<Control> MakeControl(const HtmlViewer& description) {
  return std::make_unique<HtmlViewerControl>(description);
}

}  // namespace ombrelix::ui

#include "platform/ui/frame.h"

#include <gdk/gdkx.h>

#include <chrono>
#include <thread>

namespace ombrelix::ui {
namespace {

GdkAtom ExtentsAtom() { return gdk_atom_intern_static_string("_NET_FRAME_EXTENTS"); }

}  // namespace

std::optional<FrameSize> FrameOf(GdkWindow* window) {
  g_autofree guchar* data = nullptr;
  int length = 0;
  if (!GDK_IS_X11_WINDOW(window) ||
      !gdk_property_get(window, ExtentsAtom(), gdk_atom_intern_static_string("CARDINAL"), 0, 16,
                        FALSE, nullptr, nullptr, &length, &data) ||
      length != 4 * sizeof(long)) {
    return std::nullopt;
  }
  const auto* sides = reinterpret_cast<const long*>(data);  // Left, right, top, bottom.
  const int scale = gdk_window_get_scale_factor(window);
  return FrameSize{static_cast<int>(sides[0] + sides[1]) / scale,
                   static_cast<int>(sides[2] + sides[3]) / scale};
}

void RequestFrame(GdkWindow* window) {
  using namespace std::chrono_literals;
  GdkAtom request = gdk_atom_intern_static_string("_NET_REQUEST_FRAME_EXTENTS");
  if (!GDK_IS_X11_WINDOW(window) ||
      !gdk_x11_screen_supports_net_wm_hint(gdk_window_get_screen(window), request)) {
    return;
  }
  XEvent message{.xclient = {.type = ClientMessage,
                             .window = GDK_WINDOW_XID(window),
                             .message_type = gdk_x11_atom_to_xatom(request),
                             .format = 32}};
  XSendEvent(GDK_WINDOW_XDISPLAY(window), GDK_ROOT_WINDOW(), False,
             SubstructureNotifyMask | SubstructureRedirectMask, &message);
  const auto deadline = std::chrono::steady_clock::now() + 100ms;
  while (!FrameOf(window) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(200us);
  }
}

bool IsFrameChange(const GdkEventProperty& event) { return event.atom == ExtentsAtom(); }

}  // namespace ombrelix::ui

// Preloaded into a GTK program, it reports on standard output when Enter arrives and when a frame
// has been painted, in microseconds of the monotonic clock.
#include <dlfcn.h>
#include <gtk/gtk.h>

#include <cstdio>

namespace {

void Report(const char* what) {
  std::printf("%s %lld\n", what, static_cast<long long>(g_get_monotonic_time()));
  std::fflush(stdout);
}

void OnEvent(GdkEvent* event, void* /*data*/) {
  if (event->type == GDK_KEY_PRESS && event->key.keyval == GDK_KEY_Return) Report("enter");
  gtk_main_do_event(event);
  if (event->type == GDK_EXPOSE) Report("painted");
}

}  // namespace

extern "C" void gtk_main() {
  gdk_event_handler_set(OnEvent, nullptr, nullptr);
  reinterpret_cast<void (*)()>(dlsym(RTLD_NEXT, "gtk_main"))();
}

// What the web view module offers. WebKitGTK would nearly double the program's start-up time and
// memory, so it lives in a module that is loaded for the first page.
#pragma once

#include <gtk/gtk.h>

extern "C" {

// A new web view, or null where it could not run sandboxed.
GtkWidget* OmbrelixCreateWebView(double zoom);

void OmbrelixLoadPage(GtkWidget* web_view, const char* url);
}

#include "platform/ui/web_view_module.h"

#include <unistd.h>
#include <webkit2/webkit2.h>

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

// WebKit aborts the whole program when its sandbox fails to start, so try one first.
bool SandboxWorks() {
  // From inside it, a local X server can be reached only through its socket file.
  const char* display = gdk_display_get_name(gdk_display_get_default());
  if (display[0] == ':') {
    g_autofree char* socket = g_strdup_printf("/tmp/.X11-unix/X%d", std::atoi(display + 1));
    if (!g_file_test(socket, G_FILE_TEST_EXISTS)) return false;
  }
  const char* sockets = g_get_user_runtime_dir();
  if (g_mkdir_with_parents(sockets, 0700) != 0 || access(sockets, W_OK) != 0) return false;
  int status = -1;
  return g_spawn_command_line_sync("bwrap --ro-bind / / --unshare-all --proc /proc true", nullptr,
                                   nullptr, &status, nullptr) &&
         status == 0;
}

bool IsLoopback(const char* url) {
  g_autofree char* host = nullptr;
  if (!g_uri_split_network(url, G_URI_FLAGS_NONE, nullptr, &host, nullptr, nullptr)) return false;
  g_autoptr(GInetAddress) address = g_inet_address_new_from_string(host);
  return address ? g_inet_address_get_is_loopback(address)
                 : g_ascii_strcasecmp(host, "localhost") == 0;
}

// The system's proxy cannot reach this machine's loopback pages, but WebKit would ask it to.
void ChooseProxy(WebKitWebView* view, const char* url) {
  WebKitWebsiteDataManager* manager = webkit_web_view_get_website_data_manager(view);
  if (IsLoopback(url)) {
    // The mode named NO_PROXY still follows http_proxy.
    g_autoptr(WebKitNetworkProxySettings) direct =
        webkit_network_proxy_settings_new("direct://", nullptr);
    webkit_website_data_manager_set_network_proxy_settings(
        manager, WEBKIT_NETWORK_PROXY_MODE_CUSTOM, direct);
  } else {
    webkit_website_data_manager_set_network_proxy_settings(
        manager, WEBKIT_NETWORK_PROXY_MODE_DEFAULT, nullptr);
  }
}

gboolean OnDecidePolicy(WebKitWebView* view, WebKitPolicyDecision* decision,
                        WebKitPolicyDecisionType type) {
  if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) {
    WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
        WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    const char* url = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    if (g_str_has_prefix(url, "http")) ChooseProxy(view, url);
  }
  return FALSE;
}

// A page whose script never ends would keep every later page from loading.
void OnResponsivenessChanged(WebKitWebView* view) {
  if (webkit_web_view_get_is_web_process_responsive(view)) return;
  g_autofree char* wanted = g_strdup(webkit_web_view_get_uri(view));
  webkit_web_view_terminate_web_process(view);
  if (wanted) webkit_web_view_load_uri(view, wanted);
}

// Takes out the items that would open a window, a dialog or a download.
gboolean OnContextMenu(WebKitWebView* /*view*/, WebKitContextMenu* menu) {
  constexpr std::array kHarmless = {
      WEBKIT_CONTEXT_MENU_ACTION_COPY, WEBKIT_CONTEXT_MENU_ACTION_COPY_LINK_TO_CLIPBOARD,
      WEBKIT_CONTEXT_MENU_ACTION_GO_BACK, WEBKIT_CONTEXT_MENU_ACTION_GO_FORWARD,
      WEBKIT_CONTEXT_MENU_ACTION_RELOAD};
  for (guint position = webkit_context_menu_get_n_items(menu); position-- > 0;) {
    WebKitContextMenuItem* item = webkit_context_menu_get_item_at_position(menu, position);
    if (std::ranges::count(kHarmless, webkit_context_menu_item_get_stock_action(item)) == 0) {
      webkit_context_menu_remove(menu, item);
    }
  }
  return FALSE;
}

// Claiming a request and then dropping it is how WebKit is told no.
gboolean Refuse() { return TRUE; }

gboolean OnAuthenticate(WebKitWebView* /*view*/, WebKitAuthenticationRequest* request) {
  webkit_authentication_request_cancel(request);
  return TRUE;
}

void OnDownloadStarted(WebKitWebContext* /*context*/, WebKitDownload* download) {
  webkit_download_cancel(download);
}

}  // namespace

GtkWidget* OmbrelixCreateWebView(double zoom) {
  if (!SandboxWorks()) return nullptr;
  g_autoptr(WebKitWebContext) context = webkit_web_context_new_ephemeral();
  webkit_web_context_set_sandbox_enabled(context, TRUE);
  webkit_web_context_set_cache_model(context, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
  g_signal_connect(context, "download-started", G_CALLBACK(OnDownloadStarted), nullptr);

  g_autoptr(WebKitSettings) settings = webkit_settings_new_with_settings(
      "hardware-acceleration-policy", WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER, "enable-webgl",
      FALSE, "enable-fullscreen", FALSE, nullptr);
  auto* view = GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "settings",
                                       settings, "zoom-level", zoom, nullptr));
  g_signal_connect(view, "decide-policy", G_CALLBACK(OnDecidePolicy), nullptr);
  g_signal_connect(view, "notify::is-web-process-responsive", G_CALLBACK(OnResponsivenessChanged),
                   nullptr);
  g_signal_connect(view, "authenticate", G_CALLBACK(OnAuthenticate), nullptr);
  g_signal_connect(view, "context-menu", G_CALLBACK(OnContextMenu), nullptr);
  for (const char* dialog :
       {"permission-request", "print", "run-color-chooser", "run-file-chooser", "script-dialog"}) {
    g_signal_connect(view, dialog, G_CALLBACK(Refuse), nullptr);
  }
  return view;
}

void OmbrelixLoadPage(GtkWidget* web_view, const char* url) {
  webkit_web_view_load_uri(WEBKIT_WEB_VIEW(web_view), url);
}

// The web view on the embedded page: settings, context menu and crash recovery.
#include "shell/web_view.h"

#include <string>

#include "shell/asset_scheme.h"
#include "shell/file_chooser.h"
#include "shell/navigation_policy.h"
#include "shell/saves_wait.h"
#include "shell/stopped_page.h"
#include "shell/theme_fonts.h"

namespace velmora {
namespace {

constexpr gint64 kCrashLoopWindow = 10 * G_USEC_PER_SEC;

GObjectPtr<WebKitWebView> newWebView(WebKitWebContext* context, WebKitUserContentManager* contentManager,
                                     bool automation) {
  GObject* view = G_OBJECT(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "user-content-manager",
                                        contentManager, "is-controlled-by-automation", automation, nullptr));
  return GObjectPtr<WebKitWebView>::adopt(WEBKIT_WEB_VIEW(g_object_ref_sink(view)));
}

// The page is the whole program: its context menu keeps the editing entries and drops those that would
// navigate, reload, open windows or download.
bool leavesThePage(WebKitContextMenuAction action) {
  switch (action) {
    case WEBKIT_CONTEXT_MENU_ACTION_GO_BACK:
    case WEBKIT_CONTEXT_MENU_ACTION_GO_FORWARD:
    case WEBKIT_CONTEXT_MENU_ACTION_STOP:
    case WEBKIT_CONTEXT_MENU_ACTION_RELOAD:
    case WEBKIT_CONTEXT_MENU_ACTION_OPEN_LINK:
    case WEBKIT_CONTEXT_MENU_ACTION_OPEN_LINK_IN_NEW_WINDOW:
    case WEBKIT_CONTEXT_MENU_ACTION_DOWNLOAD_LINK_TO_DISK:
    case WEBKIT_CONTEXT_MENU_ACTION_OPEN_IMAGE_IN_NEW_WINDOW:
    case WEBKIT_CONTEXT_MENU_ACTION_DOWNLOAD_IMAGE_TO_DISK:
    case WEBKIT_CONTEXT_MENU_ACTION_OPEN_FRAME_IN_NEW_WINDOW:
    case WEBKIT_CONTEXT_MENU_ACTION_OPEN_VIDEO_IN_NEW_WINDOW:
    case WEBKIT_CONTEXT_MENU_ACTION_OPEN_AUDIO_IN_NEW_WINDOW:
    case WEBKIT_CONTEXT_MENU_ACTION_DOWNLOAD_VIDEO_TO_DISK:
    case WEBKIT_CONTEXT_MENU_ACTION_DOWNLOAD_AUDIO_TO_DISK:
    case WEBKIT_CONTEXT_MENU_ACTION_INSPECT_ELEMENT: return true;
    default: return false;
  }
}

// Removes separators left at either end or next to one another.
void tidySeparators(WebKitContextMenu* menu) {
  GList* items = g_list_copy(webkit_context_menu_get_items(menu));
  bool previousWasSeparator = true;  // a separator at the top goes
  WebKitContextMenuItem* last = nullptr;
  for (GList* item = items; item; item = item->next) {
    auto* entry = WEBKIT_CONTEXT_MENU_ITEM(item->data);
    const bool separator = webkit_context_menu_item_is_separator(entry);
    if (separator && previousWasSeparator) {
      webkit_context_menu_remove(menu, entry);
      continue;
    }
    previousWasSeparator = separator;
    last = entry;
  }
  if (last && webkit_context_menu_item_is_separator(last)) webkit_context_menu_remove(menu, last);
  g_list_free(items);
}

gboolean trimContextMenu(WebKitWebView*, WebKitContextMenu* menu, GdkEvent*, WebKitHitTestResult*, gpointer) {
  GList* items = g_list_copy(webkit_context_menu_get_items(menu));
  for (GList* item = items; item; item = item->next) {
    auto* entry = WEBKIT_CONTEXT_MENU_ITEM(item->data);
    if (leavesThePage(webkit_context_menu_item_get_stock_action(entry))) webkit_context_menu_remove(menu, entry);
  }
  g_list_free(items);
  tidySeparators(menu);
  return webkit_context_menu_get_n_items(menu) == 0;  // nothing left: no menu at all
}

// The page draws every tooltip itself, in the theme's colours, and takes it away on a press or a scroll;
// the web view's own would show beside it and linger.
gboolean refuseOwnTooltip(GtkWidget* view, gint, gint, gboolean, GtkTooltip*, gpointer) {
  g_signal_stop_emission_by_name(view, "query-tooltip");
  return FALSE;
}

void configure(WebKitSettings* settings) {
  webkit_settings_set_enable_developer_extras(settings, FALSE);
  webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
  webkit_settings_set_enable_back_forward_navigation_gestures(settings, FALSE);
}

}  // namespace

AppWebView::AppWebView(CommandHost& host, bool automation)
    : context_(GObjectPtr<WebKitWebContext>::adopt(webkit_web_context_new())),
      contentManager_(GObjectPtr<WebKitUserContentManager>::adopt(webkit_user_content_manager_new())),
      bridge_(std::make_unique<Bridge>(contentManager_.get(), host)),
      view_(newWebView(context_.get(), contentManager_.get(), automation)) {
  registerAssetScheme(context_.get(),
                      [bridge = bridge_.get()](WebKitURISchemeRequest* request) { bridge->serveDocument(request); });
  addThemeFonts(contentManager_.get());
  configure(webkit_web_view_get_settings(view_.get()));
  confineToAppOrigin(view_.get());
  g_signal_connect(view_.get(), "context-menu", G_CALLBACK(trimContextMenu), nullptr);
  g_signal_connect(view_.get(), "query-tooltip", G_CALLBACK(refuseOwnTooltip), nullptr);
  g_signal_connect(view_.get(), "web-process-terminated", G_CALLBACK(&AppWebView::onWebProcessEnded), this);
  serveFileChoosers(view_.get());
  bridge_->serve(view_.get());
  if (automation) {
    webkit_web_context_set_automation_allowed(context_.get(), TRUE);
    g_signal_connect(context_.get(), "automation-started", G_CALLBACK(&AppWebView::onAutomationStarted), this);
  }
}

void AppWebView::load() { webkit_web_view_load_uri(view_.get(), kAppStartUri); }

void AppWebView::tellPage(const char* name) {
  const char* uri = webkit_web_view_get_uri(view_.get());
  if (!uri || !isAppUri(uri)) return;
  const std::string script = std::string("window.dispatchEvent(new Event('") + name + "'));";
  webkit_web_view_evaluate_javascript(view_.get(), script.c_str(), -1, nullptr, nullptr, nullptr, nullptr, nullptr);
}

void AppWebView::whenSaved(std::function<void()> done) {
  const char* uri = webkit_web_view_get_uri(view_.get());
  if (uri && isAppUri(uri)) {
    whenPageSaved(view_.get(), std::move(done));
  } else {
    done();
  }
}

// A crashed page would leave the window blank for good; every change is already saved, so a fresh page
// loses nothing. A page that crashes again right after such a reload is not looped: the window says that the
// display stopped and offers to load it again.
void AppWebView::onWebProcessEnded(WebKitWebView* view, WebKitWebProcessTerminationReason reason, gpointer self) {
  if (reason == WEBKIT_WEB_PROCESS_TERMINATED_BY_API) return;
  gint64& lastReload = static_cast<AppWebView*>(self)->lastCrashReload_;
  const gint64 now = g_get_monotonic_time();
  if (lastReload != 0 && now - lastReload < kCrashLoopWindow) {
    showStoppedPage(view);
    return;
  }
  lastReload = now;
  webkit_web_view_load_uri(view, kAppStartUri);
}

void AppWebView::onAutomationStarted(WebKitWebContext*, WebKitAutomationSession* session, gpointer self) {
  WebKitApplicationInfo* info = webkit_application_info_new();
  webkit_application_info_set_name(info, "Velmora");
  webkit_application_info_set_version(info, 1, 0, 0);
  webkit_automation_session_set_application_info(session, info);
  webkit_application_info_unref(info);
  g_signal_connect(session, "create-web-view", G_CALLBACK(&AppWebView::onCreateAutomationView), self);
}

// The session drives the one view there is.
WebKitWebView* AppWebView::onCreateAutomationView(WebKitAutomationSession*, gpointer self) {
  return static_cast<AppWebView*>(self)->view_.get();
}

}  // namespace velmora

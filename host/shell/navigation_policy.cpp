// Navigation kept to the app's own pages.
#include "shell/navigation_policy.h"

#include "shell/asset_scheme.h"

namespace velmora {
namespace {

// Two signal handlers decide what the web view may load or open. A navigation proceeds only when
// its target passes mayNavigateTo, and a response only when WebKit can display its type; new
// windows are refused at the policy step and again at creation. In decidePolicy, TRUE means the
// decision has been made here, FALSE leaves it to WebKit's default.
const char* navigationTarget(WebKitPolicyDecision* decision) {
  WebKitNavigationAction* action =
      webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  WebKitURIRequest* request = action ? webkit_navigation_action_get_request(action) : nullptr;
  return request ? webkit_uri_request_get_uri(request) : nullptr;
}

gboolean decidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer) {
  switch (type) {
    case WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION: {
      const char* target = navigationTarget(decision);
      // A target that cannot be read is null and is refused like a foreign one.
      if (target && mayNavigateTo(target)) return FALSE;  // the default decision loads it
      webkit_policy_decision_ignore(decision);
      return TRUE;
    }
    case WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION: webkit_policy_decision_ignore(decision); return TRUE;
    case WEBKIT_POLICY_DECISION_TYPE_RESPONSE:
      if (!webkit_response_policy_decision_is_mime_type_supported(WEBKIT_RESPONSE_POLICY_DECISION(decision))) {
        webkit_policy_decision_ignore(decision);
        return TRUE;
      }
      return FALSE;
  }
  return FALSE;
}

// Returning null tells WebKit that no view was created for the request.
GtkWidget* refuseNewWindow(WebKitWebView*, WebKitNavigationAction*, gpointer) { return nullptr; }

}  // namespace

bool mayNavigateTo(std::string_view uri) { return isAppUri(uri); }

// Covers only what the view does after this call, so it belongs before the first load.
void confineToAppOrigin(WebKitWebView* view) {
  g_signal_connect(view, "decide-policy", G_CALLBACK(decidePolicy), nullptr);
  g_signal_connect(view, "create", G_CALLBACK(refuseNewWindow), nullptr);
}

}  // namespace velmora

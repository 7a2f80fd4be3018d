// The velmora:// scheme serving the embedded UI bundle.
#include "shell/asset_scheme.h"

#include <utility>

#include "shell-common/content_types.h"
#include "shell-common/embedded_assets.h"
#include "shell-common/origin_rule.h"
#include "shell/gobject_ptr.h"

namespace velmora {
namespace {

void respond(WebKitURISchemeRequest* request, int status, GInputStream* stream, gssize size, const char* contentType) {
  auto response = GObjectPtr<WebKitURISchemeResponse>::adopt(webkit_uri_scheme_response_new(stream, size));
  webkit_uri_scheme_response_set_status(response.get(), status, nullptr);
  webkit_uri_scheme_response_set_content_type(response.get(), contentType);
  // Also as a header, so that the page's own requests (fetch) see the type.
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_replace(headers, "Content-Type", contentType);
  webkit_uri_scheme_response_set_http_headers(response.get(), headers);  // takes the headers
  webkit_uri_scheme_request_finish_with_response(request, response.get());
}

void serveAsset(WebKitURISchemeRequest* request, gpointer handler) {
  const char* uri = webkit_uri_scheme_request_get_uri(request);
  const char* path = webkit_uri_scheme_request_get_path(request);
  if (uri && path && isAppUri(uri) && std::string_view(path) == kDocumentPath) {
    (*static_cast<DocumentRequestHandler*>(handler))(request);
    return;
  }
  const EmbeddedAsset* asset = uri && path && isAppUri(uri) ? findAsset(embeddedAssets(), path) : nullptr;
  if (!asset) return respondWith(request, 404, "Not Found", "text/plain; charset=utf-8");
  // The bundle lives for the whole process, so the stream can read it in place.
  auto stream = GObjectPtr<GInputStream>::adopt(
      g_memory_input_stream_new_from_data(asset->bytes.data(), asset->bytes.size(), nullptr));
  respond(request, 200, stream.get(), asset->bytes.size(), contentTypeFor(asset->path).c_str());
}

}  // namespace

void respondWith(WebKitURISchemeRequest* request, int status, std::string body, const char* contentType) {
  auto* owned = new std::string(std::move(body));
  auto stream =
      GObjectPtr<GInputStream>::adopt(g_memory_input_stream_new_from_data(owned->data(), owned->size(), nullptr));
  // The stream outlives this call; the text goes with the stream's last reference.
  g_object_set_data_full(G_OBJECT(stream.get()), "velmora-body", owned,
                         [](gpointer text) { delete static_cast<std::string*>(text); });
  respond(request, status, stream.get(), owned->size(), contentType);
}

bool isAppUri(std::string_view uri) { return isWithinOrigin(kAppOrigin, uri); }

void registerAssetScheme(WebKitWebContext* context, DocumentRequestHandler serveDocument) {
  webkit_web_context_register_uri_scheme(
      context, kAppScheme, serveAsset, new DocumentRequestHandler(std::move(serveDocument)),
      [](gpointer handler) { delete static_cast<DocumentRequestHandler*>(handler); });
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, kAppScheme);
}

}  // namespace velmora

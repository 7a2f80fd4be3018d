// The private origin the page is served from.
#pragma once

#include <webkit2/webkit2.h>

#include <functional>
#include <string>
#include <string_view>

namespace velmora {

// The page is served from memory at this private origin: velmora://app/…
inline constexpr const char* kAppScheme = "velmora";
inline constexpr const char* kAppOrigin = "velmora://app";
inline constexpr const char* kAppStartUri = "velmora://app/index.html";
// Where the page reads the stored document (the bridge answers it, not the bundle).
inline constexpr const char* kDocumentPath = "/document";

// Whether `uri` belongs to the app's own origin (scheme and host, nothing else).
bool isAppUri(std::string_view uri);

// Answers a request with `body` (taken over, so that a large one is not copied) as `contentType`.
void respondWith(WebKitURISchemeRequest* request, int status, std::string body, const char* contentType);

using DocumentRequestHandler = std::function<void(WebKitURISchemeRequest*)>;

// Registers the scheme on `context` as a secure origin serving the embedded UI bundle; requests for
// `kDocumentPath` go to `serveDocument`.
void registerAssetScheme(WebKitWebContext* context, DocumentRequestHandler serveDocument);

}  // namespace velmora

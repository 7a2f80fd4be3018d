// The private origin the page is served from.
#pragma once

#include <webkit2/webkit2.h>

#include <string>
#include <string_view>

namespace velmora {

// The page is served from memory at this private origin: velmora://app/…
inline constexpr const char* kAppScheme = "velmora";
inline constexpr const char* kAppOrigin = "velmora://app";
inline constexpr const char* kAppStartUri = "velmora://app/index.html";

// Whether `uri` belongs to the app's own origin (scheme and host, nothing else).
bool isAppUri(std::string_view uri);

// The standard content type of a path's extension.
std::string contentTypeFor(std::string_view path);

// Registers the scheme on `context` as a secure origin serving the embedded UI bundle.
void registerAssetScheme(WebKitWebContext* context);

}  // namespace velmora

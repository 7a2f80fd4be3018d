// Which addresses belong to the app's own origin.
#pragma once

#include <string_view>

namespace velmora {

// Whether `uri` belongs to `origin` ("scheme://host", no slash at the end): the same scheme and host, nothing
// else ("velmora://app.example" or "velmora://app@elsewhere" do not). The web view shows and answers only these.
bool isWithinOrigin(std::string_view origin, std::string_view uri);

}  // namespace velmora

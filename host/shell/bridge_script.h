// The bridge's page script, carried inside the executable.
#pragma once

#include <string_view>

namespace velmora {

// The text of ui/injected/host-bridge.js, generated at build time; its marks '@TOKEN@' and '@DOCUMENT@' stand
// for the process's token and the document's address.
std::string_view bridgeScriptSource();

}  // namespace velmora

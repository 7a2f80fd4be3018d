// The bridge's page script, carried inside the executable.
#pragma once

#include <string>
#include <string_view>

namespace velmora {

// The text of ui/injected/host-bridge.js, generated at build time; its marks '@TOKEN@' and '@DOCUMENT@' stand
// for the process's token and the document's address.
std::string_view bridgeScriptSource();

// The page script with this process's token and the address the page reads the stored document from in place
// of its marks.
std::string bridgeScript(std::string_view token, std::string_view documentAddress);

}  // namespace velmora

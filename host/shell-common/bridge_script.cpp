// The bridge's page script with the process's own values in place of its marks.
#include "shell-common/bridge_script.h"

#include <utility>

namespace velmora {

std::string bridgeScript(std::string_view token, std::string_view documentAddress) {
  std::string script(bridgeScriptSource());
  for (const auto& [mark, value] :
       {std::pair<std::string_view, std::string_view>{"@TOKEN@", token}, {"@DOCUMENT@", documentAddress}}) {
    script.replace(script.find(mark), mark.size(), value);
  }
  return script;
}

}  // namespace velmora

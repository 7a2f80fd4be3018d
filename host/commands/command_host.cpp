#include "commands/command_host.h"

namespace velmora {

CommandHost::CommandHost(std::filesystem::path executableDir) : executableDir_(std::move(executableDir)) {}

// Placeholder until the command table lands.
CommandOutcome CommandHost::dispatch(std::string_view command, const nlohmann::json&) {
  return CommandOutcome::failure("Command " + std::string(command) + " not found");
}

}  // namespace velmora

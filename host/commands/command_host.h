#pragma once

#include <atomic>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// What a command answers: a JSON value, or the French error text shown to the user.
struct CommandOutcome {
  bool ok = true;
  nlohmann::json value;  // meaningful when ok
  std::string error;     // meaningful when !ok

  static CommandOutcome success(nlohmann::json value = nullptr) { return {true, std::move(value), {}}; }
  static CommandOutcome failure(std::string error) { return {false, nullptr, std::move(error)}; }
};

// The twelve commands the UI reaches through the bridge, and the one flag the host keeps.
// Plain portable C++: the shell forwards each bridge call to `dispatch` and reads `closeToTray`.
class CommandHost {
 public:
  // `executableDir` overrides the running executable's folder (tests); empty means look it up.
  explicit CommandHost(std::filesystem::path executableDir = {});

  CommandOutcome dispatch(std::string_view command, const nlohmann::json& args);

  bool closeToTray() const { return closeToTray_.load(); }

 private:
  std::filesystem::path executableDir_;
  std::atomic<bool> closeToTray_{false};
};

}  // namespace velmora

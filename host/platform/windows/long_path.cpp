#include "platform/windows/long_path.h"

#include <string_view>
#include <system_error>

namespace velmora::windows {
namespace {

constexpr std::wstring_view verbatimPrefix = L"\\\\?\\";
constexpr std::wstring_view verbatimUncPrefix = L"\\\\?\\UNC\\";

std::wstring fullNormalPath(const std::filesystem::path& path) {
  std::filesystem::path full = path;
  if (!full.is_absolute()) {
    std::error_code ignored;
    auto absolute = std::filesystem::absolute(path, ignored);
    if (!absolute.empty()) full = absolute;
  }
  std::wstring text = full.lexically_normal().make_preferred().native();
  // "C:\" keeps its separator; "C:\a\" loses it.
  if (text.size() > 3 && text.back() == L'\\') text.pop_back();
  return text;
}

}  // namespace

std::wstring longPath(const std::filesystem::path& path) {
  if (path.native().starts_with(verbatimPrefix)) return path.native();
  std::wstring text = fullNormalPath(path);
  if (text.starts_with(L"\\\\")) return std::wstring(verbatimUncPrefix) + text.substr(2);
  if (text.size() >= 2 && text[1] == L':') return std::wstring(verbatimPrefix) + text;
  return text;
}

std::wstring plainPath(const std::filesystem::path& path) {
  const std::wstring& text = path.native();
  if (text.starts_with(verbatimUncPrefix)) return L"\\\\" + text.substr(verbatimUncPrefix.size());
  if (text.starts_with(verbatimPrefix)) return text.substr(verbatimPrefix.size());
  return fullNormalPath(path);
}

}  // namespace velmora::windows

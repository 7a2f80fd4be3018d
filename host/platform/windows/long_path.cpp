// Paths as the Windows file calls take them, long ones in the "\\?\" form.
#include "platform/windows/long_path.h"

#include <string_view>
#include <system_error>

namespace velmora::windows {
namespace {

constexpr std::wstring_view kVerbatimPrefix = L"\\\\?\\";
constexpr std::wstring_view kVerbatimUncPrefix = L"\\\\?\\UNC\\";
// Folder names must leave room for an 8.3 file name inside them: 260 less 12.
constexpr size_t kShortPathLimit = 248;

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

// "\\server\share\...": the standard library takes no server name for a root, so the path is only given
// backslashes and no trailing one.
bool isNetworkPath(const std::wstring& text) {
  return text.size() > 2 && (text[0] == L'\\' || text[0] == L'/') && (text[1] == L'\\' || text[1] == L'/') &&
         text[2] != L'?' && text[2] != L'.';
}

std::wstring networkPath(std::wstring text) {
  for (wchar_t& c : text) {
    if (c == L'/') c = L'\\';
  }
  while (text.size() > 2 && text.back() == L'\\') text.pop_back();
  return text;
}

}  // namespace

std::wstring longPath(const std::filesystem::path& path) {
  const std::wstring& native = path.native();
  if (native.starts_with(kVerbatimPrefix)) return native;
  const bool network = isNetworkPath(native);
  std::wstring text = network ? networkPath(native) : fullNormalPath(path);
  // Below the limit the usual rules stay, as every other program applies them: a name that ends in "." or a
  // blank loses it instead of becoming a file that the explorer cannot open or delete.
  if (text.size() < kShortPathLimit) return text;
  if (network) return std::wstring(kVerbatimUncPrefix) + text.substr(2);
  if (text.size() >= 2 && text[1] == L':') return std::wstring(kVerbatimPrefix) + text;
  return text;
}

std::wstring plainPath(const std::filesystem::path& path) {
  const std::wstring& text = path.native();
  if (text.starts_with(kVerbatimUncPrefix)) return L"\\\\" + text.substr(kVerbatimUncPrefix.size());
  if (text.starts_with(kVerbatimPrefix)) return text.substr(kVerbatimPrefix.size());
  if (isNetworkPath(text)) return networkPath(text);
  return fullNormalPath(path);
}

}  // namespace velmora::windows

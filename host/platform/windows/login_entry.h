// The Run value of login start and the registry tool's argument lists.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The registry value that starts the program at login, and the three uses of the registry tool that reach it.
namespace velmora::login {

inline constexpr const wchar_t* kRunKey = L"HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Run";
inline constexpr const wchar_t* kValueName = L"Velmora";

// The value's data: the executable's full path in quotes, then "--autostart".
std::wstring entryCommand(const std::filesystem::path& executable);

std::vector<std::wstring> queryArguments();
std::vector<std::wstring> addArguments(const std::filesystem::path& executable);
std::vector<std::wstring> deleteArguments();

}  // namespace velmora::login

// The Windows program's resources, read from the built executable as Explorer reads them: the version
// information and the icon drawn from the SVG.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "platform/executable.h"
#include "test_support.h"

namespace velmora::testing {
namespace {

// velmora.exe when the WebView2 SDK was there to build it, else the stand-in shell, which carries the same ones.
stdfs::path program() {
  const stdfs::path folder = runningExecutablePath()->parent_path();
  return stdfs::exists(folder / "velmora.exe") ? folder / "velmora.exe" : folder / "velmora_standin_shell.exe";
}

std::wstring versionString(const std::vector<char>& info, const wchar_t* name) {
  void* value = nullptr;
  UINT length = 0;
  const std::wstring key = std::wstring(L"\\StringFileInfo\\040C04B0\\") + name;
  if (!VerQueryValueW(info.data(), key.c_str(), &value, &length) || length == 0) return {};
  return static_cast<const wchar_t*>(value);
}

#pragma pack(push, 2)
struct IconGroupEntry {
  BYTE width, height, colours, reserved;
  WORD planes, bitCount;
  DWORD bytes;
  WORD id;
};
struct IconGroup {
  WORD reserved, type, count;
  IconGroupEntry entries[1];
};
#pragma pack(pop)

TEST(ProgramResources, NameTheProgramAndItsVersion) {
  const std::wstring path = program().wstring();
  DWORD ignored = 0;
  std::vector<char> info(GetFileVersionInfoSizeW(path.c_str(), &ignored));
  ASSERT_FALSE(info.empty()) << "no version information in " << program();
  ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, static_cast<DWORD>(info.size()), info.data()));
  EXPECT_EQ(versionString(info, L"ProductName"), L"Velmora");
  EXPECT_EQ(versionString(info, L"FileDescription"), L"Velmora");
  EXPECT_EQ(versionString(info, L"CompanyName"), L"velmora");
  EXPECT_EQ(versionString(info, L"ProductVersion"), L"1.0.0");
  EXPECT_EQ(versionString(info, L"FileVersion"), L"1.0.0.0");
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(0, 1));
  EXPECT_EQ(fixed->dwFileVersionLS, 0u);
}

TEST(ProgramResources, CarryTheIconAtEverySizeTheShellAsksFor) {
  HMODULE module =
      LoadLibraryExW(program().wstring().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ASSERT_NE(module, nullptr);
  HRSRC found = FindResourceW(module, L"VELMORA", MAKEINTRESOURCEW(14));  // RT_GROUP_ICON
  ASSERT_NE(found, nullptr) << "no icon named VELMORA";
  const auto* group = static_cast<const IconGroup*>(LockResource(LoadResource(module, found)));
  std::vector<int> sizes;
  for (WORD i = 0; i < group->count; ++i) sizes.push_back(group->entries[i].width ? group->entries[i].width : 256);
  EXPECT_EQ(sizes, (std::vector<int>{16, 24, 32, 48, 64, 256}));
  // Each image is one Windows can draw, the small ones as the tray and the title bar take them.
  for (int size : {16, 32, 256}) {
    HICON icon = static_cast<HICON>(LoadImageW(module, L"VELMORA", IMAGE_ICON, size, size, 0));
    ASSERT_NE(icon, nullptr) << size;
    ICONINFO parts{};
    ASSERT_TRUE(GetIconInfo(icon, &parts));
    BITMAP colour{};
    GetObjectW(parts.hbmColor, sizeof(colour), &colour);
    EXPECT_EQ(colour.bmWidth, size);
    DeleteObject(parts.hbmColor);
    DeleteObject(parts.hbmMask);
    DestroyIcon(icon);
  }
  FreeLibrary(module);
}

}  // namespace
}  // namespace velmora::testing

// The icon in the notification area and its menu.
#include "shell-windows/tray_icon.h"

#include <shellapi.h>

#include <cwchar>

namespace velmora::windows {
namespace {

constexpr UINT kIconId = 1;
constexpr UINT kCallback = WM_APP + 2;
enum MenuCommand : UINT { kOpen = 1, kQuit = 2 };

NOTIFYICONDATAW iconData(HWND owner) {
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof(data);
  data.hWnd = owner;
  data.uID = kIconId;
  return data;
}

}  // namespace

TrayIcon::TrayIcon(HWND owner, HICON icon, std::function<void()> open, std::function<void()> quit)
    : owner_(owner),
      icon_(icon),
      open_(std::move(open)),
      quit_(std::move(quit)),
      taskbarCreated_(RegisterWindowMessageW(L"TaskbarCreated")) {
  add();
}

TrayIcon::~TrayIcon() {
  NOTIFYICONDATAW data = iconData(owner_);
  Shell_NotifyIconW(NIM_DELETE, &data);
}

// After Explorer restarts the icon may still be known (Wine keeps it): adding it again then fails, and the
// icon is brought up to date instead.
void TrayIcon::add() {
  NOTIFYICONDATAW data = iconData(owner_);
  data.uFlags = NIF_ICON | NIF_TIP | NIF_MESSAGE | NIF_SHOWTIP;
  data.uCallbackMessage = kCallback;
  data.hIcon = icon_;
  std::wcsncpy(data.szTip, L"Velmora", std::size(data.szTip) - 1);
  shown_ = Shell_NotifyIconW(NIM_ADD, &data) || Shell_NotifyIconW(NIM_MODIFY, &data);
  data.uVersion = NOTIFYICON_VERSION_4;
  version4_ = shown_ && Shell_NotifyIconW(NIM_SETVERSION, &data);
}

bool TrayIcon::handle(UINT message, WPARAM, LPARAM lParam) {
  if (message == taskbarCreated_) {
    add();
    return true;
  }
  if (message != kCallback) return false;
  // The event is in the low word of lParam. Version 4 follows a right button's release with WM_CONTEXTMENU
  // (the menu key too); the older one sends only the release.
  switch (LOWORD(lParam)) {
    case NIN_SELECT:
    case NIN_KEYSELECT:
    case WM_LBUTTONUP: open_(); break;
    case WM_CONTEXTMENU: showMenu(); break;
    case WM_RBUTTONUP:
      if (!version4_) showMenu();
      break;
    default: break;
  }
  return true;
}

void TrayIcon::showMenu() {
  HMENU menu = CreatePopupMenu();
  if (!menu) return;
  AppendMenuW(menu, MF_STRING, kOpen, L"Ouvrir Velmora");
  AppendMenuW(menu, MF_STRING, kQuit, L"Quitter");
  POINT cursor{};
  GetCursorPos(&cursor);
  // Without the owner in front, the menu would not close when the user clicks elsewhere.
  SetForegroundWindow(owner_);
  const UINT chosen =
      TrackPopupMenuEx(menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, cursor.x, cursor.y, owner_, nullptr);
  PostMessageW(owner_, WM_NULL, 0, 0);
  DestroyMenu(menu);
  if (chosen == kOpen) open_();
  if (chosen == kQuit) quit_();
}

}  // namespace velmora::windows

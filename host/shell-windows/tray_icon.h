// The icon in the notification area and its menu.
#pragma once

#include <windows.h>

#include <functional>

namespace velmora::windows {

// The tray icon with the tooltip "Velmora": a left click opens the window, a right click shows the menu
// "Ouvrir Velmora", "Quitter". Put back when Explorer starts again (the "TaskbarCreated" message).
class TrayIcon {
 public:
  TrayIcon(HWND owner, HICON icon, std::function<void()> open, std::function<void()> quit);
  TrayIcon(const TrayIcon&) = delete;
  TrayIcon& operator=(const TrayIcon&) = delete;
  ~TrayIcon();

  // Whether the icon is in the notification area.
  bool shown() const { return shown_; }
  // Takes the owner's messages that concern the icon; false for any other.
  bool handle(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  void add();
  void showMenu();

  HWND owner_;
  HICON icon_;
  std::function<void()> open_;
  std::function<void()> quit_;
  UINT taskbarCreated_;
  bool shown_ = false;
  bool version4_ = false;
};

}  // namespace velmora::windows

// The main window: its size, its close request, and the jobs other threads hand to it.
#pragma once

#include <windows.h>

#include <functional>

namespace velmora::windows {

// What the close button does.
enum class CloseAction { close, hide, minimise };

// The top-level window that holds the web view. Made hidden; `show` brings it forward. Closing it does what
// `onClose` answers: hide it, minimise it, or hide it and call `quit`, which ends the program once the page's
// saves are done (the window is destroyed with this object). Messages it does not handle
// itself go to `onMessage` first (the tray's), which returns whether it took them.
class MainWindow {
 public:
  struct Handlers {
    std::function<CloseAction()> onClose;
    std::function<void()> quit;
    std::function<void(const RECT& client)> resized;
    std::function<void(bool visible)> visibilityChanged;
    std::function<bool(UINT message, WPARAM, LPARAM)> onMessage;
  };

  MainWindow(HICON icon, Handlers handlers);
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;
  ~MainWindow();

  HWND handle() const { return window_; }
  // Shows, restores and brings the window forward; a refusal by the system is ignored.
  void show();
  // Runs `job` on the window's thread, later; from any thread. Dropped once the window is gone.
  void post(std::function<void()> job);

 private:
  static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);

  Handlers handlers_;
  HWND window_ = nullptr;
};

}  // namespace velmora::windows

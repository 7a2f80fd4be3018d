// The main window: its size, its close request, and the jobs other threads hand to it.
#include "shell-windows/main_window.h"

#include <memory>
#include <stdexcept>

#include "shell-windows/window_placement.h"

namespace velmora::windows {
namespace {

// Creates the top-level window and turns its messages into calls on the handlers its owner
// supplied. Messages arrive at a static procedure, which finds the object through the window's
// user data and passes them to the member `handle`; what that does not settle goes to the owner's
// message handler, then to the system default. Jobs from other threads take the same road, as a
// posted message carrying a heap-allocated function.
constexpr wchar_t kClassName[] = L"VelmoraWindow";
constexpr UINT kRunJob = WM_APP + 1;

void registerClass(HICON icon) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  // The class starts with the default procedure, so messages sent while the window is being
  // created reach no handler; the constructor swaps in its own afterwards.
  windowClass.lpfnWndProc = DefWindowProcW;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hIcon = icon;
  windowClass.hIconSm = icon;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  windowClass.lpszClassName = kClassName;
  // A class left by an earlier window of this process is reused, along with the icon it was
  // registered with.
  if (!RegisterClassExW(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
    throw std::runtime_error("classe de fenêtre refusée");
  }
}

RECT workAreaOf(HWND window) {
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  if (GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &info)) return info.rcWork;
  RECT area{0, 0, 1024, 768};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  return area;
}

}  // namespace

MainWindow::MainWindow(HICON icon, Handlers handlers) : handlers_(std::move(handlers)) {
  registerClass(icon);
  window_ = CreateWindowExW(0, kClassName, L"Velmora", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                            CW_USEDEFAULT, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  if (!window_) throw std::runtime_error("fenêtre principale refusée");
  // The object is stored before the procedure is replaced, so the new procedure finds it from its
  // first message.
  SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&MainWindow::procedure));
  // Placed once it exists: its DPI is that of the screen it is on.
  const RECT place = initialWindowRect(GetDpiForWindow(window_), workAreaOf(window_));
  SetWindowPos(window_, nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

MainWindow::~MainWindow() {
  if (window_) {
    // Destroying a window sends it messages; with the pointer cleared they get default handling
    // instead of reaching handlers during teardown.
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
  }
}

void MainWindow::show() {
  ShowWindow(window_, SW_SHOW);
  // SW_SHOW alone leaves a minimised window minimised.
  if (IsIconic(window_)) ShowWindow(window_, SW_RESTORE);
  SetForegroundWindow(window_);
}

void MainWindow::post(std::function<void()> job) {
  if (!window_) return;
  auto* owned = new std::function<void()>(std::move(job));
  // A posted job belongs to the message and is freed by `procedure`; if posting fails, it is freed
  // here.
  if (!PostMessageW(window_, kRunJob, 0, reinterpret_cast<LPARAM>(owned))) delete owned;
}

LRESULT CALLBACK MainWindow::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (message == kRunJob) {
    // Ownership is taken before the object is looked at, so a job is freed even when it is not
    // run.
    std::unique_ptr<std::function<void()>> job(reinterpret_cast<std::function<void()>*>(lParam));
    if (self) (*job)();
    return 0;
  }
  return self ? self->handle(message, wParam, lParam) : DefWindowProcW(window, message, wParam, lParam);
}

LRESULT MainWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CLOSE:
      switch (handlers_.onClose()) {
        case CloseAction::hide: ShowWindow(window_, SW_HIDE); break;
        case CloseAction::minimise: ShowWindow(window_, SW_MINIMIZE); break;
        case CloseAction::close:
          ShowWindow(window_, SW_HIDE);  // gone at once, while the page's saves end
          handlers_.quit();
          break;
      }
      // The default handling of WM_CLOSE would destroy the window, so it is not reached.
      return 0;
    case WM_GETMINMAXINFO: {
      const SIZE minimum = minimumWindowSize(GetDpiForWindow(window_));
      reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = {minimum.cx, minimum.cy};
      return 0;
    }
    case WM_DPICHANGED: {
      const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
      // SetWindowPos takes a size, not a far corner: left 100 and right 1300 give a width of 1200.
      SetWindowPos(window_, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                   suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_SIZE: {
      // A minimised window's view stops drawing, as a hidden one's does.
      if (wParam == SIZE_MINIMIZED) {
        handlers_.visibilityChanged(false);
        // Returning here keeps the view's last bounds rather than shrinking it to the minimised
        // client area.
        return 0;
      }
      RECT client{};
      GetClientRect(window_, &client);
      handlers_.resized(client);
      // A hidden window is also sized, as when the constructor places it; its view must not be
      // turned on by that.
      if (IsWindowVisible(window_)) handlers_.visibilityChanged(true);
      return 0;
    }
    case WM_SHOWWINDOW: handlers_.visibilityChanged(wParam != FALSE); break;
    default:
      if (handlers_.onMessage(message, wParam, lParam)) return 0;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

}  // namespace velmora::windows

// One program per logon: the first start runs, later ones hand over to it.
#include "shell-windows/single_instance.h"

#include <vector>

#include "platform/os_error.h"

namespace velmora::windows {
namespace {

// Per logon session, as the session bus is on Linux.
constexpr wchar_t kMutexName[] = L"Local\\org.velmora.Velmora";
constexpr wchar_t kClassName[] = L"VelmoraInstance";
constexpr ULONG_PTR kHandOverTag = 0x564c4d31;  // "VLM1"
constexpr UINT kAnswerMilliseconds = 1000;

// The running start may hold the mutex yet not have made its window: it is looked for during the same second.
HWND findRunningInstance() {
  for (int attempt = 0; attempt < 20; ++attempt) {
    if (HWND window = FindWindowExW(HWND_MESSAGE, nullptr, kClassName, nullptr)) return window;
    Sleep(50);
  }
  return nullptr;
}

void handOver(const std::wstring& commandLine) {
  HWND running = findRunningInstance();
  if (!running) return;
  // This start was the user's; the running one may then come to the front.
  DWORD processId = 0;
  GetWindowThreadProcessId(running, &processId);
  AllowSetForegroundWindow(processId);
  std::vector<wchar_t> folder(MAX_PATH * 4);
  folder.resize(GetCurrentDirectoryW(static_cast<DWORD>(folder.size()), folder.data()));
  std::wstring payload = commandLine + L'\0' + std::wstring(folder.begin(), folder.end());
  COPYDATASTRUCT data{kHandOverTag, static_cast<DWORD>((payload.size() + 1) * sizeof(wchar_t)), payload.data()};
  DWORD_PTR result = 0;
  SendMessageTimeoutW(running, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_ABORTIFHUNG | SMTO_BLOCK,
                      kAnswerMilliseconds, &result);
}

}  // namespace

Result<bool, std::string> SingleInstance::claim(const std::wstring& commandLine) {
  // Held until the process ends, however it ends.
  HANDLE mutex = CreateMutexW(nullptr, FALSE, kMutexName);
  if (!mutex) return fail(osErrorText(lastOsError()));
  if (GetLastError() != ERROR_ALREADY_EXISTS) return true;
  CloseHandle(mutex);
  handOver(commandLine);
  return false;
}

SingleInstance::SingleInstance(std::function<void()> onHandOver) : onHandOver_(std::move(onHandOver)) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.lpfnWndProc = &SingleInstance::procedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = kClassName;
  RegisterClassExW(&windowClass);
  window_ =
      CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr), nullptr);
  if (window_) SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

SingleInstance::~SingleInstance() {
  if (window_) DestroyWindow(window_);
}

// Whatever a later start says, it brings the window back.
LRESULT CALLBACK SingleInstance::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<SingleInstance*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (message == WM_COPYDATA && self) {
    const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    if (data && data->dwData == kHandOverTag) self->onHandOver_();
    return TRUE;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace velmora::windows

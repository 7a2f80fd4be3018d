// The Windows program's entry: the shell with the WebView2 view.
#include <objbase.h>
#include <windows.h>

#include "shell-windows/application.h"
#include "shell-windows/webview2_view.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  // WebView2 needs a single-threaded apartment on the window's thread.
  if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {
    velmora::windows::reportStartupFailure("COM n'a pas pu être initialisé");
    return 1;
  }
  const int status = velmora::windows::runApplication(LoadIconW(instance, L"VELMORA"), &velmora::windows::makeWebView2);
  CoUninitialize();
  return status;
}

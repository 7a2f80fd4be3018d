// The Windows shell with the stand-in web view: the program the Wine tests drive.
#include <windows.h>

#include "shell-windows/application.h"
#include "standin_web_view.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  HICON icon = LoadIconW(instance, L"VELMORA");
  return velmora::windows::runApplication(icon ? icon : LoadIconW(nullptr, IDI_APPLICATION),
                                          &velmora::windows::testing::makeStandInWebView);
}

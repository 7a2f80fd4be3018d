// The Windows shell with the stand-in web view: the program the Wine tests drive. VELMORA_STANDIN_SAVES_WAIT_MS
// shortens the wait for the page's saves on quitting, for the test of a page that never answers.
#include <windows.h>

#include <chrono>
#include <cstdlib>

#include "shell-windows/application.h"
#include "standin_web_view.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  HICON icon = LoadIconW(instance, L"VELMORA");
  const char* wait = std::getenv("VELMORA_STANDIN_SAVES_WAIT_MS");
  return velmora::windows::runApplication(
      icon ? icon : LoadIconW(nullptr, IDI_APPLICATION), &velmora::windows::testing::makeStandInWebView,
      wait ? std::chrono::milliseconds(std::atoi(wait)) : velmora::windows::kLongestSavesWait);
}

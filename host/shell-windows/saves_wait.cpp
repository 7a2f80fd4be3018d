// A change is saved after the frame that shows it, so a quit just after it would end the program before its
// save reached data.json: the program waits for the page to say its saves are done, though never for long.
#include "shell-windows/saves_wait.h"

namespace velmora::windows {
namespace {

constexpr UINT_PTR kLimitTimer = 1;

}  // namespace

SavesWait::SavesWait(HWND window, std::chrono::milliseconds limit) : window_(window), limit_(limit) {}

SavesWait::~SavesWait() {
  if (started_ && !ended_) KillTimer(window_, kLimitTimer);
}

void SavesWait::start(AppPage& page) {
  if (started_) return;
  started_ = true;
  SetTimer(window_, kLimitTimer, static_cast<UINT>(limit_.count()), nullptr);
  page.whenSaved([this] { quit(); });
}

bool SavesWait::handle(UINT message, WPARAM wParam) {
  if (message != WM_TIMER || wParam != kLimitTimer) return false;
  quit();
  return true;
}

void SavesWait::quit() {
  if (ended_) return;
  ended_ = true;
  KillTimer(window_, kLimitTimer);
  PostQuitMessage(0);
}

}  // namespace velmora::windows

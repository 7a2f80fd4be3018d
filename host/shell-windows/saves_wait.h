// Waiting for the page's saves before the program ends.
#pragma once

#include <windows.h>

#include <chrono>

#include "shell-windows/app_page.h"

namespace velmora::windows {

// The longest the program waits for the page's saves once asked to quit.
inline constexpr std::chrono::milliseconds kLongestSavesWait{10000};

// Ends the message loop once the page says that every change it made so far is saved, or after `limit`: a page
// that hangs must not keep the program from ending. The limit is a timer of `window`, whose messages are to be
// handed to `handle`.
class SavesWait {
 public:
  SavesWait(HWND window, std::chrono::milliseconds limit);
  SavesWait(const SavesWait&) = delete;
  SavesWait& operator=(const SavesWait&) = delete;
  ~SavesWait();

  // Asks `page` and waits; a second request while waiting changes nothing.
  void start(AppPage& page);
  // Takes the time limit's timer message; false for any other.
  bool handle(UINT message, WPARAM wParam);

 private:
  void quit();

  HWND window_;
  std::chrono::milliseconds limit_;
  bool started_ = false;
  bool ended_ = false;
};

}  // namespace velmora::windows

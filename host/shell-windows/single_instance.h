// One program per logon: the first start runs, later ones hand over to it.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "platform/result.h"

namespace velmora::windows {

// The claim of the first start: a named mutex, and the message window later starts find to hand over to.
class SingleInstance {
 public:
  // Takes the claim, or hands `commandLine` and the working folder over to the start that holds it and answers
  // false (the caller ends, status 0). A running start that does not answer within about a second is given up on.
  static Result<bool, std::string> claim(const std::wstring& commandLine);

  // Listens for later starts; `onHandOver` runs on this thread for each.
  explicit SingleInstance(std::function<void()> onHandOver);
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;
  ~SingleInstance();

 private:
  static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  std::function<void()> onHandOver_;
  HWND window_ = nullptr;
};

}  // namespace velmora::windows

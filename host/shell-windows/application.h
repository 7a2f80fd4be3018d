// The Windows program: start, the window, the tray and the end.
#pragma once

#include <windows.h>

#include <chrono>
#include <string>

#include "shell-windows/saves_wait.h"
#include "shell-windows/web_view.h"

namespace velmora::windows {

// Runs the program with the web view `makeView` makes: single instance, data folder lock, hidden window, web
// view, tray, then the window unless started with "--autostart". Answers the exit status. A failure on the way
// writes "Erreur au lancement de Velmora: {description}" to the diagnostic output and answers 1. Asked to quit,
// it waits for the page's saves, at most `savesWaitLimit`.
int runApplication(HICON icon, const WebViewFactory& makeView,
                   std::chrono::milliseconds savesWaitLimit = kLongestSavesWait);

// Writes "Erreur au lancement de Velmora: {description}" to the diagnostic output.
void reportStartupFailure(const std::string& description);

}  // namespace velmora::windows

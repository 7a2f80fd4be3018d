// The process: single instance, window, tray and what closing does.
#pragma once

#include <gtk/gtk.h>

#include <memory>
#include <optional>
#include <vector>

#include "commands/command_host.h"
#include "platform/folder_lock.h"
#include "shell-common/start_options.h"
#include "shell/gobject_ptr.h"

namespace velmora {

class AppWebView;
class DataFileMonitor;
class DesktopNotifications;
class MainWindow;
class ReminderSchedule;
class TrayHostWatch;
class TrayIcon;
struct MenuItem;
enum class CloseAction;

// The process: single instance, the lock on its data folder, the window on the embedded page, the tray icon,
// and what closing does.
class Application {
 public:
  explicit Application(StartOptions options);
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;
  ~Application();

  // Runs until the program ends; the process's exit status.
  int run(int argc, char** argv);

 private:
  static int onCommandLine(GApplication*, GApplicationCommandLine* commandLine, gpointer self);

  void start();  // throws std::runtime_error
  void stop();
  void showMainWindow();
  void showToday();
  CloseAction closeAction() const;
  void quitWhenSaved();
  std::vector<MenuItem> trayMenu();
  void watchDocumentFile();

  StartOptions options_;
  std::optional<FolderLock> dataFolderLock_;  // one writer per data folder, for the life of the process
  GObjectPtr<GtkApplication> application_;
  CommandHost host_;
  std::unique_ptr<AppWebView> webView_;
  std::unique_ptr<MainWindow> window_;
  std::unique_ptr<TrayIcon> tray_;
  std::unique_ptr<TrayHostWatch> trayHosts_;
  std::unique_ptr<DataFileMonitor> documentMonitor_;
  std::unique_ptr<DesktopNotifications> notifications_;
  std::unique_ptr<ReminderSchedule> reminders_;
  bool quitting_ = false;  // asked to end: waiting for the page's saves
};

// Writes the start-up failure to the diagnostic output.
void reportStartupFailure(const char* description);

}  // namespace velmora

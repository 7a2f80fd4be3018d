// The Windows program: start, the window, the tray and the end.
#include "shell-windows/application.h"

#include <shellapi.h>

#include <chrono>
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "commands/command_host.h"
#include "commands/document/document_file.h"
#include "platform/windows/wide_text.h"
#include "shell-common/data_folder_lock.h"
#include "shell-common/start_options.h"
#include "shell-windows/app_page.h"
#include "shell-windows/data_file_monitor.h"
#include "shell-windows/main_window.h"
#include "shell-windows/saves_wait.h"
#include "shell-windows/single_instance.h"
#include "shell-windows/tray_icon.h"

namespace velmora::windows {
namespace {

void writeDiagnostic(const std::string& line) {
  HANDLE output = GetStdHandle(STD_ERROR_HANDLE);
  DWORD written = 0;
  if (output && output != INVALID_HANDLE_VALUE) {
    WriteFile(output, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
  }
}

StartOptions readCommandLine() {
  int count = 0;
  LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> texts;
  for (int i = 1; arguments && i < count; ++i) texts.push_back(narrow(arguments[i]));
  LocalFree(arguments);
  std::vector<const char*> pointers;
  for (const std::string& text : texts) pointers.push_back(text.c_str());
  return readStartOptions(pointers);
}

// Everything the running program holds, made in start-up order and let go in the reverse.
class Program {
 public:
  // `lockFailure`: why the data folder's lock could not be taken, for the window to tell.
  Program(HICON icon, const StartOptions& options, std::optional<std::string> lockFailure,
          std::chrono::milliseconds savesWaitLimit)
      : options_(options), icon_(icon), savesWaitLimit_(savesWaitLimit) {
    host_.setLockFailure(std::move(lockFailure));
  }

  void start(const WebViewFactory& makeView) {
    window_ = std::make_unique<MainWindow>(icon_, windowHandlers());
    savesWait_ = std::make_unique<SavesWait>(window_->handle(), savesWaitLimit_);
    page_ = std::make_unique<AppPage>(host_, [window = window_.get()](auto job) { window->post(std::move(job)); });
    instance_ = std::make_unique<SingleInstance>([this] { window_->show(); });
    makeView(window_->handle(), page_->events(), [this](auto made) { onViewCreated(std::move(made)); });
  }

  ~Program() {
    monitor_.reset();
    tray_.reset();
    instance_.reset();
    page_.reset();
    view_.reset();
    savesWait_.reset();
    window_.reset();
  }

  int status() const { return status_; }

 private:
  MainWindow::Handlers windowHandlers() {
    return {
        [this] { return closeAction(); },
        [this] { savesWait_->start(*page_); },
        [this](const RECT& client) {
          if (view_) view_->setBounds(client);
        },
        [this](bool visible) {
          if (view_) view_->setVisible(visible);
        },
        [this](UINT message, WPARAM wParam, LPARAM lParam) {
          if (savesWait_->handle(message, wParam)) return true;
          if (!tray_ || !tray_->handle(message, wParam, lParam)) return false;
          host_.setTrayAvailable(tray_->shown());  // it may come back with Explorer
          return true;
        },
    };
  }

  // Hidden with no tray icon to bring it back from, the window would be out of reach: it is minimised instead.
  CloseAction closeAction() const {
    if (!host_.closeToTray()) return CloseAction::close;
    return tray_ && tray_->shown() ? CloseAction::hide : CloseAction::minimise;
  }

  void onViewCreated(Result<std::unique_ptr<WebView>, std::string> made) {
    if (!made) {
      reportStartupFailure(made.error());
      status_ = 1;
      PostQuitMessage(1);
      return;
    }
    view_ = std::move(*made);
    RECT client{};
    GetClientRect(window_->handle(), &client);
    view_->setBounds(client);
    page_->show(*view_);
    watchDocumentFile();
    tray_ = std::make_unique<TrayIcon>(
        window_->handle(), icon_, [this] { window_->show(); }, [this] { savesWait_->start(*page_); });
    host_.setTrayAvailable(tray_->shown());
    if (!options_.hidden) {
      window_->show();
    } else if (!tray_->shown()) {
      // Hidden with no tray to bring it back from, the program would be out of reach: it starts minimised.
      ShowWindow(window_->handle(), SW_SHOWMINNOACTIVE);
    }
  }

  // The page reloads a document another program wrote, or keeps it among the backups: it decides, once told.
  // The file is compared on the monitor's thread, so that the window never waits for a large one to be read.
  void watchDocumentFile() {
    auto dataDir = host_.dataDirectory();
    if (!dataDir) return;  // the page's first command reports why
    monitor_ = std::make_unique<DataFileMonitor>(*dataDir, [this] {
      if (!host_.document().changedOnDisk()) return;
      window_->post([this] { page_->tellPage("velmora-data-changed"); });
    });
  }

  StartOptions options_;
  HICON icon_;
  std::chrono::milliseconds savesWaitLimit_;
  CommandHost host_;
  std::unique_ptr<MainWindow> window_;
  std::unique_ptr<SavesWait> savesWait_;
  std::unique_ptr<AppPage> page_;
  std::unique_ptr<SingleInstance> instance_;
  std::unique_ptr<WebView> view_;
  std::unique_ptr<TrayIcon> tray_;
  std::unique_ptr<DataFileMonitor> monitor_;
  int status_ = 0;
};

int runMessageLoop() {
  MSG message{};
  BOOL got = 0;
  while ((got = GetMessageW(&message, nullptr, 0, 0)) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return got < 0 ? 1 : static_cast<int>(message.wParam);
}

}  // namespace

void reportStartupFailure(const std::string& description) {
  writeDiagnostic("Erreur au lancement de Velmora: " + description + "\n");
}

int runApplication(HICON icon, const WebViewFactory& makeView, std::chrono::milliseconds savesWaitLimit) {
  SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
  const StartOptions options = readCommandLine();
  try {
    auto first = SingleInstance::claim(GetCommandLineW());
    if (!first) {
      reportStartupFailure(first.error());
      return 1;
    }
    if (!*first) return 0;  // handed over
    // A start that hands over touches nothing; this one takes the data folder before anything reads it.
    DataFolderClaim claim = claimDataFolder();
    if (claim.heldElsewhere) {
      writeDiagnostic(std::string(kDataFolderBusyText) + "\n");
      return 1;
    }
    Program program(icon, options, std::move(claim.failure), savesWaitLimit);
    program.start(makeView);
    const int status = runMessageLoop();
    return program.status() != 0 ? program.status() : status;
  } catch (const std::exception& error) {
    reportStartupFailure(error.what());
    return 1;
  }
}

}  // namespace velmora::windows

// The process: start, the window, the tray and the end of the program.
#include "shell/application.h"

#include <cstdio>
#include <exception>
#include <stdexcept>

#include "commands/document/document_file.h"
#include "shell-common/data_folder_lock.h"
#include "shell/data_file_monitor.h"
#include "shell/desktop_notifications.h"
#include "shell/main_window.h"
#include "shell/reminder_schedule.h"
#include "shell/single_instance.h"
#include "shell/tray_host_watch.h"
#include "shell/tray_icon.h"
#include "shell/web_view.h"

namespace velmora {
namespace {

constexpr const char* kApplicationId = "org.velmora.Velmora";

GApplicationFlags flagsFor(const StartOptions& options) {
  // Under automation the driver starts its own copy: it must not hand over to one already running.
  const int unique = options.automation ? G_APPLICATION_NON_UNIQUE : 0;
  return static_cast<GApplicationFlags>(G_APPLICATION_HANDLES_COMMAND_LINE | unique);
}

GDBusConnection* sessionBus() {
  ErrorSlot error;
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, error.out());
  if (!bus) throw std::runtime_error(error.message());
  return bus;
}

}  // namespace

void reportStartupFailure(const char* description) {
  std::fprintf(stderr, "Erreur au lancement de Velmora: %s\n", description);
}

Application::Application(StartOptions options)
    : options_(options),
      application_(GObjectPtr<GtkApplication>::adopt(gtk_application_new(kApplicationId, flagsFor(options)))) {
  g_signal_connect(application_.get(), "command-line", G_CALLBACK(&Application::onCommandLine), this);
}

Application::~Application() { stop(); }

int Application::run(int argc, char** argv) {
  GApplication* application = G_APPLICATION(application_.get());
  try {
    if (!options_.automation) takeSingleInstanceLock(application);
  } catch (const std::exception& error) {
    reportStartupFailure(error.what());
    return 1;
  }
  // A launch that hands over to the instance on this bus touches nothing; any other takes the data folder first.
  const bool handsOver = !options_.automation && g_application_get_is_remote(application);
  if (!handsOver) {
    DataFolderClaim claim = claimDataFolder();
    if (claim.heldElsewhere) {
      std::fprintf(stderr, "%s\n", kDataFolderBusyText);
      return 1;
    }
    dataFolderLock_ = std::move(claim.lock);
    host_.setLockFailure(std::move(claim.failure));
  }
  const int status = g_application_run(application, argc, argv);
  stop();
  return status;
}

int Application::onCommandLine(GApplication*, GApplicationCommandLine* commandLine, gpointer self) {
  auto* app = static_cast<Application*>(self);
  // A later launch hands over its arguments and folder; whatever they say, it brings the window back.
  if (g_application_command_line_get_is_remote(commandLine)) {
    app->showMainWindow();
    return 0;
  }
  try {
    app->start();
    return 0;
  } catch (const std::exception& error) {
    reportStartupFailure(error.what());
    app->stop();
    return 1;
  }
}

void Application::start() {
  webView_ = std::make_unique<AppWebView>(host_, options_.automation);
  window_ = std::make_unique<MainWindow>(application_.get(), webView_->widget(), [this] {
    const CloseAction action = closeAction();
    if (action == CloseAction::close) quitWhenSaved();
    return action;
  });
  webView_->load();
  watchDocumentFile();
  auto bus = GObjectPtr<GDBusConnection>::adopt(sessionBus());
  tray_ = std::make_unique<TrayIcon>(bus.get(), trayMenu(), [this] { showMainWindow(); });
  trayHosts_ = std::make_unique<TrayHostWatch>(bus.get(), [this](bool present) { host_.setTrayAvailable(present); });
  host_.setTrayAvailable(trayHosts_->hostPresent());
  notifications_ = std::make_unique<DesktopNotifications>(bus.get(), [this] { showToday(); });
  reminders_ = std::make_unique<ReminderSchedule>(host_, *tray_, *notifications_, *webView_, options_.automation);
  if (options_.automation || !options_.hidden) {
    showMainWindow();
  } else if (!trayHosts_->hostPresent()) {
    // Hidden with no tray to bring it back from, the program would be out of reach: it starts minimised.
    window_->showMinimised();
  }
}

CloseAction Application::closeAction() const {
  if (!host_.closeToTray()) return CloseAction::close;
  return trayHosts_ && trayHosts_->hostPresent() ? CloseAction::hide : CloseAction::minimise;
}

void Application::stop() {
  reminders_.reset();
  notifications_.reset();
  documentMonitor_.reset();
  trayHosts_.reset();
  tray_.reset();
  window_.reset();
  webView_.reset();
}

// The page reloads a document another program wrote, or keeps it among the backups: it decides, once told.
void Application::watchDocumentFile() {
  auto dataDir = host_.dataDirectory();
  if (!dataDir) return;  // the page's first command reports why
  documentMonitor_ = std::make_unique<DataFileMonitor>(*dataDir / documentFileName, [this] {
    if (webView_ && host_.document().changedOnDisk()) webView_->tellPage("velmora-data-changed");
  });
}

// A change is saved just after the frame that shows it: the program ends once that is done.
void Application::quitWhenSaved() {
  if (quitting_) return;
  quitting_ = true;
  auto quit = [this] { g_application_quit(G_APPLICATION(application_.get())); };
  if (webView_) {
    webView_->whenSaved(quit);
  } else {
    quit();
  }
}

void Application::showMainWindow() {
  if (window_) window_->show();
}

// An opened reminder brings the window back on the page of the day.
void Application::showToday() {
  showMainWindow();
  if (webView_) webView_->tellPage("velmora-show-today");
}

// The tray menu: each entry, its label and what choosing it does, in the order shown.
std::vector<MenuItem> Application::trayMenu() {
  return {
      {"open", "Ouvrir Velmora", [this] { showMainWindow(); }},
      {"quit", "Quitter", [this] { quitWhenSaved(); }},
  };
}

}  // namespace velmora

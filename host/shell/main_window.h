// The one window, holding the web view.
#pragma once

#include <gtk/gtk.h>

#include <functional>

#include "shell/gobject_ptr.h"

namespace velmora {

// What a close request does to the window.
enum class CloseAction {
  close,     // the window is hidden; the program ends once the page has saved (the caller ends it)
  hide,      // into the tray
  minimise,  // close to the tray asked for, on a desktop without one: the window stays within reach
};

// The one window, holding the web view. Created hidden; the page inside keeps running while it is.
class MainWindow {
 public:
  // `onClose` is asked on each close request.
  MainWindow(GtkApplication* application, GtkWidget* content, std::function<CloseAction()> onClose);
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;
  ~MainWindow();

  // Shows, restores and focuses the window, in this order.
  void show();
  // Shows the window minimised, without taking the focus.
  void showMinimised();

 private:
  static gboolean onDeleteEvent(GtkWidget* window, GdkEvent*, gpointer self);

  GObjectPtr<GtkWindow> window_;
  std::function<CloseAction()> onClose_;
};

}  // namespace velmora

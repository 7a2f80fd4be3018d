// The one window, holding the web view.
#pragma once

#include <gtk/gtk.h>

#include <functional>

#include "shell/gobject_ptr.h"

namespace velmora {

// The one window, holding the web view. Created hidden; the page inside keeps running while it is.
class MainWindow {
 public:
  // `hideOnClose` is asked on each close request: true hides the window, false lets it close.
  MainWindow(GtkApplication* application, GtkWidget* content, std::function<bool()> hideOnClose);
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;
  ~MainWindow();

  // Shows, restores and focuses the window, in this order.
  void show();

 private:
  static gboolean onDeleteEvent(GtkWidget* window, GdkEvent*, gpointer self);

  GObjectPtr<GtkWindow> window_;
  std::function<bool()> hideOnClose_;
};

}  // namespace velmora

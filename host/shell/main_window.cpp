// The main window: its size and the close request.
#include "shell/main_window.h"

#include "shell/app_icon.h"

namespace velmora {
namespace {

// Builds one GTK window around the content and keeps it for the object's whole life: a close
// request only hides or iconifies it, as the owner's callback answers, so it can be shown again
// with its content intact. The delete-event handler holds a plain pointer to the MainWindow, which
// must therefore stay at its address while the window exists.
constexpr int kWidth = 1360;
constexpr int kHeight = 840;
constexpr int kMinWidth = 960;
constexpr int kMinHeight = 600;

void setMinimumSize(GtkWindow* window) {
  GdkGeometry geometry{};
  geometry.min_width = kMinWidth;
  geometry.min_height = kMinHeight;
  gtk_window_set_geometry_hints(window, nullptr, &geometry, GDK_HINT_MIN_SIZE);
}

}  // namespace

// GTK owns the first reference to a toplevel, so a second is shared here. Only the content is
// shown; the window waits for show or showMinimised.
MainWindow::MainWindow(GtkApplication* application, GtkWidget* content, std::function<CloseAction()> onClose)
    : window_(GObjectPtr<GtkWindow>::share(GTK_WINDOW(gtk_application_window_new(application)))),
      onClose_(std::move(onClose)) {
  GtkWindow* window = window_.get();
  gtk_window_set_title(window, "Velmora");
  gtk_window_set_default_size(window, kWidth, kHeight);
  setMinimumSize(window);
  gtk_window_set_position(window, GTK_WIN_POS_CENTER);
  if (GObjectPtr<GdkPixbuf> icon = appIconPixbuf(256)) gtk_window_set_icon(window, icon.get());
  gtk_container_add(GTK_CONTAINER(window), content);
  gtk_widget_show(content);
  g_signal_connect(window, "delete-event", G_CALLBACK(&MainWindow::onDeleteEvent), this);
}

// Dropping the reference alone would leave the window alive in GTK's list of toplevels.
MainWindow::~MainWindow() { gtk_widget_destroy(GTK_WIDGET(window_.get())); }

void MainWindow::show() {
  GtkWindow* window = window_.get();
  gtk_widget_show(GTK_WIDGET(window));
  gtk_window_deiconify(window);
  gtk_window_present(window);
}

void MainWindow::showMinimised() {
  GtkWindow* window = window_.get();
  // Iconified before it is mapped, the window asks the window manager to map it minimised.
  gtk_window_iconify(window);
  // Off for this mapping only; switched back on so that a later show can take the focus.
  gtk_window_set_focus_on_map(window, FALSE);
  gtk_widget_show(GTK_WIDGET(window));
  gtk_window_set_focus_on_map(window, TRUE);
}

// TRUE stops GTK's default handling, which would destroy the window.
gboolean MainWindow::onDeleteEvent(GtkWidget* window, GdkEvent*, gpointer self) {
  switch (static_cast<MainWindow*>(self)->onClose_()) {
    case CloseAction::close: gtk_widget_hide(window); return TRUE;
    case CloseAction::hide: gtk_widget_hide(window); return TRUE;
    case CloseAction::minimise: gtk_window_iconify(GTK_WINDOW(window)); return TRUE;
  }
  return FALSE;
}

}  // namespace velmora

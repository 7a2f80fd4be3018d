// The page's file chooser as the window's own dialog, in French.
#include "shell/file_chooser.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "commands/data_directory.h"

namespace velmora {
namespace {

// Where the backups are exported, or the data folder while there is no export yet.
std::filesystem::path startFolder() {
  auto dataDir = resolveDataDir();
  // Without a data folder the path is empty, and onRunFileChooser then sets no starting folder.
  if (!dataDir) return {};
  const auto exports = *dataDir / exportsFolderName;
  // With an error code, a failed lookup counts as no exports folder and throws nothing through the
  // GTK callback that led here.
  std::error_code error;
  return std::filesystem::is_directory(exports, error) ? exports : *dataDir;
}

// A file is listed when any one rule matches. Patterns are case-sensitive, hence both spellings.
// The filter is returned with a floating reference, which the chooser takes over.
GtkFileFilter* jsonFilter() {
  GtkFileFilter* filter = gtk_file_filter_new();
  gtk_file_filter_set_name(filter, "Sauvegardes JSON (*.json)");
  gtk_file_filter_add_pattern(filter, "*.json");
  gtk_file_filter_add_pattern(filter, "*.JSON");
  gtk_file_filter_add_mime_type(filter, "application/json");
  return filter;
}

// Runs once the user has answered. Either branch settles the page's request; then the reference
// taken in onRunFileChooser and the dialog's own are released.
void onResponse(GtkNativeDialog* dialog, int response, gpointer data) {
  auto* request = WEBKIT_FILE_CHOOSER_REQUEST(data);
  if (response == GTK_RESPONSE_ACCEPT) {
    GSList* files = gtk_file_chooser_get_filenames(GTK_FILE_CHOOSER(dialog));
    std::vector<const char*> names;
    for (GSList* file = files; file != nullptr; file = file->next) names.push_back(static_cast<char*>(file->data));
    // WebKit reads the array up to a null entry. Its pointers borrow the list's strings, so the
    // list is freed only after the call.
    names.push_back(nullptr);
    webkit_file_chooser_request_select_files(request, names.data());
    g_slist_free_full(files, g_free);
  } else {
    webkit_file_chooser_request_cancel(request);
  }
  g_object_unref(request);
  g_object_unref(dialog);
}

gboolean onRunFileChooser(WebKitWebView* view, WebKitFileChooserRequest* request, gpointer) {
  // For a view outside any window this returns the topmost widget, not a window, hence the check
  // before the cast.
  GtkWidget* toplevel = gtk_widget_get_toplevel(GTK_WIDGET(view));
  GtkFileChooserNative* chooser = gtk_file_chooser_native_new(
      "Importer une sauvegarde", gtk_widget_is_toplevel(toplevel) ? GTK_WINDOW(toplevel) : nullptr,
      GTK_FILE_CHOOSER_ACTION_OPEN, "_Ouvrir", "_Annuler");
  GtkFileChooser* files = GTK_FILE_CHOOSER(chooser);
  gtk_file_chooser_set_select_multiple(files, webkit_file_chooser_request_get_select_multiple(request));
  gtk_file_chooser_add_filter(files, jsonFilter());
  if (const auto folder = startFolder(); !folder.empty()) gtk_file_chooser_set_current_folder(files, folder.c_str());
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(chooser), TRUE);
  // The dialog answers after this handler has returned, so the request needs a reference of its
  // own until onResponse.
  g_signal_connect(chooser, "response", G_CALLBACK(onResponse), g_object_ref(request));
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(chooser));
  // TRUE tells WebKit the request is handled here, so its own chooser stays closed.
  return TRUE;
}

}  // namespace

void serveFileChoosers(WebKitWebView* view) {
  g_signal_connect(view, "run-file-chooser", G_CALLBACK(onRunFileChooser), nullptr);
}

}  // namespace velmora

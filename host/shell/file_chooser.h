// The page's file chooser as the window's own dialog, in French.
#pragma once

#include <webkit2/webkit2.h>

namespace velmora {

// Answers the page's file choosers (the import of a backup) with a dialog titled "Importer une sauvegarde",
// showing JSON files, that starts in the data folder's "Exports", where the backups are written.
void serveFileChoosers(WebKitWebView* view);

}  // namespace velmora

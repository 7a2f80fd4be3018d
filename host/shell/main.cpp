#include <gtk/gtk.h>

#include <span>
#include <string>

#include "shell/application.h"
#include "shell/start_options.h"

int main(int argc, char** argv) {
  // Without a display there is nothing to show; GTK would otherwise end the process with its own words.
  if (!gtk_init_check(nullptr, nullptr)) {
    const char* display = g_getenv("DISPLAY");
    const std::string description = std::string("impossible d'ouvrir l'affichage") + (display && *display ? std::string(" ") + display : "");
    velmora::reportStartupFailure(description.c_str());
    return 1;
  }
  const auto arguments = std::span<const char* const>(argv, argc).subspan(argc > 0 ? 1 : 0);
  velmora::Application application(velmora::readStartOptions(arguments));
  return application.run(argc, argv);
}

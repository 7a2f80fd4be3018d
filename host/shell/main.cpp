// The program's entry: the command line, then the application.
#include <gtk/gtk.h>

#include <cstdio>
#include <optional>
#include <span>
#include <string>

#include "commands/product.h"
#include "platform/graphics.h"
#include "shell-common/start_options.h"
#include "shell/application.h"

namespace {

// Measured under a software-only OpenGL renderer, the web view starts and draws fastest with neither its
// DMA-BUF renderer nor GPU painting. Where there is a GPU its defaults stay; a choice already made in the
// environment is kept either way. The web processes inherit these variables.
void chooseRenderingPath() {
  if (velmora::hasGpuRenderer()) return;
  g_setenv("WEBKIT_DISABLE_DMABUF_RENDERER", "1", FALSE);
  g_setenv("WEBKIT_SKIA_ENABLE_CPU_RENDERING", "1", FALSE);
}

std::string noDisplayDescription() {
  const char* display = g_getenv("DISPLAY");
  std::string description = "impossible d'ouvrir l'affichage";
  if (display && *display) description += std::string(" ") + display;
  return description;
}

// What the command line asks that needs no window is answered on the terminal: the exit status then.
std::optional<int> answerOnTerminal(const velmora::StartOptions& options) {
  switch (options.request) {
    case velmora::StartRequest::help: std::fputs(velmora::kHelpText, stdout); return 0;
    case velmora::StartRequest::version: std::printf("Velmora %s\n", velmora::productVersion); return 0;
    case velmora::StartRequest::unknownOption:
      std::fputs(velmora::unknownOptionText(options.unknownOption).c_str(), stderr);
      return 2;
    case velmora::StartRequest::run: break;
  }
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  const auto arguments = std::span<const char* const>(argv, argc).subspan(argc > 0 ? 1 : 0);
  const velmora::StartOptions options = velmora::readStartOptions(arguments);
  if (auto status = answerOnTerminal(options)) return *status;
  // Outside automation no other process may inspect or drive the page, whatever the environment says.
  // (Done first: changing the environment is safe only while no other thread runs.)
  if (!options.automation) {
    g_unsetenv("WEBKIT_INSPECTOR_SERVER");
    g_unsetenv("WEBKIT_INSPECTOR_HTTP_SERVER");
  }
  chooseRenderingPath();
  // Without a display there is nothing to show; GTK would otherwise end the process with its own words.
  if (!gtk_init_check(nullptr, nullptr)) {
    velmora::reportStartupFailure(noDisplayDescription().c_str());
    return 1;
  }
  velmora::Application application(options);
  return application.run(argc, argv);
}

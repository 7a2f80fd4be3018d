// What the command line asks of a start, and what it answers without starting.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace velmora {

// What a start does: run the program, or only answer on the terminal.
enum class StartRequest {
  run,
  help,           // "--help": print the options
  version,        // "--version": print the version
  unknownOption,  // an argument that looks like an option and is none: say so, exit with 2
};

struct StartOptions {
  StartRequest request = StartRequest::run;
  bool hidden = false;        // "--autostart", written by the login entry: start in the tray
  bool automation = false;    // "--automation": a WebDriver session drives the window (tests)
  std::string unknownOption;  // the first one, with StartRequest::unknownOption
};

// `arguments` without the program name; exact, case-sensitive matches in any position. An argument that does
// not start with "-" is ignored, as is everything after "--". A wrong option outweighs "--help" and "--version".
inline StartOptions readStartOptions(std::span<const char* const> arguments) {
  StartOptions options;
  bool help = false;
  bool version = false;
  for (std::string_view argument : arguments) {
    if (argument == "--") break;
    if (argument == "--autostart") {
      options.hidden = true;
    } else if (argument == "--automation") {
      options.automation = true;
    } else if (argument == "--help") {
      help = true;
    } else if (argument == "--version") {
      version = true;
    } else if (argument.size() > 1 && argument.front() == '-' && options.unknownOption.empty()) {
      options.unknownOption = argument;
    }
  }
  if (!options.unknownOption.empty()) {
    options.request = StartRequest::unknownOption;
  } else if (help) {
    options.request = StartRequest::help;
  } else if (version) {
    options.request = StartRequest::version;
  }
  return options;
}

// "--help"; the manual page (host/resources/velmora.1) says the same.
inline constexpr const char* kHelpText =
    "Utilisation : velmora [OPTION]\n"
    "Velmora, gestionnaire de tâches personnel.\n"
    "\n"
    "  --autostart  démarre sans montrer la fenêtre, dans la zone de notification\n"
    "               (c'est ainsi que l'ouverture de session le lance)\n"
    "  --help       affiche cette aide et quitte\n"
    "  --version    affiche la version et quitte\n"
    "\n"
    "Une copie installée garde les données de chaque utilisateur dans\n"
    "$XDG_DATA_HOME/velmora (~/.local/share/velmora par défaut) ; une copie lancée\n"
    "depuis son dossier de construction ou décompressée les garde dans le dossier\n"
    "« data » à côté de l'exécutable.\n";

inline std::string unknownOptionText(std::string_view option) {
  return "velmora : option inconnue « " + std::string(option) +
         " »\n"
         "Essayez « velmora --help » pour voir les options.\n";
}

}  // namespace velmora

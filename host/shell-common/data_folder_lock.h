// The lock on the data folder that makes this process its one writer.
#pragma once

#include <optional>
#include <string>

#include "platform/folder_lock.h"

namespace velmora {

// What a start says when another process already works in its data folder.
inline constexpr const char* kDataFolderBusyText = "Velmora est déjà ouvert sur ce dossier de données.";

// One writer per data folder: the lock of this copy's data folder, taken before anything reads or writes in it.
struct DataFolderClaim {
  std::optional<FolderLock> lock;  // held for the life of the process
  bool heldElsewhere = false;      // another process holds it: this one must touch nothing and end
  // Why the start goes on without the lock, as the window tells it: "Verrou du dossier de données impossible : …".
  std::optional<std::string> failure;
};

// Creates the data folder when it is missing, then takes its lock. When the lock cannot be had for another reason
// (a folder that cannot be created, a file system without locks) the start goes on without it, as the commands
// then report the folder's own errors; the reason goes to the diagnostic output and to the window.
DataFolderClaim claimDataFolder();

}  // namespace velmora

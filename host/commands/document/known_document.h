// What "data.json" held when the program last loaded or saved it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "platform/result.h"

namespace velmora {

// What "data.json" held when the program last loaded or saved it, so that a change made by another program
// is noticed before it is overwritten. The content is kept as its size and hash; the file's stamp lets an
// unchanged file be recognised without reading it. Safe to use from any thread.
class KnownDocument {
 public:
  // A load. The first is remembered at once: the start's page takes what it is given, or stops and saves nothing.
  // A later one (a reload after another program's change) is only offered until `takeOffered`: the page may
  // fail to take it, and then the found file must still be kept before it is replaced.
  // `stampBeforeRead` is taken before the content is read: if the file changes in between, the stamps differ
  // and the next check reads the file again, so nothing is missed.
  void rememberLoaded(std::optional<fs::FileStamp> stampBeforeRead, std::optional<std::string_view> content);
  // The page took the document it was last offered: that text is now the known one.
  void takeOffered();

  // What the file holds once nothing of it can be lost by replacing it: a save made here, or a copy of the file
  // kept in "Sauvegardes". The stamp is judged as of `stampReadAtNs`, when it was taken: a save may take seconds
  // to finish on a slow disk. After a save it is taken as soon as the file is in place, before anything else can
  // write it; for a copy, before the file is read, as `rememberLoaded`'s.
  // `content` in the pieces it was written in.
  void rememberSecured(std::optional<fs::FileStamp> stamp, std::int64_t stampReadAtNs,
                       std::span<const std::string_view> content);

  // Whether `content` is what was remembered; nothing remembered yet counts as yes, as in `check`.
  bool holds(std::string_view content);

  struct Check {
    bool changed = false;
    std::optional<std::string> content;  // the file's bytes, when they were read
    std::optional<OsError> unreadable;   // when the changed file could not be read
    bool removed = false;                // changed: the known document's file is gone
  };

  // Compares the file with what was remembered. Nothing remembered yet (no load so far) counts as unchanged;
  // a file removed since is a change, with nothing to keep.
  Check check(const std::filesystem::path& file);
  // As `check`, for the look before a save, whose replace reads what it replaces once more (the last look): there
  // the stamp remembered counts even while too recent to stand for the content, as a write in its tick is caught
  // by that read. Spares a save that follows the last one closely from reading the whole file.
  Check checkBeforeReplace(const std::filesystem::path& file);

 private:
  struct Seen {
    bool present = false;
    std::optional<fs::FileStamp> stamp;        // when it can stand for the content
    std::optional<fs::FileStamp> recentStamp;  // as it was taken
    size_t size = 0;
    std::uint64_t hash = 0;  // contentHash
  };
  static Seen seenOf(std::optional<fs::FileStamp> stamp, std::int64_t stampReadAtNs,
                     std::optional<std::span<const std::string_view>> content);

  Check look(const std::filesystem::path& file, bool recentStampCounts);

  std::mutex mutex_;
  std::optional<Seen> known_;
  std::optional<Seen> offered_;
};

}  // namespace velmora

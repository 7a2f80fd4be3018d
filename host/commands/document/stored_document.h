// The document as the host keeps it: "data.json", its backups, what it held last, and the read ahead at start.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "commands/document/known_document.h"
#include "commands/document/received_document.h"
#include "commands/document/save_with_backups.h"
#include "platform/file_system.h"
#include "platform/local_time.h"
#include "platform/result.h"

namespace velmora {

// The one owner of the document on the host: every load, save and copy of "data.json" goes through it, so that
// what the file held when the program last loaded or saved it (`KnownDocument`) is always up to date and a
// change another program made is noticed before it is replaced. Loads and saves may run on any thread (the read
// ahead has its own, the shells save on a worker); documents sent in pieces must come one at a time, as they do
// from one worker.
class StoredDocument {
 public:
  using Loaded = Result<std::optional<std::string>, std::string>;

  // `executableDir` as the command host's: the data directory is found from it on every use.
  explicit StoredDocument(std::filesystem::path executableDir);
  StoredDocument(const StoredDocument&) = delete;
  StoredDocument& operator=(const StoredDocument&) = delete;
  ~StoredDocument();  // waits for a read ahead still under way

  // The stored text, nothing before the first save, or the error to show; remembered as loaded (`load_data`).
  Loaded load();
  // Saves `json` after the backups that must come first (`save_data`).
  Result<SaveNotice, std::string> save(std::string_view json);

  // A document the page sent in pieces, rebuilt against the one it sent before.
  struct SavedSent {
    std::uint64_t id = 0;              // the name the page gives it when it sends the next one against it
    std::optional<SaveNotice> notice;  // none when it was only kept as the base of the next
  };
  struct SentRefusal {
    std::optional<RebuildError> rebuild;  // it could not be rebuilt exactly: nothing was written
    std::string saveError;                // otherwise the save failed with this text
  };
  // Rebuilds it, then saves it as `save` does, or only keeps it as the base of the next when it says so.
  Result<SavedSent, SentRefusal> saveSent(SentDocument sent);

  // Keeps the present "data.json" as a backup (`backup_data`); its name, or nothing when there is no file yet.
  Result<std::optional<std::string>, std::string> backUpFile();
  // Keeps the page's own text as a backup (`keep_document`); its name.
  Result<std::string, std::string> backUpText(std::string_view json);

  // Whether another program has changed "data.json" since it was last loaded or saved here.
  bool changedOnDisk();
  // The page took the document it was last given (`data_installed`): it is the known one now.
  void takeOffered() { known_.takeOffered(); }

  // Starts reading "data.json" on a thread of its own, so that the page finds the text ready when it asks
  // instead of waiting for the read. Called once the program knows it keeps this data folder.
  void startReadAhead();
  // The document as the page's load gets it: what the file holds now, read ahead at start when nothing
  // changed since, and without the white space between its tokens (`compactJson`).
  Loaded loadForPage();

  // The clock that names backups and tells which day it is (tests set their own).
  void setClock(std::function<LocalTime()> clock) { clock_ = std::move(clock); }

 private:
  // `save` of a text in pieces, written one after another.
  Result<SaveNotice, std::string> savePieces(std::span<const std::string_view> pieces);

  struct Stamped {
    std::optional<fs::FileStamp> stamp;  // of the file just before it was read (none: no file, or no folder)
    Loaded loaded;
  };
  // `load`, with the stamp it took before reading: the read ahead compares it with the file's when the page asks.
  Stamped loadStamped();
  std::optional<fs::FileStamp> stampNow() const;

  std::filesystem::path executableDir_;
  std::function<LocalTime()> clock_ = localTimeNow;
  KnownDocument known_;
  // The last document the page sent in pieces, which its next may refer to.
  ReceivedDocument received_;
  std::future<Stamped> ahead_;
};

}  // namespace velmora

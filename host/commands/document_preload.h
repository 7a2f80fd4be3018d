// The stored document, read ahead while the window and its page start.
#pragma once

#include <future>
#include <optional>
#include <string>

#include "commands/command_host.h"
#include "platform/file_system.h"

namespace velmora {

// Reads "data.json" on a thread of its own as soon as it is made, so that the page finds the text ready when
// it asks instead of waiting for the read. What the page gets is what the file holds when it asks: a file that
// changed in between is read again, and only the first answer comes from the read made ahead.
class DocumentPreload {
 public:
  using Loaded = Result<std::optional<std::string>, std::string>;

  explicit DocumentPreload(CommandHost& host);
  DocumentPreload(const DocumentPreload&) = delete;
  DocumentPreload& operator=(const DocumentPreload&) = delete;
  ~DocumentPreload();  // waits for a read still under way

  // The document as `load_data` would answer it now, without the white space between its tokens.
  Loaded take();

 private:
  struct Ahead {
    std::optional<fs::FileStamp> stamp;  // of the file just before it was read (none: no file, or no folder)
    Loaded loaded;
  };
  static std::optional<fs::FileStamp> stampNow(CommandHost& host);

  CommandHost& host_;
  std::future<Ahead> ahead_;
};

}  // namespace velmora

// Keeps the real save path busy: loads the document, then saves the documents of the series, one after
// another, through the command host, exactly as the page does. The crash harness kills this process at random
// moments; the outside-writer test changes "data.json" under it.
//
//   velmora_save_loop EXECUTABLE_DIR FIRST_SERIAL [COUNT]
//
// Without COUNT it saves until killed. Exits with 2 as soon as a save fails.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "commands/command_host.h"
#include "reliability/document_series.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s EXECUTABLE_DIR FIRST_SERIAL [COUNT]\n", argv[0]);
    return 64;
  }
  velmora::CommandHost host(argv[1]);
  const std::uint64_t first = std::strtoull(argv[2], nullptr, 10);
  const std::uint64_t count = argc > 3 ? std::strtoull(argv[3], nullptr, 10) : UINT64_MAX;

  if (const auto loaded = host.dispatch("load_data", nlohmann::json::object()); !loaded.ok) {
    std::fprintf(stderr, "load failed: %s\n", loaded.error.c_str());
    return 2;
  }
  for (std::uint64_t serial = first; serial - first < count; ++serial) {
    const auto outcome = host.dispatch("save_data", {{"json", velmora::reliability::seriesDocument(serial)}});
    if (!outcome.ok) {
      std::fprintf(stderr, "save %llu failed: %s\n", static_cast<unsigned long long>(serial), outcome.error.c_str());
      return 2;
    }
  }
  return 0;
}

// Prints how long saving and loading the document take through the command host, for documents of 1,000 to
// 100,000 tasks, in a temporary executable folder, beside a plain write, flush and rename of the same bytes;
// "rebuilt" is a save as the page sends it after a change: one piece new, the rest kept from the last save.
// Usage: velmora_document_bench [folder on the disk to measure]
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "commands/bridge_message.h"
#include "commands/command_host.h"
#include "platform/file_manager.h"

namespace {

using Clock = std::chrono::steady_clock;

// The page's call beside each document it sends.
constexpr const char* kToken = "bench-token";
constexpr const char* kCall = R"({"token":"bench-token","command":"save_data","args":{}})";

// A document shaped like the real one: tasks with a title, a description and a few work points.
std::string documentOf(int taskCount) {
  nlohmann::json tasks = nlohmann::json::array();
  for (int i = 0; i < taskCount; ++i) {
    tasks.push_back(
        {{"id", std::to_string(100000 + i)},
         {"title", "Préparer la réunion de suivi n° " + std::to_string(i)},
         {"description", "Relire les notes, mettre à jour le tableau et envoyer le compte rendu."},
         {"status", "inprogress"},
         {"importance", 3},
         {"parentId", i % 4 == 0 ? nlohmann::json(nullptr) : nlohmann::json(std::to_string(100000 + i - 1))},
         {"createdAt", "2026-12-31T07:05:00.000Z"},
         {"sessions", {{{"date", "2026-12-30T16:00:00.000Z"}, {"points", {"Relu les notes", "Appelé Léa"}}}}}});
  }
  return nlohmann::json{{"version", 1}, {"tasks", tasks}, {"groups", nlohmann::json::array()}}.dump();
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

double millisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

class NoFileManager final : public velmora::FileManager {
  velmora::Status<std::string> openFolder(const std::filesystem::path&) override { return velmora::done; }
  velmora::Status<std::string> showFile(const std::filesystem::path&) override { return velmora::done; }
};

// The least any durable save costs: the bytes written to a new file, flushed, and renamed into place.
bool plainSave(const std::filesystem::path& folder, const std::string& bytes) {
  const auto temp = folder / "plain.tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const bool written =
      ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) && ::fsync(fd) == 0;
  ::close(fd);
  return written && ::rename(temp.c_str(), (folder / "plain.json").c_str()) == 0;
}

// The text as the page sends it: pieces of some 64 KB, each of its length in UTF-16 code units.
std::vector<velmora::DocumentPart> piecesOf(const std::string& text) {
  std::vector<velmora::DocumentPart> pieces;
  for (size_t start = 0; start < text.size();) {
    size_t end = std::min(text.size(), start + 65536);
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;  // whole characters
    pieces.emplace_back(text.substr(start, end - start));
    start = end;
  }
  return pieces;
}

double utf16Length(const std::string& text) {
  double units = 0;
  for (const unsigned char byte : text) units += ((byte & 0xC0) != 0x80) + (byte >= 0xF0);
  return units;
}

// One piece in the middle sent anew, the others as places in the document saved before.
velmora::SentDocument changeOf(const std::vector<velmora::DocumentPart>& pieces, double base, double length) {
  velmora::SentDocument sent{base, {}, length};
  for (size_t i = 0; i < pieces.size(); ++i) {
    sent.parts.push_back(i == pieces.size() / 2 ? pieces[i] : velmora::DocumentPart(static_cast<double>(i)));
  }
  return sent;
}

}  // namespace

int main(int argc, char** argv) {
  std::string folder = (std::filesystem::path(argc > 1 ? argv[1] : "/tmp") / "velmora-bench-XXXXXX").string();
  if (mkdtemp(folder.data()) == nullptr) return std::perror("mkdtemp"), 1;
  velmora::CommandHost host(folder, std::make_shared<NoFileManager>());
  std::printf("%8s %10s %12s %12s %12s %7s %12s %7s\n", "tasks", "bytes", "save (ms)", "plain (ms)", "load (ms)",
              "ratio", "rebuilt (ms)", "ratio");
  for (int taskCount : {1000, 10000, 50000, 100000}) {
    const nlohmann::json args = {{"json", documentOf(taskCount)}};
    const std::string& text = args["json"].get_ref<const std::string&>();
    const auto pieces = piecesOf(text);
    const double length = utf16Length(text);
    const velmora::BridgeAnswer first =
        velmora::answer(host, kToken, velmora::DocumentMessage{kCall, {std::nullopt, pieces, length}});
    double base = static_cast<double>(first.document.value_or(0));
    std::vector<double> saves, plains, loads, rebuilds;
    for (int run = 0; run < 7; ++run) {
      auto start = Clock::now();
      if (!host.document().save(text)) return std::fprintf(stderr, "save failed\n"), 1;
      saves.push_back(millisecondsSince(start));
      start = Clock::now();
      if (!plainSave(folder, text)) return std::perror("plain save"), 1;
      plains.push_back(millisecondsSince(start));
      start = Clock::now();
      if (!host.dispatch("load_data", nlohmann::json::object()).ok) return std::fprintf(stderr, "load failed\n"), 1;
      loads.push_back(millisecondsSince(start));
      start = Clock::now();
      const velmora::BridgeAnswer rebuilt =
          velmora::answer(host, kToken, velmora::DocumentMessage{kCall, changeOf(pieces, base, length)});
      rebuilds.push_back(millisecondsSince(start));
      if (!rebuilt.outcome.ok || !rebuilt.document) return std::fprintf(stderr, "rebuilt save failed\n"), 1;
      base = static_cast<double>(*rebuilt.document);
    }
    std::printf("%8d %10zu %12.1f %12.1f %12.1f %7.2f %12.1f %7.2f\n", taskCount, text.size(), median(saves),
                median(plains), median(loads), median(saves) / median(plains), median(rebuilds),
                median(rebuilds) / median(plains));
  }
  std::filesystem::remove_all(folder);
}

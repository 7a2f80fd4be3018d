// Prints how long saving and loading the document take through the command host, for documents of 1,000 to
// 50,000 tasks, in a temporary executable folder, and how long a save takes that first copies the document
// into "Sauvegardes" (the day's first save). Usage: velmora_document_bench [folder on the disk to measure]
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "commands/command_host.h"
#include "platform/file_manager.h"

namespace {

using Clock = std::chrono::steady_clock;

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
  velmora::Status<> openFolder(const std::filesystem::path&) override { return velmora::done; }
  velmora::Status<> showFile(const std::filesystem::path&) override { return velmora::done; }
};

}  // namespace

int main(int argc, char** argv) {
  std::string folder = (std::filesystem::path(argc > 1 ? argv[1] : "/tmp") / "velmora-bench-XXXXXX").string();
  if (mkdtemp(folder.data()) == nullptr) return std::perror("mkdtemp"), 1;
  velmora::CommandHost host(folder, std::make_shared<NoFileManager>());
  std::printf("%8s %10s %12s %12s %22s\n", "tasks", "bytes", "save (ms)", "load (ms)", "save + backup (ms)");
  for (int taskCount : {1000, 10000, 50000}) {
    const nlohmann::json args = {{"json", documentOf(taskCount)}};
    std::vector<double> saves, loads, backedUp;
    for (int run = 0; run < 7; ++run) {
      // No backup of the day yet: this save copies data.json first.
      std::filesystem::remove_all(std::filesystem::path(folder) / "data" / "Sauvegardes");
      auto start = Clock::now();
      if (!host.dispatch("save_data", args).ok) return std::fprintf(stderr, "save failed\n"), 1;
      backedUp.push_back(millisecondsSince(start));
      start = Clock::now();
      if (!host.dispatch("save_data", args).ok) return std::fprintf(stderr, "save failed\n"), 1;
      saves.push_back(millisecondsSince(start));
      start = Clock::now();
      if (!host.dispatch("load_data", nlohmann::json::object()).ok) return std::fprintf(stderr, "load failed\n"), 1;
      loads.push_back(millisecondsSince(start));
    }
    std::printf("%8d %10zu %12.1f %12.1f %22.1f\n", taskCount, args["json"].get_ref<const std::string&>().size(),
                median(saves), median(loads), median(backedUp));
  }
  std::filesystem::remove_all(folder);
}

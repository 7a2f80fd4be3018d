// Small pieces of a file gathered into writes of about a mebibyte: a document sent with one piece per task
// would otherwise cost one system call per task, some 100,000 of them for a large document.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "platform/result.h"

namespace velmora::fs {

inline constexpr std::size_t kWriteBatchBytes = std::size_t{1} << 20;

// Writes `pieces` in order through `writeAll` (bytes → Status<>, writing all of them or failing); stops at the
// first failure. A piece as large as a batch goes as it is, after what was gathered before it.
template <typename WriteAll>
Status<> writeInBatches(std::span<const std::string_view> pieces, WriteAll&& writeAll) {
  std::string batch;
  const auto flush = [&]() -> Status<> {
    if (batch.empty()) return done;
    auto written = writeAll(std::string_view(batch));
    batch.clear();
    return written;
  };
  for (const std::string_view piece : pieces) {
    if (piece.size() >= kWriteBatchBytes) {
      if (auto flushed = flush(); !flushed) return flushed;
      if (auto written = writeAll(piece); !written) return written;
      continue;
    }
    if (batch.capacity() < kWriteBatchBytes) batch.reserve(kWriteBatchBytes);
    batch += piece;
    if (batch.size() >= kWriteBatchBytes) {
      if (auto flushed = flush(); !flushed) return flushed;
    }
  }
  return flush();
}

}  // namespace velmora::fs

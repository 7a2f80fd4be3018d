// Document texts of a numbered series, each recognisable from its serial.
#include "reliability/document_series.h"

#include <array>
#include <charconv>

namespace velmora::reliability {
namespace {

// Builds each text from its serial alone and reads the serial back from this shared prefix, so a
// reader can rebuild the text and compare.
constexpr std::string_view kSerialPrefix = "{\n  \"version\": 1,\n  \"serial\": ";

std::size_t fillerLength(std::uint64_t serial) {
  // Serial 1 hashes to index 3, giving 160,000 + 1 filler bytes; serial 0 gives 200.
  constexpr std::array<std::size_t, 6> sizes{200, 3'000, 40'000, 160'000, 600'000, 1'100'000};
  // A multiplicative hash spreads neighbouring serials over the sizes.
  return sizes[(serial * 2'654'435'761u >> 7) % sizes.size()] + serial % 977;
}

}  // namespace

std::string seriesDocument(std::uint64_t serial) {
  const std::size_t length = fillerLength(serial);
  std::string text(kSerialPrefix);
  text += std::to_string(serial);
  text += ",\n  \"tasks\": [],\n  \"groups\": [],\n  \"filler\": \"";
  text.reserve(text.size() + length + 8);
  // The letter changes every 64 bytes and starts at the serial's own: serial 1 opens with 64 times
  // 'b'.
  for (std::size_t i = 0; i < length; ++i) text += static_cast<char>('a' + (serial + i / 64) % 26);
  text += "\"\n}";
  return text;
}

std::optional<std::uint64_t> seriesSerial(std::string_view text) {
  if (!text.starts_with(kSerialPrefix)) return std::nullopt;
  text.remove_prefix(kSerialPrefix.size());
  std::uint64_t serial = 0;
  // Parsing stops at the first non-digit, so what follows the number goes unchecked here; a number
  // beyond 64 bits yields nothing.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), serial);
  if (error != std::errc{} || end == text.data()) return std::nullopt;
  return serial;
}

}  // namespace velmora::reliability

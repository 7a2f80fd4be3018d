// A numbered series of document texts of very different sizes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velmora::reliability {

// A numbered series of document texts of very different sizes (a few hundred bytes up to about a megabyte),
// so that a process killed while saving can be caught at any point of a write. Every text is fully
// determined by its serial, and its filler depends on the serial too, so a file that mixed two
// documents, or stopped short, never matches the text rebuilt from the serial it names.
std::string seriesDocument(std::uint64_t serial);

// The serial a text of the series names, or nothing when the text does not start like one.
std::optional<std::uint64_t> seriesSerial(std::string_view text);

}  // namespace velmora::reliability

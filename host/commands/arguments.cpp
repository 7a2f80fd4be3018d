// The arguments object of one call, read member by member.
#include "commands/arguments.h"

#include <cstdint>

namespace velmora {
namespace {

// Each reader looks its member up with `find`, checks the JSON type, and only then converts, so a
// value of the wrong type comes back as an error rather than as an exception from the JSON
// library. Nothing is coerced: the string "1" is no number, and 1 is no boolean.
std::string expected(const char* type, const nlohmann::json& found) {
  return std::string("expected ") + type + ", found " + found.type_name();
}

}  // namespace

const nlohmann::json* Arguments::find(const char* member) const {
  // Arguments that are not an object count as having no members, so the readers report "missing
  // member".
  if (!object_.is_object()) return nullptr;
  auto entry = object_.find(member);
  // The pointer leads into the caller's JSON and holds only as long as that does. A member present
  // as null is still found, and fails later on its type.
  return entry == object_.end() ? nullptr : &*entry;
}

Failure<std::string> Arguments::invalid(const char* member, const std::string& description) const {
  return fail("invalid args `" + std::string(member) + "` for command `" + std::string(command_) + "`: " + description);
}

Result<std::string, std::string> Arguments::string(const char* member) const {
  const nlohmann::json* value = find(member);
  if (value == nullptr) return invalid(member, "missing member");
  if (!value->is_string()) return invalid(member, expected("a string", *value));
  return value->get<std::string>();
}

Result<bool, std::string> Arguments::boolean(const char* member) const {
  const nlohmann::json* value = find(member);
  if (value == nullptr) return invalid(member, "missing member");
  if (!value->is_boolean()) return invalid(member, expected("a boolean", *value));
  return value->get<bool>();
}

Result<std::vector<std::string>, std::string> Arguments::stringList(const char* member) const {
  const nlohmann::json* value = find(member);
  if (value == nullptr) return invalid(member, "missing member");
  if (!value->is_array()) return invalid(member, expected("an array of strings", *value));
  std::vector<std::string> items;
  items.reserve(value->size());
  for (const auto& item : *value) {
    if (!item.is_string()) {
      // Earlier items were all pushed, so the size is the failing item's index: ["a", 5] reports
      // index 1.
      return invalid(member, expected("a string", item) + " at index " + std::to_string(items.size()));
    }
    items.push_back(item.get<std::string>());
  }
  return items;
}

Result<std::string, std::string> Arguments::string(const char* member, bool (*matches)(std::string_view),
                                                   const char* form) const {
  auto text = string(member);
  if (!text) return text;
  if (!matches(*text)) return invalid(member, std::string("expected ") + form);
  return text;
}

Result<int, std::string> Arguments::count(const char* member, int most) const {
  const nlohmann::json* value = find(member);
  if (value == nullptr) return invalid(member, "missing member");
  const std::string range = "a whole number from 0 to " + std::to_string(most);
  // True for signed and unsigned integers but not for floats, so 3.0 is refused.
  if (!value->is_number_integer()) return invalid(member, expected(range.c_str(), *value));
  // An unsigned value beyond the signed range wraps to a negative one here and fails the range
  // test; what passes is at most `most`, so the cast to int loses nothing.
  const auto number = value->get<std::int64_t>();
  if (number < 0 || number > most) return invalid(member, "expected " + range + ", found " + std::to_string(number));
  return static_cast<int>(number);
}

}  // namespace velmora

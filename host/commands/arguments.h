// The arguments object of one call and its typed readers.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"

namespace velmora {

// The arguments object of one call, read member by member with the JSON type each command expects.
// A missing member or one of another type gives the text the page receives; members nobody asks for are ignored.
class Arguments {
 public:
  Arguments(std::string_view command, const nlohmann::json& object) : command_(command), object_(object) {}

  Result<std::string, std::string> string(const char* member) const;
  Result<bool, std::string> boolean(const char* member) const;
  Result<std::vector<std::string>, std::string> stringList(const char* member) const;
  // A string of one form: `matches` tells, `form` names it in the error ("a day YYYY-MM-DD").
  Result<std::string, std::string> string(const char* member, bool (*matches)(std::string_view),
                                          const char* form) const;
  // A whole number from 0 to `most`.
  Result<int, std::string> count(const char* member, int most) const;

 private:
  // The member's value, or null when the member is absent.
  const nlohmann::json* find(const char* member) const;
  Failure<std::string> invalid(const char* member, const std::string& description) const;

  std::string_view command_;
  const nlohmann::json& object_;
};

}  // namespace velmora

#include <gtest/gtest.h>

#include "commands/command_host.h"

TEST(CommandHost, RejectsUnknownCommand) {
  velmora::CommandHost host;
  auto outcome = host.dispatch("nope", nlohmann::json::object());
  EXPECT_FALSE(outcome.ok);
  EXPECT_EQ(outcome.error, "Command nope not found");
}

#include "platform/device.h"

#include <gmock/gmock.h>

namespace platform {
namespace {

// Saves are enciphered with the player id, so it must be long and must not change from one start to the next.
TEST(Device, TheIdIsThirtyTwoHexDigitsFromTheMachine) {
  EXPECT_THAT(device_id(), testing::MatchesRegex("[0-9a-f]{32}"));
  EXPECT_NE(device_id(), std::string(32, '0'));
}

}  // namespace
}  // namespace platform

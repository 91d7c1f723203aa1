#pragma once

#include <string>

namespace testing_support {

// A real picture of 90x90 pixels from the built art, with transparent parts.
inline const std::string kRealPicture = std::string(SUDSY_TEST_RESOURCES) + "/Selection/tick.png";

}  // namespace testing_support

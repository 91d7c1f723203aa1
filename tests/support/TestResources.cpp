// The game no longer knows where the build keeps its art: every test program starts with the
// build's resource folders set, as a host would set its own.
#include "engine/platform/FileUtils.h"

namespace {
[[maybe_unused]] const bool kResourcesSet = [] {
    engine::FileUtils::setResourceRoot(SUDSY_TEST_RESOURCES);
    engine::FileUtils::setHdResourceRoot(SUDSY_TEST_RESOURCES_HD);
    return true;
}();
}  // namespace

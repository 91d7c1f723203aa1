#pragma once

#include <cstdlib>
#include <string>

namespace testing_support {

// The headless host's command line start, quoted for the shell: the built program, behind the
// runner the test runner names in $SUDSY_TEST_RUNNER (an emulator, for a build for another
// processor).
inline std::string hostProgram() {
    std::string cmd;
    if (const char* runner = std::getenv("SUDSY_TEST_RUNNER"); runner && *runner)
        cmd = std::string("'") + runner + "' ";
    return cmd + "'" + SUDSY_HOST_BINARY + "'";
}

}  // namespace testing_support

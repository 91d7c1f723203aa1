#pragma once

#include <fstream>
#include <sstream>
#include <string>

namespace testing_support {

// The whole of a file as it is on disk; "" when it cannot be read.
inline std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace testing_support

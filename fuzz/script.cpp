// Any play script must parse into commands or give a line-numbered error, never crash.
#include <cstdint>
#include <string>

#include "host/common/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Script script;
    std::string error;
    if (!script.parse(std::string(reinterpret_cast<const char*>(data), size), error) && error.rfind("line ", 0) != 0) {
        __builtin_trap();  // every error names its line
    }
    return 0;
}

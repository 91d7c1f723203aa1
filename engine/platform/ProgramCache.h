#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Compiled shader programs kept between runs, one file per program in a folder of the game's own:
// a later start hands GL the driver's bytes instead of compiling the sources again, which is most
// of what a program costs (on this project's software GL 8 ms and 1,700 fresh pages of memory for
// the first one, against about 1.5 ms). A missing, damaged or foreign file is only a miss: the
// program is compiled as before and its file written again.
class ProgramCache {
  public:
    // A program as the driver gives it: its binary format and bytes.
    struct Binary {
        unsigned format = 0;
        std::vector<uint8_t> bytes;
    };
    // The most bytes a kept program may have; larger files are not read.
    static constexpr size_t kMaxBytes = 4u << 20;

    // The folder to keep programs in; empty (the default) keeps none.
    void setDirectory(const std::string& dir);
    bool enabled() const { return !dir_.empty(); }

    // A file name for the program made from these parts (the driver's name and version, the
    // sources): any change to one of them gives another name.
    static std::string keyFor(std::initializer_list<std::string_view> parts);
    // The kept program of that key; false when there is none or its file is not one of ours.
    bool load(const std::string& key, Binary& out) const;
    // Keeps a program (written whole or not at all); false, with a debug line, when it cannot.
    bool store(const std::string& key, const Binary& binary) const;

  private:
    std::string pathOf(const std::string& key) const;

    std::string dir_;
};

}  // namespace engine

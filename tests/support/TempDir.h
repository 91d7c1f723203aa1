#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

namespace testing_support {

// A fresh directory under the system temp folder, removed again when the object goes.
class TempDir {
  public:
    explicit TempDir(const std::string& name) {
        static int counter = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("sudsy-" + name + "-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // The path with a trailing slash.
    std::string dir() const { return path_.string() + "/"; }

  private:
    std::filesystem::path path_;
};

}  // namespace testing_support

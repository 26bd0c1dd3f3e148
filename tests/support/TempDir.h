#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

// A fresh directory under the test temp folder, removed with everything in it when the object goes.
class TempDir {
public:
    TempDir() {
        std::string pattern = ::testing::TempDir() + "lumetta-XXXXXX";
        char* made = ::mkdtemp(pattern.data());
        path_ = made ? std::string(made) + "/" : ::testing::TempDir();
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // The directory, ending in a separator.
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + name; }

private:
    std::string path_;
};

// Files a test makes and looks for. ScratchFolder: a folder of the test's own, made empty under
// the system's temporary folder and removed with everything in it when the object goes; its name
// holds the process and the running test, so suites run side by side (ctest -j) never share one.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& name) : path(MakePath(name))
    {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~ScratchFolder()
    {
        // A test may leave a folder it made read-only: removing it is still no failure.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path path;

private:
    static std::filesystem::path MakePath(const std::string& name)
    {
        std::string unique = name + "-" + std::to_string(::getpid());
        if (const auto* test = ::testing::UnitTest::GetInstance()->current_test_info())
            unique += std::string("-") + test->name();
        return std::filesystem::temp_directory_path() / unique;
    }
};

// A regular file with something in it: fs::file_size alone answers uintmax_t(-1), "large",
// for a file that is not there.
inline bool IsNonEmptyFile(const std::filesystem::path& path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(path, error) &&
           std::filesystem::file_size(path, error) > 0 && !error;
}

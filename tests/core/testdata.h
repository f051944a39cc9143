// Locating and reading the files under tests/data (pictures from Debian's source packages, the default face).
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace tavorin::test {

// CTest passes the folder in TAVORIN_TEST_DATA; under Wine a Unix path is reached through drive Z:.
inline std::string TestDataDir() {
    const char* dir = std::getenv("TAVORIN_TEST_DATA");
    std::string path = dir ? dir : TAVORIN_TEST_DATA_DIR;
#ifdef _WIN32
    if (!path.empty() && path[0] == '/')
        path = "Z:" + path;
#endif
    return path;
}

inline std::string TestDataPath(const std::string& relative) {
    return TestDataDir() + "/" + relative;
}

inline std::vector<std::uint8_t> ReadTestFile(const std::string& relative) {
    std::ifstream file(TestDataPath(relative), std::ios::binary);
    if (!file)
        throw std::runtime_error("missing test file " + relative);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(file), {});
}

// Sorted names of the files in a folder under tests/data that end in the extension.
inline std::vector<std::string> ListTestFiles(const std::string& relativeDir, const std::string& extension) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(TestDataPath(relativeDir))) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && name.size() > extension.size() &&
            name.compare(name.size() - extension.size(), extension.size(), extension) == 0)
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The built-in clock face, kept in resources/ beside the data folder.
inline std::vector<std::uint8_t> ReadDefaultClockPicture() {
    return ReadTestFile("../../resources/default-clock.png");
}

}  // namespace tavorin::test

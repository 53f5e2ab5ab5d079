#pragma once
// Helpers shared by the test suites: a temporary folder that removes itself,
// and byte-sequence helpers for golden-byte comparisons.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace kvtest {

// A fresh, empty folder under the system temp folder, deleted with its contents on destruction,
// or at the latest when the process that made it ends with exit().
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return mPath; }
    // Path of a child entry, as text.
    std::string File(const std::string& name) const { return (mPath / name).string(); }

private:
    std::filesystem::path mPath;
};

using Bytes = std::vector<std::uint8_t>;

// "00 01 ff" → {0x00, 0x01, 0xff}; blanks are ignored.
Bytes HexBytes(const std::string& hex);
// {0x00, 0x01} → "00 01" (lower case), for readable failure output.
std::string ToHex(const void* data, std::size_t size);
inline std::string ToHex(const Bytes& b) {
    return ToHex(b.data(), b.size());
}

// The text with control characters and bytes beyond ASCII escaped (\r, \n, \t, \xNN), for
// readable test names.
std::string Escaped(const char* text);

}  // namespace kvtest

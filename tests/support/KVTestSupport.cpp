/*
 * Makes temporary folders that vanish with their owner, and converts bytes and text to readable
 * forms. Each TempDir enters its path and process ID in one mutex-guarded list; its destructor
 * deletes the folder and strikes it off. An exit handler, installed when the list is first used,
 * deletes the folders still listed. The text helpers keep no state.
 */
#include "tests/support/KVTestSupport.h"

#include <unistd.h>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <random>
#include <stdexcept>
#include <utility>
#include <vector>

namespace kvtest {
namespace {

// The temporary folders alive in this process, each with the process that made it. A check in a
// fresh process ends with exit(), which skips the destructors of the test's objects: the folders
// that process made are removed at its exit instead. A forked child shares the list but removes
// none of its parent's folders.
struct LiveFolders {
    std::mutex mutex;
    std::vector<std::pair<pid_t, std::filesystem::path>> folders;
};

LiveFolders& Live() {
    // Never destroyed: the exit handler may run after the static destructors.
    static LiveFolders* const live = [] {
        auto* made = new LiveFolders;
        // Captures nothing, as atexit takes a plain function pointer; it finds the list through
        // Live(), whose static is complete by the time the handler runs.
        std::atexit([] {
            LiveFolders& folders = Live();
            const std::lock_guard<std::mutex> lock(folders.mutex);
            for (const auto& [owner, path] : folders.folders) {
                // With an error code a failed removal is ignored; an exception leaving an exit
                // handler would terminate the process.
                std::error_code ec;
                if (owner == ::getpid()) std::filesystem::remove_all(path, ec);
            }
            folders.folders.clear();
        });
        return made;
    }();
    return *live;
}

void NoteLive(const std::filesystem::path& path) {
    LiveFolders& live = Live();
    const std::lock_guard<std::mutex> lock(live.mutex);
    live.folders.emplace_back(::getpid(), path);
}

void NoteGone(const std::filesystem::path& path) {
    LiveFolders& live = Live();
    const std::lock_guard<std::mutex> lock(live.mutex);
    std::erase_if(live.folders, [&path](const auto& folder) { return folder.second == path; });
}

}  // namespace

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    std::random_device rd;
    const auto base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        // The counter separates folders of one process, and the random part avoids leftovers of an
        // earlier process with the same ID.
        auto candidate = base / ("korvel-test-" + std::to_string(::getpid()) + "-" +
                                 std::to_string(counter++) + "-" + std::to_string(rd() % 100000));
        // False means the name already exists, so another is tried; other failures throw at once.
        if (std::filesystem::create_directory(candidate)) {
            mPath = candidate;
            // Noted only after this process has created it, so the exit handler never deletes a
            // folder that was already there.
            NoteLive(mPath);
            return;
        }
    }
    throw std::runtime_error("could not create a temporary folder");
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(mPath, ec);
    NoteGone(mPath);
}

Bytes HexBytes(const std::string& hex) {
    Bytes out;
    int nibbles = 0;
    unsigned value = 0;
    for (char c : hex) {
        if (std::isspace(static_cast<unsigned char>(c))) continue;
        // Builds a byte from two digits: "ff" gives 15 * 16 + 15 = 255. stoi throws
        // std::invalid_argument for a character that is no hex digit.
        value = value * 16 + static_cast<unsigned>(std::stoi(std::string(1, c), nullptr, 16));
        if (++nibbles == 2) {
            out.push_back(static_cast<std::uint8_t>(value));
            nibbles = 0;
            value = 0;
        }
    }
    // A digit left without its partner, as in "00 1", is refused instead of dropped.
    if (nibbles != 0) throw std::invalid_argument("odd number of hex digits");
    return out;
}

std::string ToHex(const void* data, std::size_t size) {
    std::string out;
    const auto* p = static_cast<const std::uint8_t*>(data);
    // Room for a blank, two digits and the terminating null.
    char buf[4];
    for (std::size_t i = 0; i < size; ++i) {
        std::snprintf(buf, sizeof buf, i ? " %02x" : "%02x", p[i]);
        out += buf;
    }
    return out;
}

std::string Escaped(const char* text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (const char* p = text; *p != '\0'; ++p) {
        // Where char is signed, a byte such as 0xe9 would be negative and index kHex out of
        // bounds; unsigned, it gives digits 14 and 9, written \xe9.
        const auto byte = static_cast<unsigned char>(*p);
        if (byte == '\r')
            out += "\\r";
        else if (byte == '\n')
            out += "\\n";
        else if (byte == '\t')
            out += "\\t";
        else if (byte < 0x20 || byte >= 0x7f)
            (out += "\\x") += std::string{kHex[byte >> 4], kHex[byte & 15]};
        else
            out += *p;
    }
    return out;
}

}  // namespace kvtest

#include "analytics/KVUsageLog.h"

#include <fstream>
#include <map>
#include <system_error>
#include <utility>

namespace {

// The open files and the recorder live as long as the process and are never destroyed: the usage
// library's instance, held by a static made before them, writes its last lines as the process
// exits, after the statics made later than it have gone. Every line is flushed when written, so
// nothing waits in them at exit.
std::map<std::filesystem::path, std::ofstream>& OpenFiles() {
    static auto* files = new std::map<std::filesystem::path, std::ofstream>;
    return *files;
}

KVUsageLog::Recorder& InstalledRecorder() {
    static auto* recorder = new KVUsageLog::Recorder;
    return *recorder;
}

std::ofstream* OpenFor(const std::filesystem::path& file) {
    auto& files = OpenFiles();
    if (auto it = files.find(file); it != files.end()) {
        // A stream that failed is opened afresh; a good one is kept (no look at the disk per line).
        if (it->second.good()) return &it->second;
        files.erase(it);
    }
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    std::ofstream stream(file, std::ios::app | std::ios::binary);
    if (!stream) return nullptr;
    return &files.emplace(file, std::move(stream)).first->second;
}

}  // namespace

bool KVUsageLog::Append(const std::filesystem::path& file, const std::string& line) {
    try {
        if (const Recorder& recorder = InstalledRecorder()) recorder(file, line);
        std::ofstream* stream = OpenFor(file);
        if (!stream) return false;
        *stream << line << '\n';
        stream->flush();
        return stream->good();
    } catch (const std::exception&) {
        return false;  // a usage line is best effort: the feature that reported goes on
    }
}

void KVUsageLog::Close() {
    OpenFiles().clear();
}

KVUsageLog::Recorder KVUsageLog::SetRecorder(Recorder recorder) {
    Recorder previous = std::move(InstalledRecorder());
    InstalledRecorder() = std::move(recorder);
    return previous;
}

#pragma once
// KVUsageLog: the local logs of the usage service, the usage library's stand-in and the report
// kit's stand-in. Every line stays on this machine.

#include <filesystem>
#include <functional>
#include <string>

// Appends lines to log files, each written and flushed to the system at once (not synced to the
// disk: a line costs microseconds). The files stay open between lines; Close lets them go (the
// usage service and the kit close them when they stop). A recorder (tests) hears every line with
// its file. Main thread only.
class KVUsageLog {
public:
    using Recorder = std::function<void(const std::filesystem::path& file, const std::string& line)>;

    KVUsageLog() = delete;

    // Appends the line and a line end, making the file's folder when needed; answers whether the
    // line was written. Never throws.
    static bool Append(const std::filesystem::path& file, const std::string& line);
    // Closes every open log file.
    static void Close();
    // Installs the recorder (empty: none) and answers the previous one.
    static Recorder SetRecorder(Recorder recorder);
};

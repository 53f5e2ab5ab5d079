#pragma once
// KVLogStream: the application log. While the preference "KVLOG" is on, each message becomes one
// line of the run's log file "Korvel 11 <time>.log" in the "Logs" folder of the application data
// folder: the local time as asctime gives it (without its line feed), ": ", the message, CR LF.
// The file is made on the first message of the run and every line is flushed at once.
//
// Logging is best effort: when the log file cannot be made or written, the message is dropped
// and the caller carries on.

#include <ctime>
#include <functional>
#include <memory>
#include <string>

class KVDirectory;
class KVFileStream;
class KVOTextStream;

class KVLogStream {
public:
    // What the log asks its surroundings; tests replace them. An empty member keeps the default.
    struct Hooks {
        // Whether logging is on; default: the preference "KVLOG".
        std::function<bool()> isEnabled;
        // The folder of the log files; default: "Logs" in the application data folder (created).
        std::function<KVDirectory()> folder;
        // The current local time; default: the system clock.
        std::function<std::tm()> now;
        // Opens the log file `name` for writing (null when it cannot be); default: the file in
        // `folder`, created as a text file when missing.
        std::function<std::unique_ptr<KVFileStream>(const std::string& name)> open;
    };

    // A log over an open file stream (emptied); Log makes the one log of the run.
    explicit KVLogStream(std::unique_ptr<KVFileStream> file);
    ~KVLogStream();
    KVLogStream(const KVLogStream&) = delete;
    KVLogStream& operator=(const KVLogStream&) = delete;

    // Writes one log line when logging is on; the preference is read again for every message.
    static void Log(const std::string& message);

    // Replaces the hooks (members left empty take the defaults).
    static void SetHooks(Hooks hooks);
    // Closes the log of this run, so that the next message starts a new file (tests).
    static void Close();

    // asctime's text of a time without its line feed, e.g. "Fri Dec 18 09:43:03 2026".
    static std::string FormatTime(const std::tm& time);
    // "Korvel 11 " + the time text with every ":" replaced by "-" + ".log".
    static std::string MakeFileName(const std::tm& time);

    static constexpr const char* kPreferenceName = "KVLOG";
    static constexpr const char* kFolderName = "Logs";

private:
    void WriteLine(const std::string& line);

    std::unique_ptr<KVFileStream> mFile;
    std::unique_ptr<KVOTextStream> mText;
};

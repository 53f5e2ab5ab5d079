#pragma once
// KMLegacyConversion: the command-line conversion of a folder of legacy documents into native
// documents.

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Documents/KVBackupUtils.h"

class KMNSDocument;
class QObject;

// Started once the launch is done, when the arguments name both a source and a destination
// folder (KVConversionRequest). A source that is missing, no folder or unreadable, and a
// destination that is no folder, end the run with a failure status before anything is
// converted. It makes the destination (with the folders above it) and the current directory,
// so that the document factory's conversion log "LOG.txt" lands there (a run that cannot
// change there converts nothing), then
// converts the source's legacy documents one after another: each is opened hidden through the
// shared document controller, written as a native document "NAME.kvx" into the destination and
// closed. A "NAME.kvx" that is there already is kept: the new file is "NAME 2.kvx" (or 3, ...).
// Each step runs as its own turn of the main event loop, so the windows of a closed document go
// before the next file opens. The progress lines go to standard output.
//
// Every file that fails to open or to be written prints its failure line and is recorded once in
// the conversion log, and the run ends with a failure status. Backups are suspended in memory for
// the run; the stored "Backup Active" is never touched. Main thread only.
class KMLegacyConversion {
public:
    // The status the run ends with when a file failed, or the source or destination would not do.
    static constexpr int kFailureStatus = 1;

    struct Hooks {
        // The conversion starts (the application's command-line conversion flag is set).
        std::function<void()> begin;
        // The run is over: 0, or kFailureStatus. May come from inside Begin.
        std::function<void(int status)> finish;
        // Prints a progress line; empty: standard output, flushed at each line.
        std::function<void(const std::string& line)> print;
    };

    enum class Outcome {
        kNotAsked,    // the arguments ask for no conversion: nothing was done
        kConverting,  // the files are being converted; `finish` comes when the last is done
        kEnded,       // nothing to convert, or no usable source or destination; `finish` came already
    };

    explicit KMLegacyConversion(Hooks hooks);
    ~KMLegacyConversion();
    KMLegacyConversion(const KMLegacyConversion&) = delete;
    KMLegacyConversion& operator=(const KMLegacyConversion&) = delete;

    // Reads the process arguments (the program's name first) and starts the run they ask for.
    Outcome Begin(const std::vector<std::string>& arguments);

    bool IsRunning() const { return mRunning; }
    // The files that did not convert so far.
    int GetFailureCount() const { return mFailures; }

private:
    // The legacy files of the source; none (told) when it is missing, no folder or unreadable.
    std::optional<std::vector<std::string>> ListSource(const std::string& source);
    // Makes the destination when nothing is there; false (told) when it cannot be made or what
    // is there is no folder.
    bool PrepareDestination();
    void ScheduleNextFile();
    void ConvertNextFile();
    // Writes the opened document as a native file and closes it; the document may be null (the
    // file did not open).
    void ConvertOpened(KMNSDocument* document);
    // Records a failure in the conversion log unless it holds one since `recorded` already.
    void RecordFailure(const std::string& name, unsigned long recorded);
    // The first file of the queue is done: the next one, or the end of the run.
    void FinishFile();
    void Finish(int status);
    void Print(const std::string& line) const;

    Hooks mHooks;
    std::deque<std::string> mQueue;  // absolute paths, the file being converted first
    std::string mDestination;        // absolute
    unsigned long mNumber = 1;       // the place of the queue's first file, from 1
    unsigned long mRecordedBeforeOpen = 0;
    int mFailures = 0;
    bool mRunning = false;
    std::optional<StSuspendBackups> mSuspendedBackups;
    // The steps waiting for the event loop die with it.
    std::unique_ptr<QObject> mContext;
};

/*
 * Lets a test see what progress the code under test reported. The test owns a ProgressRecord and
 * hands it to the factory, which passes the same record to every updater it makes; the updaters
 * write into it as their display is started, updated and stopped. The record must therefore
 * outlive the factory and its updaters.
 */
#pragma once
// A progress display for tests that records what it is shown.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Common/UI/KVDialogFactory.h"
#include "Common/UI/KVProgressDialog.h"
#include "Common/UI/KVProgressUpdaterImp.h"

namespace kvtest {

// The progress display's caption, total, steps and end.
struct ProgressRecord {
    std::string caption;
    // Stays -1 until a display is started, which tells "never started" from a total of 0.
    int total = -1;
    // Every update in the order it came, repeated values included.
    std::vector<int> values;
    // Set by a stop and not cleared by a later start, so with several updaters it says that at
    // least one was stopped.
    bool stopped = false;
};

class RecordingProgressUpdater : public KVProgressUpdaterImp {
public:
    explicit RecordingProgressUpdater(ProgressRecord& record) : mRecord(record) {}
    void SetCaption(const std::string& caption) override { mRecord.caption = caption; }

protected:
    void StartDisplay(const std::string& caption, bool, int total, bool) override {
        mRecord.caption = caption;
        mRecord.total = total;
    }
    void StopDisplay() override { mRecord.stopped = true; }
    void UpdateDisplay(int value) override { mRecord.values.push_back(value); }

private:
    ProgressRecord& mRecord;
};

// A dialog factory whose progress updaters record into one record; it makes no dialogs.
class RecordingProgressDialogFactory : public KVDialogFactory {
public:
    explicit RecordingProgressDialogFactory(ProgressRecord& record) : mRecord(record) {}
    std::unique_ptr<KVProgressDialog> CreateProgressDialog(const std::string&, ProgressModality,
                                                           ProgressCancel) override {
        // Null, as for the indeterminate dialog below: only the updaters record anything.
        return nullptr;
    }
    std::unique_ptr<KVProgressUpdaterImp> CreateProgressUpdater() override {
        // Updaters made one after another share the record: a later start replaces caption and
        // total, while its values are added to the earlier ones.
        return std::make_unique<RecordingProgressUpdater>(mRecord);
    }
    std::unique_ptr<KVProgressDialog> CreateIndeterminateProgressDialog(const std::string&,
                                                                        const std::string&,
                                                                        std::function<void()>) override {
        return nullptr;
    }

private:
    ProgressRecord& mRecord;
};

}  // namespace kvtest

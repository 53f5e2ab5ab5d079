#pragma once
// KVIncrementalActionRunner: runs step-wise operations to completion under a progress dialog.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Common/UI/KVDialogFactory.h"

class KVIncrementalActionTaker;
class KVProgressDialog;

// Construction opens a progress dialog over the sum of the takers' step counts; Run drives every
// taker to its end, reporting each step as an "Increment Progress" notification; destruction
// closes the dialog. The takers are not owned. Main thread only.
class KVIncrementalActionRunner {
public:
    // One taker (not null). Throws KVException when no dialog factory is installed; when the
    // factory makes no dialog the work runs without one.
    KVIncrementalActionRunner(const std::string& title, const std::string& message,
                              KVIncrementalActionTaker* taker);
    // Takers run in vector order (none null).
    KVIncrementalActionRunner(const std::string& title, const std::string& message,
                              std::vector<KVIncrementalActionTaker*> takers);
    KVIncrementalActionRunner(const KVIncrementalActionRunner&) = delete;
    KVIncrementalActionRunner& operator=(const KVIncrementalActionRunner&) = delete;
    // Closes the progress dialog, also after Run was left by an exception.
    ~KVIncrementalActionRunner();

    // Runs every taker until its step answers false (or it is cancelled); answers 0. An exception
    // from a step leaves through here.
    std::int32_t Run();

    std::int32_t GetTotalSteps() const { return mTotalSteps; }

    // Whether the progress dialog offers Cancel; a cancel there cancels the running taker after
    // its current step. Chosen before the dialog opens.
    using Cancel = KVDialogFactory::ProgressCancel;
    KVIncrementalActionRunner(const std::string& title, const std::string& message,
                              KVIncrementalActionTaker* taker, Cancel cancel);

private:
    void OpenDialog(const std::string& title, const std::string& message, Cancel cancel);
    void RunTaker(KVIncrementalActionTaker& taker);

    std::vector<KVIncrementalActionTaker*> mTakers;
    std::int32_t mTotalSteps = 0;
    std::unique_ptr<KVProgressDialog> mDialog;
};

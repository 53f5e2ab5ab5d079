#pragma once
// The importers' and exporters' test fixture: an open script, a progress dialog that the test can
// have cancelled after a number of steps, and the bytes of a run.

#include <memory>
#include <string>
#include <vector>

#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/UI/KVDialogFactory.h"
#include "Common/UI/KVProgressDialog.h"
#include "Common/UI/KVProgressUpdaterImp.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScriptFixture.h"

namespace InterchangeTesting {

// A progress dialog that answers Cancel once it has been asked `cancelAfter` times (never when
// negative) and records its caption.
class ICProgressDialog : public KVProgressDialog {
public:
    ICProgressDialog(int cancelAfter, std::vector<std::string>& captions)
        : mCancelAfter(cancelAfter), mCaptions(captions) {}
    void SetRange(const KVGenericRange<int>&) override {}
    void Increment(int) override {}
    void SetCaption(const std::string& caption) override { mCaptions.push_back(caption); }
    void SetValue(int) override {}
    bool WasCancelled() const override { return mCancelAfter >= 0 && ++mAsked > mCancelAfter; }

private:
    int mCancelAfter;
    std::vector<std::string>& mCaptions;
    mutable int mAsked = 0;
};

class ICDialogFactory : public KVDialogFactory {
public:
    std::unique_ptr<KVProgressDialog> CreateProgressDialog(const std::string&, ProgressModality,
                                                           ProgressCancel cancel) override {
        cancellable.push_back(cancel == ProgressCancel::kCancellable);
        return std::make_unique<ICProgressDialog>(cancelAfter, captions);
    }
    std::unique_ptr<KVProgressUpdaterImp> CreateProgressUpdater() override { return nullptr; }
    std::unique_ptr<KVProgressDialog> CreateIndeterminateProgressDialog(const std::string&,
                                                                        const std::string&,
                                                                        std::function<void()>) override {
        return nullptr;
    }

    int cancelAfter = -1;
    std::vector<std::string> captions;
    std::vector<bool> cancellable;
};

class ICFixture : public ScriptTesting::SCOpenScriptFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // The bytes as a memory block read from its start.
    static KVMemObject BlockOf(const std::string& bytes);
    // The script's paragraphs, each its text and element type.
    std::vector<ScriptTesting::SCParagraph> Paragraphs();

    ICDialogFactory* mDialogs = nullptr;

private:
    std::unique_ptr<KVDialogFactory> mPreviousDialogs;
};

}  // namespace InterchangeTesting

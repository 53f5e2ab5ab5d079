#pragma once
// A text fixture for tests of the script and its text: a document to own the script, a recorder of
// notifications and a scene list that records what the script asks of it.

#include <memory>
#include <string>
#include <utility>
#include <vector>
#include "Common/UI/KVDialogUtils.h"

#include "Common/Document/KVDocument.h"
#include "Common/Notify/KVObserver.h"
#include "script/Script/KVScriptScenes.h"
#include "tests/FolioText/support/FTTextFixture.h"

class KVScript;
class KVSPText;

namespace ScriptTesting {

// A document that reads and writes nothing.
class SCDocument : public KVDocument {
public:
    void Read(KVIStream&) override {}
    void Write(KVOStream&) override {}
    int GetPageCount() override { return 0; }
};

// Records the names (with their senders) of the notifications it is registered for, from any sender.
class SCNotificationRecorder : public KVObserver {
public:
    explicit SCNotificationRecorder(const std::vector<std::string>& names);
    ~SCNotificationRecorder() override;
    void Notify(const KVNotification& notification) override;

    std::vector<std::string> names;
    std::vector<const void*> senders;
    int Count(const std::string& name) const;
};

// What the script asked of its scene list, one text per call.
class SCRecordingScenes : public KVScriptScenes {
public:
    explicit SCRecordingScenes(std::shared_ptr<std::vector<std::string>> calls) : mCalls(std::move(calls)) {}
    void Rebuild(KVScript&) override { mCalls->push_back("rebuild"); }
    void RebuildAllCastLists() override { mCalls->push_back("cast lists: all"); }
    void RebuildCastListsInRange(KVGenericRange<int> range) override;
    void RebuildCastListsAtCaret(int offset) override;
    void RebuildStaleCastLists() override { mCalls->push_back("cast lists: stale"); }
    void OnTextDeleted(int position, int delta, int extra) override;
    std::vector<std::string> GetSummaryLengths() override { return {"0", "1 3/8"}; }
    std::vector<std::string> GetSummaryPageLabels() override { return {"1"}; }

private:
    std::shared_ptr<std::vector<std::string>> mCalls;
};

class SCScriptFixture : public FolioTesting::FTTextFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new script of the fixture's document with the default elements, their style sheets
    // defined in its text, and a recording scene list.
    std::unique_ptr<KVScript> MakeScript();
    // The same script with its scenes kept in the real scene list instead of the recording one.
    std::unique_ptr<KVScript> MakeScriptWithSceneList();
    // The text written in its stream form, then read into a new script's text.
    std::unique_ptr<KVScript> ReadBackInNewScript(KVSPText& text);
    // Posts the notification, then runs the centre's deferred posts.
    static void Post(const char* name, const void* sender);
    static void FlushDeferred();

    // Made in SetUp and gone before the engine is: its undo records refer to engine memory.
    std::unique_ptr<SCDocument> mDocumentHolder;
    SCDocument* mDocument = nullptr;
    std::shared_ptr<std::vector<std::string>> mSceneCalls = std::make_shared<std::vector<std::string>>();
};

// A fixture with one script, made in SetUp, and its screenplay text.
class SCOpenScriptFixture : public SCScriptFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<KVScript> mScript;
    KVSPText* mText = nullptr;
};

// An open script whose alerts are answered with the first button and kept (their messages).
class SCAlertingScriptFixture : public SCOpenScriptFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    std::vector<std::string> mAlerts;

private:
    KVDialogUtils::Presenter mPreviousPresenter;
};

}  // namespace ScriptTesting

#pragma once
// Test doubles of the document commands: a recording menu item, scripted command services, locked-page
// actions that add given runs, a counting user liaison, and a fixture that installs them around
// screenplay documents with recorded alerts.

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Common/UI/KVCommandID.h"
#include "Common/UI/KVCommandUIObjectImp.h"
#include "Common/UI/KVDialogUtils.h"
#include "Common/UI/KVUserLiason.h"
#include "script/Document/KVLockedPageActions.h"
#include "script/Document/KVSPCommandServices.h"
#include "script/Document/KVSceneNumberingAction.h"
#include "script/Pages/KVPageRun.h"
#include "tests/Common/Document/KVDocumentTestSupport.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScriptFixture.h"

class KVCommandUIObject;
class KVSPDocument;

namespace ScriptTesting {

class SCFakeItem : public KVCommandUIObjectImp {
public:
    static constexpr int kUntouched = -99;
    static constexpr const char* kUntouchedTitle = "untouched";

    explicit SCFakeItem(KVCommandID tag) : tag(tag) {}
    void SetTitle(const std::string& value) override { title = value, touched = true; }
    std::string GetTitle() const override { return title; }
    void SetEnabled(bool value) override { enabled = value, touched = true; }
    void SetState(int value) override { state = value, touched = true; }
    void SetMarked(bool) override { touched = true; }
    std::int32_t GetTag() const override { return tag; }

    KVCommandID tag;
    bool enabled = false;
    int state = kUntouched;
    std::string title = kUntouchedTitle;
    bool touched = false;
};

class SCScriptedServices : public KVSPCommandServices {
public:
    bool IsCollaborating(const KVDocument&) const override { return collaborating; }
    bool IsSessionHost() const override { return host; }
    int GetSessionState() const override { return sessionState; }
    bool IsSpeechAvailable() const override { return speech; }
    bool IsTaggingAllowed() const override { return taggingAllowed; }
    bool IsTagMode(const KVSPText&) const override { return tagMode; }
    void SetTagMode(KVSPText&, bool on) override { tagMode = on; }
    bool CanTakeAlternate(KVSPText&, int) const override { return canTakeAlternate; }
    KVSmartTypeState GetSmartTypeState(KVSPText&) const override { return smartType; }
    // Answers the scripted answers in order, then cancels.
    std::optional<std::string> AskForString(const KVStringRequest& request) override;

    bool collaborating = false;
    bool host = true;
    int sessionState = 0;
    bool speech = false;
    bool taggingAllowed = false;
    bool tagMode = false;
    bool canTakeAlternate = false;
    KVSmartTypeState smartType;
    std::deque<std::optional<std::string>> answers;
    std::vector<KVStringRequest> questions;
};

// Locking and adding put the given run into the runs (in offset order); relocking and removing
// go to the text's manager unless leaveRuns is set; the rest as installed.
class SCRunAddingActions : public KVLockedPageActions {
public:
    void LockPages(KVSPText& text) override { Add(text, lockRun); }
    void AddLockedPage(KVSPText& text, int) override { Add(text, addRun); }
    void RelockFrom(KVSPText& text, int offset) override {
        if (!leaveRuns) KVLockedPageActions::RelockFrom(text, offset);
    }
    void RemoveLockedPage(KVSPText& text, int offset) override {
        if (!leaveRuns) KVLockedPageActions::RemoveLockedPage(text, offset);
    }

    std::optional<KVPageRun> lockRun;
    std::optional<KVPageRun> addRun;
    bool leaveRuns = false;

private:
    static void Add(KVSPText& text, const std::optional<KVPageRun>& run);
};

// Records each request and numbers the first paragraph of the text "1".
class SCRecordingNumbering : public KVSceneNumberingAction {
public:
    void NumberScenes(KVSPText& text, const Request& request) override;
    std::vector<Request> requests;
};

class SCCountingLiaison : public KVUserLiason {
public:
    void Beep() override { ++beeps; }
    int beeps = 0;
};

class SCCommandFixture : public SCScriptFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new document holding the paragraphs, clean and without history.
    KVSPDocument& MakeDocument(const std::vector<SCParagraph>& paragraphs);
    // The platform document of the latest document.
    kvtest::FakePlatformDocument& Platform() { return *mPlatforms.back(); }
    static void LockAtStart(KVSPDocument& document);
    static KVCommandUIObject MakeItem(KVCommandID id, SCFakeItem*& fake);
    // Alerts answer this button from now on (1, the second, until told).
    void AnswerAlerts(int button) { mAnswer = button; }
    std::vector<KVAlertRequest>& Alerts() { return mAlerts; }
    SCScriptedServices& Services() { return *mServices; }
    SCRunAddingActions& Actions() { return *mActions; }
    SCCountingLiaison& Liaison() { return *mLiaison; }
    SCRecordingNumbering& Numbering() { return *mNumbering; }

private:
    int mAnswer = 1;
    std::vector<KVAlertRequest> mAlerts;
    KVDialogUtils::Presenter mOldPresenter;
    SCScriptedServices* mServices = nullptr;
    SCRunAddingActions* mActions = nullptr;
    SCCountingLiaison* mLiaison = nullptr;
    SCRecordingNumbering* mNumbering = nullptr;
    std::vector<std::unique_ptr<kvtest::FakePlatformDocument>> mPlatforms;
    std::vector<std::shared_ptr<KVSPDocument>> mDocuments;
};

}  // namespace ScriptTesting

/*
 * Builds the scripts that the screenplay tests work on, and records the notifications and scene
 * list calls they cause. The base fixture owns the document, the open-script fixture adds a script
 * on it, and the alerting fixture adds a presenter that collects alert messages. Each SetUp runs
 * its base first and each TearDown runs its base last, so that things go in the reverse order of
 * their making.
 */
#include "tests/script/support/SCScriptFixture.h"

#include <algorithm>

#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "script/Elements/KVElementUtils.h"
#include "script/Script/KVScript.h"
#include "script/Script/KVScriptScenes.h"
#include "script/Text/KVSPText.h"

namespace ScriptTesting {

SCNotificationRecorder::SCNotificationRecorder(const std::vector<std::string>& watched) {
    for (const std::string& name : watched) KVNotificationCenter::GetInstance().AddObserver(this, name);
}

SCNotificationRecorder::~SCNotificationRecorder() {
    KVNotificationCenter::GetInstance().RemoveObserver(this);
}

void SCNotificationRecorder::Notify(const KVNotification& notification) {
    // One entry goes into each list per notification, so names[i] and senders[i] belong together.
    names.push_back(notification.GetName());
    senders.push_back(notification.GetSender());
}

int SCNotificationRecorder::Count(const std::string& name) const {
    return static_cast<int>(std::count(names.begin(), names.end(), name));
}

void SCRecordingScenes::RebuildCastListsInRange(KVGenericRange<int> range) {
    // Calls are logged as text and nothing is rebuilt; a range from 3 to 8 is logged as "cast
    // lists: 3-8".
    mCalls->push_back("cast lists: " + std::to_string(range.start) + "-" + std::to_string(range.end));
}

void SCRecordingScenes::RebuildCastListsAtCaret(int offset) {
    mCalls->push_back("cast lists at " + std::to_string(offset));
}

void SCRecordingScenes::OnTextDeleted(int position, int delta, int extra) {
    mCalls->push_back("deleted " + std::to_string(position) + " " + std::to_string(delta) + " " +
                      std::to_string(extra));
}

void SCScriptFixture::SetUp() {
    FTTextFixture::SetUp();
    mDocumentHolder = std::make_unique<SCDocument>();
    mDocument = mDocumentHolder.get();
    // Deferred posts of earlier tests must not reach this one.
    FlushDeferred();
}

void SCScriptFixture::TearDown() {
    // Pending posts are delivered while the document still exists, before it is destroyed on the
    // next line.
    FlushDeferred();
    mDocumentHolder.reset();
    FTTextFixture::TearDown();
}

void SCOpenScriptFixture::SetUp() {
    SCScriptFixture::SetUp();
    mScript = MakeScript();
    mText = mScript->GetText();
}

void SCOpenScriptFixture::TearDown() {
    // The script was made with a plain pointer to the document, so it goes before the base
    // destroys that document.
    mScript.reset();
    SCScriptFixture::TearDown();
}

void SCAlertingScriptFixture::SetUp() {
    SCOpenScriptFixture::SetUp();
    mPreviousPresenter = KVDialogUtils::SetPresenter([this](const KVAlertRequest& request) {
        // The message is kept and 0 is returned at once as the answer, so no test waits for a
        // user.
        mAlerts.push_back(request.message);
        return 0;
    });
}

void SCAlertingScriptFixture::TearDown() {
    // The presenter captures this fixture, so the previous one is put back before the fixture
    // goes.
    KVDialogUtils::SetPresenter(mPreviousPresenter);
    SCOpenScriptFixture::TearDown();
}

std::unique_ptr<KVScript> SCScriptFixture::MakeScriptWithSceneList() {
    std::unique_ptr<KVScript> script = MakeScript();
    // Replaces the recording scene list that MakeScript installed, so calls to the scene list are
    // no longer logged in mSceneCalls.
    script->SetSceneList(KVScriptScenes::CreateFor(*script));
    return script;
}

std::unique_ptr<KVScript> SCScriptFixture::ReadBackInNewScript(KVSPText& text) {
    KVMemObject block;
    {
        // The output stream lives only in this inner scope, so it is finished with the block
        // before reading begins.
        KVOStream out(block);
        text.Write(out);
    }
    std::unique_ptr<KVScript> copy = MakeScript();
    // Writing moved the block's position on, so it is set back to the start for reading.
    block.SetPosition(0);
    KVIStream in(block);
    copy->GetText()->Read(in);
    return copy;
}

std::unique_ptr<KVScript> SCScriptFixture::MakeScript() {
    auto script = std::make_unique<KVScript>(mDocument);
    std::vector<KVElement>& elements = script->GetElements().GetElements();
    // The elements must be there before the loop below, which defines a style sheet in the text
    // from each one's font and paragraph specs.
    KVElementUtils::AddDefaultElements(elements, KVShortcutKeys::kDigits);
    for (KVElement& element : elements)
        script->GetText()->DefineStyleSheet(element.GetFontSpec(), element.GetParagraphSpec(),
                                            KVFolioText::Redefinition::kKeep);
    // The scene list shares the fixture's call log, so tests can read the calls from mSceneCalls.
    script->SetSceneList(std::make_unique<SCRecordingScenes>(mSceneCalls));
    return script;
}

void SCScriptFixture::Post(const char* name, const void* sender) {
    KVNotificationCenter::GetInstance().PostNotification(name, sender);
}

void SCScriptFixture::FlushDeferred() {
    KVNotificationCenter::GetInstance().Perform();
}

}  // namespace ScriptTesting

/*
 * Swaps the process-wide services that document commands reach for doubles a test can script and
 * inspect, and puts the defaults back afterwards. SetUp hands each double to its singleton and
 * keeps a raw pointer, through which tests set answers and read what was recorded. MakeDocument
 * then builds a screenplay on a fake platform document and wipes the traces of building it, so
 * what a test reads afterwards comes from its own command. TearDown drops the documents before the
 * doubles they may still call.
 */
#include "tests/script/Document/SCCommandDoubles.h"

#include <algorithm>

#include "Common/Print/KVPrintAreaInfo.h"
#include "Common/Print/KVPrintFactory.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/UI/KVCommandUIObject.h"
#include "script/Document/KVSPDocument.h"
#include "script/Numbers/KVSceneNumberMgr.h"
#include "script/Pages/KVLockedPageMgr.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "tests/Common/Document/KVDocumentTestSupport.h"
#include "tests/support/KVLetterPrintFactory.h"

namespace ScriptTesting {

// The request is logged before the queue is checked, so a cancelled question is recorded too. A
// queued nullopt cancels just its own question: with "7", nullopt, "9" queued, the second question
// is cancelled and the third still gets "9".
std::optional<std::string> SCScriptedServices::AskForString(const KVStringRequest& request) {
    questions.push_back(request);
    if (answers.empty()) return std::nullopt;
    std::optional<std::string> answer = answers.front();
    answers.pop_front();
    return answer;
}

void SCRunAddingActions::Add(KVSPText& text, const std::optional<KVPageRun>& run) {
    if (!run) return;
    KVLockedPageMgr& manager = text.GetTextData().GetLockedPageMgr();
    KVLockedPageMgr::Runs runs = manager.GetPageRuns();
    // Finds the first run lying beyond the new one, which keeps the list sorted by offset. With
    // runs at 0 and 50, a run at 20 goes between them; another at 50 goes after the existing one.
    const auto at = std::find_if(runs.begin(), runs.end(), [&](const KVPageRun& other) {
        return other.GetOffset() > run->GetOffset();
    });
    runs.insert(at, *run);
    manager.SetPageRuns(runs);
}

void SCRecordingNumbering::NumberScenes(KVSPText& text, const Request& request) {
    requests.push_back(request);
    text.GetTextData().GetSceneNumberMgr()->SetParagraphDataText(KVSceneNumberMgr::kSceneNumberKind, "1",
                                                                 KVPositionSpec(0));
}

void SCCommandFixture::SetUp() {
    SCScriptFixture::SetUp();
    KVPrintFactory::SetInstance(std::make_unique<kvtest::LetterPrintFactory>());
    KVPrintAreaInfo::Invalidate();
    mOldPresenter = KVDialogUtils::SetPresenter([this](const KVAlertRequest& request) {
        mAlerts.push_back(request);
        return mAnswer;
    });
    // Ownership moves to the singleton below, so the raw pointer has to be taken first. It stays
    // usable until TearDown resets that singleton; the other doubles follow the same pattern.
    auto services = std::make_unique<SCScriptedServices>();
    mServices = services.get();
    KVSPCommandServices::SetInstance(std::move(services));
    auto actions = std::make_unique<SCRunAddingActions>();
    mActions = actions.get();
    KVLockedPageActions::SetInstance(std::move(actions));
    auto numbering = std::make_unique<SCRecordingNumbering>();
    mNumbering = numbering.get();
    KVSceneNumberingAction::SetInstance(std::move(numbering));
    auto liaison = std::make_unique<SCCountingLiaison>();
    mLiaison = liaison.get();
    KVUserLiason::SetInstance(std::move(liaison));
}

void SCCommandFixture::TearDown() {
    // The documents go while the doubles and the letter print factory are still installed. Their
    // platform documents stay in mPlatforms, so the raw pointers the documents were given remain
    // good to the end.
    mDocuments.clear();
    KVUserLiason::Reset();
    KVSceneNumberingAction::Reset();
    KVLockedPageActions::Reset();
    KVSPCommandServices::Reset();
    // The installed presenter captures this fixture, so it must not stay behind once the fixture
    // is gone.
    KVDialogUtils::SetPresenter(mOldPresenter);
    KVPrintFactory::Reset();
    KVPrintAreaInfo::Invalidate();
    SCScriptFixture::TearDown();
}

KVSPDocument& SCCommandFixture::MakeDocument(const std::vector<SCParagraph>& paragraphs) {
    mPlatforms.push_back(std::make_unique<kvtest::FakePlatformDocument>());
    mDocuments.push_back(std::make_shared<KVSPDocument>(mPlatforms.back().get()));
    KVSPDocument& document = *mDocuments.back();
    FillParagraphs(*document.GetScript(), paragraphs);
    document.GetText()->SetSelection(KVRangeSpec(0), KVFolioText::CaretDisplay::kShown);
    // Filling the script and placing the caret may leave history, a modified mark, alerts or
    // questions. These are cleared last, after everything that could cause them.
    document.ClearAll();
    Platform().modified = false;
    mAlerts.clear();
    mServices->questions.clear();
    return document;
}

void SCCommandFixture::LockAtStart(KVSPDocument& document) {
    document.GetText()->GetTextData().GetLockedPageMgr().SetPageRuns({KVPageRun(0, 0, 0, "1")});
}

KVCommandUIObject SCCommandFixture::MakeItem(KVCommandID id, SCFakeItem*& fake) {
    // The pointer in fake owns nothing. Keep the returned object alive for as long as the item is
    // read through it.
    auto item = std::make_shared<SCFakeItem>(id);
    fake = item.get();
    return KVCommandUIObject(std::shared_ptr<KVCommandUIObjectImp>(item));
}

}  // namespace ScriptTesting

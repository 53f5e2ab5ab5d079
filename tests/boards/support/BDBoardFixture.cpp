/*
 * Turns what a board and the notification centre announce into lines of text that tests compare,
 * and gives tests scripts with real boards. SetUp installs the boards' parts before a test makes
 * its script, because the script obtains its boards through the installed factory.
 * MakeLoadedScript then posts the notification that a document has finished opening.
 */
#include "tests/boards/support/BDBoardFixture.h"

#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "boards/Beat/KVBeatDisplayBoard.h"
#include "boards/Parts/KVBoardParts.h"
#include "boards/StoryMap/KVStoryMapDisplayBoard.h"
#include "script/Messages/KVBeatStatusChangedMessage.h"
#include "script/Messages/KVUpdateBoardMessage.h"
#include "script/Script/KVScript.h"

namespace boardtest {

namespace {

std::string Point(const KVGenericPoint<int>& p) {
    return std::to_string(p.x) + "," + std::to_string(p.y);
}

// The cast drops the fraction, so a zoom of 66.7 is recorded as "66" and expected lines need no
// decimals.
std::string Number(double value) {
    return std::to_string(static_cast<int>(value));
}

}  // namespace

void BDRecordingDelegate::ScrollBy(KVDisplayBoard&, const KVGenericPoint<int>& p, void*, bool) {
    calls.push_back("scroll " + Point(p));
}

// The origin comes first and then the size: x 10, y 20, width 300, height 200 gives "area 10,20
// 300,200".
void BDRecordingDelegate::SetDisplayArea(KVDisplayBoard&, const KVGenericRect<int>& r) {
    calls.push_back("area " + Point({r.x, r.y}) + " " + Point({r.width, r.height}));
}

bool BDRecordingDelegate::DragSelected(KVDisplayBoard&, const KVGenericPoint<int>&,
                                       const KVGenericPoint<int>&) {
    // The question is recorded whatever the answer, so a test can see that the board asked even
    // when allowDrag is false.
    calls.push_back("drag?");
    return allowDrag;
}

void BDRecordingDelegate::ZoomChanged(KVDisplayBoard&, double previous) {
    calls.push_back("zoomed from " + Number(previous));
}

void BDRecordingDelegate::WillChangeZoom(KVDisplayBoard&, double next) {
    calls.push_back("will zoom " + Number(next));
}

void BDRecordingDelegate::WillChangeFocusedItem(KVDisplayBoard&, const KVUUID&, const KVUUID& next) {
    calls.push_back("will focus " + (next == KVUUID::Nil() ? std::string("none") : name(next)));
}

// The new item is the first id here but the second in WillChangeFocusedItem; both record just the
// new one, with "none" for the nil id.
void BDRecordingDelegate::DidChangeFocusedItem(KVDisplayBoard&, const KVUUID& now, const KVUUID&) {
    calls.push_back("focus " + (now == KVUUID::Nil() ? std::string("none") : name(now)));
}

// Only records: scrollOrigin stays as the test set it, so GetActiveScrollPosition does not follow
// this call.
void BDRecordingDelegate::SetActiveScrollPosition(KVDisplayBoard&, const KVGenericPoint<int>& p) {
    calls.push_back("scroll to " + Point(p));
}

BDMessageRecorder::BDMessageRecorder() {
    KVNotificationCenter& centre = KVNotificationCenter::GetInstance();
    centre.AddObserver(this, KVBeatStatusChangedMessage::kName);
    centre.AddObserver(this, KVUpdateBoardMessage::kName);
}

BDMessageRecorder::~BDMessageRecorder() {
    KVNotificationCenter::GetInstance().RemoveObserver(this);
}

void BDMessageRecorder::Notify(const KVNotification& notification) {
    // A notification without a message gives a null pointer, which both casts pass on as null, so
    // it is ignored.
    if (const auto* beat = dynamic_cast<const KVBeatStatusChangedMessage*>(notification.GetMessage()))
        messages.push_back(beat->GetStatus());
    else if (const auto* update = dynamic_cast<const KVUpdateBoardMessage*>(notification.GetMessage()))
        messages.push_back(update->GetStatus());
}

KVDisplayBoardEntry BDPartsFactory::CreateDisplayBoard(KVScript& script, int boardType) {
    return KVBoardParts::CreateDisplayBoard(script, boardType);
}

KVDisplayBoardOperations* BDPartsFactory::GetBoardOperations() {
    return &KVBoardParts::GetBoardOperations();
}

void BDBoardFixture::SetUp() {
    SCScriptFixture::SetUp();
    KVBoardParts::Install();
    mParts = std::make_unique<KVScriptPartsFactoryScope>(std::make_unique<BDPartsFactory>());
}

void BDBoardFixture::TearDown() {
    // Undoes SetUp in reverse: the factory scope ends before the script fixture beneath it is torn
    // down.
    mParts.reset();
    SCScriptFixture::TearDown();
}

std::unique_ptr<KVScript> BDBoardFixture::MakeLoadedScript() {
    std::unique_ptr<KVScript> script = MakeScript();
    // The script has to exist before this is posted, since a notification reaches only those
    // already observing.
    KVNotificationCenter::GetInstance().PostNotification(KVScript::kDocumentFinishedOpening,
                                                         static_cast<KVDocument*>(mDocument));
    return script;
}

KVBeatDisplayBoard& BDBoardFixture::BeatBoardOf(KVScript& script) {
    // A board of another type makes the reference cast throw std::bad_cast. The script keeps
    // ownership, so the reference must not outlive it.
    return dynamic_cast<KVBeatDisplayBoard&>(*script.GetDisplayBoard(KVScript::kBeatBoardType, 0));
}

KVStoryMapDisplayBoard& BDBoardFixture::StoryMapOf(KVScript& script) {
    return dynamic_cast<KVStoryMapDisplayBoard&>(*script.GetDisplayBoard(KVScript::kStoryMapBoardType, 0));
}

}  // namespace boardtest

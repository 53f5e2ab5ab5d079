/*
 * Opens a window on the omitted scene at an offset and writes the edited scene back through a
 * callback. The manager's holder owns the window, and a store succeeds only while the scene's
 * record is still found in the text.
 */
#include <memory>

#include "Common/Core/KVException.h"
#include "Common/Document/KVDocument.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Embedded/KVEmbeddedOmittedScene.h"
#include "FolioText/Embedded/KVEmbeddedType.h"
#include "FolioText/Text/KVEmbeddedObjectRef.h"
#include "script/Notes/KVScriptNoteMgr.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"

namespace {

// The side of the anchor square at the offset's point.
constexpr int kAnchorSize = 10;

}  // namespace

void KVScriptNoteMgr::OpenTextWindow(const KVPositionSpec& position) {
    KVNotificationCenter::GetInstance().PostNotification(KVFolioText::kTextChanged, nullptr);
    OpenTextWindowAt(mText->ResolveOffset(position));
}

void KVScriptNoteMgr::OpenTextWindowAt(int offset) {
    // Comes before the look-up because closing commits the old window's edits, which may change
    // the record read next.
    CloseTextWindow();
    const KVEmbeddedObjectRef marker = mText->GetEmbeddedRefAt(offset);
    if (marker.IsNull() || marker.GetKind() != kOmittedSceneType) return;
    auto* factory = KVAbstractSingleton<KVScriptNoteWindowFactory>::TryGetInstance();
    if (!factory) return;
    std::shared_ptr<KVEmbeddedOmittedScene> scene;
    try {
        scene = std::make_shared<KVEmbeddedOmittedScene>(marker.GetEngineObject());
    } catch (const KVException&) {
        return;  // a damaged marker opens nothing
    }
    std::unique_ptr<KVScriptNoteWindow> window = factory->CreateWindow(*this);
    if (!window) return;
    const KVGenericRect<int> caret = mText->GetCaretRect(KVRangeSpec(marker.GetOffset()));
    const KVGenericPoint<int> point = mText->ViewToScreen({caret.x, caret.y});
    // Taken before the move, which leaves the unique_ptr empty; the holder already owns the window
    // when Open runs.
    KVScriptNoteWindow& shown = *window;
    mTextWindow.Hold(std::move(window));
    shown.Open(std::move(scene), {point.x, point.y, kAnchorSize, kAnchorSize},
               [this](KVEmbeddedTextRef& object) { StoreEmbeddedRef(object); });
}

// Looks for the record itself, not an offset, so edits that moved the object in the text do not
// matter. An object without a record is refused at once.
bool KVScriptNoteMgr::StoreEmbeddedRef(KVEmbeddedTextRef& object) {
    const TextEngine::MemoryRef record = object.GetEmbedRecord();
    if (!record) return false;
    bool found = false;
    mText->FindEmbeddedRef(object.GetType(), KVRangeSpec(0, mText->GetTextLength()),
                           [&](const KVEmbeddedObjectRef& marker) {
                               if (marker.GetEngineObject() == record) found = true;
                           });
    if (!found) return false;
    // Closing a window in which nothing was changed leaves the document unmodified.
    if (!object.StoreToEngineRecordIfChanged()) return true;
    // A text without a script, or a script without an owner, has no document to mark, but the
    // record is stored all the same.
    if (KVScript* script = mText->GetScript())
        if (KVDocument* document = script->GetOwner()) document->SetModified(true);
    return true;
}

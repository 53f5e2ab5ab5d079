#include "script/Undo/KVKorvelFolioUndo.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "script/Paragraphs/KVSPParagraphDataMgr.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"

namespace {

// Menu names of the undo types that have one of their own.
struct UndoName {
    int undoType;
    const char* name;
};
constexpr UndoName kUndoNames[] = {
    {12, "Cut"},
    {13, "Paste"},
    {14, "Drop"},
    {17, "Clear"},
    {18, "Replace"},
    {19, "Format"},
    {22, "Change Case"},
    {1000, "Delete Scenes"},
    {1002, "New Scene"},
    {1003, "Move Scenes"},
    {1004, "Cut Scenes"},
    {1005, "Paste Scenes"},
    {1006, "Scene Change"},
    {1008, "Element Change"},
    {1009, "Scene Numbers"},
    {1011, "Revision Marks"},
    {1012, "Revert Paragraph"},
    {1021, "Dual Dialogue"},
};

KVKorvelFolioUndo::TagsUndoMaker& TagsMaker() {
    static KVKorvelFolioUndo::TagsUndoMaker maker;
    return maker;
}

template <std::size_t N>
bool IsOneOf(const int (&ids)[N], int id) {
    return std::find(std::begin(ids), std::end(ids), id) != std::end(ids);
}

}  // namespace

KVKorvelFolioUndo::KVKorvelFolioUndo(int undoType, KVSPText* text)
    : KVFolioUndo(undoType, text), mScreenplayText(text) {
    if (!text) return;
    mParagraphRuns = text->GetParagraphDataMgr()->GetRuns();
    mPageRuns = text->GetTextData().GetLockedPageMgr().GetPageRuns();
    if (const KVDeletionMgr* deletions = text->GetDeletionMgr()) mDeletionRuns = deletions->GetDeletionRuns();
    mNotes = text->GetScriptNoteMgr().GetNoteCopies();
}

std::string KVKorvelFolioUndo::GetName() const {
    for (const UndoName& entry : kUndoNames)
        if (entry.undoType == GetUndoType()) return entry.name;
    return KVFolioUndo::GetName();
}

void KVKorvelFolioUndo::RecordChange(int actionID, const void* data) {
    if (IsOneOf(kTagChangeBegins, actionID))
        BeginTagRecord(actionID, data);
    else if (IsOneOf(kTagChanges, actionID))
        RecordTagChange(actionID, data);
    else
        KVFolioUndo::RecordChange(actionID, data);
}

void KVKorvelFolioUndo::RecordTagChange(int actionID, const void* data) {
    if (mTagsUndo) {
        mTagsUndo->RecordChange(actionID, data);
        return;
    }
    BeginTagRecord(actionID, data);
}

bool KVKorvelFolioUndo::BeginTagRecord(int actionID, const void* data) {
    const TagsUndoMaker& maker = TagsMaker();
    std::shared_ptr<KVUndoObject> record = maker ? maker(actionID, data) : nullptr;
    if (!record) return false;
    mTagsUndo = record.get();
    mTagsUndoIndex = static_cast<int>(AppendAtom(std::move(record)));
    return true;
}

KVKorvelFolioUndo::TagsUndoMaker KVKorvelFolioUndo::SetTagsUndoMaker(TagsUndoMaker maker) {
    return std::exchange(TagsMaker(), std::move(maker));
}

// The base has undone the atoms; the side data goes back as it was when the group opened.
void KVKorvelFolioUndo::RestoreSnapshot() {
    if (!mScreenplayText) return;
    mScreenplayText->GetParagraphDataMgr()->GetRuns() = mParagraphRuns;
    if (KVDeletionMgr* deletions = mScreenplayText->GetDeletionMgr())
        deletions->SetDeletionRuns(mDeletionRuns);
    mScreenplayText->GetScriptNoteMgr().SetNoteCopies(mNotes);
    // Last: page starts that come back lay the pages out again.
    mScreenplayText->GetTextData().GetLockedPageMgr().RestorePageRuns(mPageRuns);
}

std::unique_ptr<KVFolioUndo> KVKorvelFolioUndo::CreateReverse() const {
    return std::make_unique<KVKorvelFolioUndo>(GetUndoType(), mScreenplayText);
}

#include "script/Undo/KVKorvelFolioUndo.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <utility>

#include "Common/Core/KVSeams.h"
#include "Common/Document/KVUserDataCollection.h"
#include "Common/Events/KVKey.h"
#include "FolioText/Display/KVFolioUndoAtom.h"
#include "engine/edit/TEUndo.h"
#include "script/Paragraphs/KVSPParagraphDataMgr.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "script/Undo/KVScriptActions.h"
#include "script/Undo/KVTagActions.h"

namespace {

// Menu names of the undo types that have one of their own.
struct UndoName {
    int undoType;
    const char* name;
};
constexpr UndoName kUndoNames[] = {
    {KVScriptAction::kCut, "Cut"},
    {KVScriptAction::kPaste, "Paste"},
    {KVScriptAction::kDrop, "Drop"},
    {KVScriptAction::kClear, "Clear"},
    {KVScriptAction::kReplace, "Replace"},
    {KVScriptAction::kFormat, "Format"},
    {KVScriptAction::kChangeCase, "Change Case"},
    {KVScriptAction::kDeleteScenes, "Delete Scenes"},
    {KVScriptAction::kNewScene, "New Scene"},
    {KVScriptAction::kMoveScenes, "Move Scenes"},
    {KVScriptAction::kCutScenes, "Cut Scenes"},
    {KVScriptAction::kPasteScenes, "Paste Scenes"},
    {KVScriptAction::kSceneChange, "Scene Change"},
    {KVScriptAction::kElementChange, "Element Change"},
    {KVScriptAction::kSceneNumbers, "Scene Numbers"},
    {KVScriptAction::kRevisionMarks, "Revision Marks"},
    {KVScriptAction::kRevertParagraph, "Revert Paragraph"},
    {KVScriptAction::kDualDialogue, "Dual Dialogue"},
    {KVTagAction::kAddCategory, "Add Tag Category"},
    {KVTagAction::kEditCategory, "Edit Tag Category"},
    {KVTagAction::kReorderCategory, "Reorder Tag Category"},
    {KVTagAction::kDeleteCategory, "Delete Tag Category"},
    {KVTagAction::kImportCategories, "Import Categories From File"},
    {KVTagAction::kEditTag, "Edit Tag"},
    {KVTagAction::kDeleteTag, "Delete Tag"},
    {KVTagAction::kMergeTags, "Merge Tags"},
    {KVTagAction::kAddTag, "Add Tag"},
    {KVTagAction::kTagAll, "Tag All"},
    {KVTagAction::kTagCharacters, "Tag Characters"},
};

// A seam the program's start-up fills (KVSeams).
constexpr char kKorvelFolioUndoTagsUndoMakerSeam[] = "script.KVKorvelFolioUndo.TagsUndoMaker";
using TagsMakerSlot = KVSeamSlot<KVKorvelFolioUndo::TagsUndoMaker, kKorvelFolioUndoTagsUndoMakerSeam>;

template <std::size_t N>
bool IsOneOf(const int (&ids)[N], int id) {
    return std::find(std::begin(ids), std::end(ids), id) != std::end(ids);
}

// A character typed as text: no break, tab, deletion or other control character.
bool IsPlainCharacter(char16_t unit) {
    return unit >= u' ' && unit != u'\x7F' && unit != u'\xFFFF';
}

bool IsPlainKey(const KVKey& key) {
    return key.IsCharacterKey() && IsPlainCharacter(key.GetCharacter());
}

bool IsPlainText(const std::u16string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), IsPlainCharacter);
}

// An offset of the text with the stretch typed as it is after the stretch is taken out again.
int WithoutStretch(int offset, const KVGenericRange<int>& typed) {
    if (offset <= typed.start) return offset;
    return offset >= typed.end ? offset - typed.GetLength() : typed.start;
}

// Everything a run holds but its range, which the caller compares itself (the hovered control and
// the control areas are drawing state).
bool SameData(const KVSPParagraphRun& a, const KVSPParagraphRun& b) {
    const auto sameUserData = [](const KVSPParagraphRun& x, const KVSPParagraphRun& y) {
        const auto& first = x.GetUserData();
        const auto& second = y.GetUserData();
        return first == second || (first && second && first->GetCount() == second->GetCount());
    };
    return a.GetSceneNumber() == b.GetSceneNumber() && a.GetLabel() == b.GetLabel() &&
           a.GetBookmark() == b.GetBookmark() && a.GetTitle() == b.GetTitle() &&
           a.GetLegacyValue() == b.GetLegacyValue() && a.GetSummaryText() == b.GetSummaryText() &&
           a.GetUUID() == b.GetUUID() && a.GetColor() == b.GetColor() &&
           a.IsCastListUpToDate() == b.IsCastListUpToDate() && a.GetScriptNoteIDs() == b.GetScriptNoteIDs() &&
           a.GetSubordinateTo() == b.GetSubordinateTo() && a.GetAltIDs() == b.GetAltIDs() &&
           a.GetCurrentAlt() == b.GetCurrentAlt() && a.GetContinuedMark() == b.GetContinuedMark() &&
           a.GetCastList() == b.GetCastList() && a.GetSummary() == b.GetSummary() && sameUserData(a, b);
}

// Runs that do not overlap, none empty, in text order: what the text's edits move and no more
// (the manager tidies others away at the next edit).
bool AreOrdered(const std::vector<KVSPParagraphRun>& runs) {
    int end = 0;
    for (const KVSPParagraphRun& run : runs) {
        const KVGenericRange<int>& range = run.GetRange();
        if (range.start < end || range.end <= range.start) return false;
        end = range.end;
    }
    return true;
}

// Whether the runs without the typed stretch are the other runs exactly.
bool SameRunsWithoutStretch(const std::vector<KVSPParagraphRun>& typed,
                            const std::vector<KVSPParagraphRun>& other, const KVGenericRange<int>& stretch) {
    if (typed.size() != other.size() || !AreOrdered(typed) || !AreOrdered(other)) return false;
    for (std::size_t i = 0; i < typed.size(); ++i) {
        const KVGenericRange<int>& range = typed[i].GetRange();
        const KVGenericRange<int>& otherRange = other[i].GetRange();
        if (WithoutStretch(range.start, stretch) != otherRange.start ||
            WithoutStretch(range.end, stretch) != otherRange.end)
            return false;
    }
    for (std::size_t i = 0; i < typed.size(); ++i)
        if (!SameData(typed[i], other[i])) return false;
    return true;
}

// Whether the deleted-text runs without the typed stretch are the other runs exactly.
bool SameDeletionsWithoutStretch(const KVDeletionMgr::Runs& typed, const KVDeletionMgr::Runs& other,
                                 const KVGenericRange<int>& stretch) {
    if (typed.size() != other.size()) return false;
    for (std::size_t i = 0; i < typed.size(); ++i)
        if (WithoutStretch(typed[i].GetPosition(), stretch) != other[i].GetPosition() ||
            typed[i].GetRevisionID() != other[i].GetRevisionID())
            return false;
    return true;
}

// Whether the locked pages without the typed stretch are the other pages exactly; a removed
// page's offset is not moved.
bool SamePagesWithoutStretch(const KVLockedPageMgr::Runs& typed, const KVLockedPageMgr::Runs& other,
                             const KVGenericRange<int>& stretch) {
    if (typed.size() != other.size()) return false;
    for (std::size_t i = 0; i < typed.size(); ++i) {
        const KVPageRun& page = typed[i];
        const int offset = page.GetOffset() == KVPageRun::kRemoved
                               ? page.GetOffset()
                               : WithoutStretch(page.GetOffset(), stretch);
        if (offset != other[i].GetOffset() || page.GetIndex() != other[i].GetIndex() ||
            page.GetLevel() != other[i].GetLevel() || page.GetLabel() != other[i].GetLabel() ||
            page.GetDeletedCount() != other[i].GetDeletedCount() ||
            page.GetRevisionID() != other[i].GetRevisionID())
            return false;
    }
    return true;
}

// Typing leaves the notes alone: they are the same only when equal field by field.
bool SameNotes(const KVScriptNoteMgr::NoteCopies& first, const KVScriptNoteMgr::NoteCopies& second) {
    return std::equal(first.begin(), first.end(), second.begin(), second.end(),
                      [](const KVScriptNote& a, const KVScriptNote& b) {
                          return a.id == b.id && a.anchor == b.anchor && a.text == b.text;
                      });
}

// Undo types of the typed keys: typing, Delete and FwdDelete.
bool IsKeyType(int undoType) {
    return undoType >= 1 && undoType <= 3;
}

// The undo type of typed characters (at a caret or over a selection).
constexpr int kTypingType = 1;
// The undo types whose steps keep what each of their changes may change (besides the typed keys):
// cut, paste, drop, replace, and element changes (by key, by command or by menu).
constexpr int kByParagraphTypes[] = {KVScriptAction::kCut, KVScriptAction::kPaste, KVScriptAction::kDrop,
                                     KVScriptAction::kReplace, KVScriptAction::kElementChange};

bool IsDeletionKey(const KVKey& key) {
    return key.GetKeyCode() == KVKey::kDelete || key.GetKeyCode() == KVKey::kFwdDelete;
}

bool IsReturnKey(const KVKey& key) {
    return key.GetKeyCode() == KVKey::kEnter || key.GetCharacter() == u'\r';
}

std::size_t RunBytes(const KVSPParagraphRun& run) {
    return sizeof(KVSPParagraphRun) + run.GetTitle().size() + run.GetSummaryText().size() +
           run.GetLabel().size() + run.GetSceneNumber().size();
}

// The side data of a screenplay text that an edit is about to change, kept by an atom of its
// step: the paragraph runs of a stretch of paragraphs (or all of them) and, with them, the locked
// pages, the deleted-text runs and the notes. Undoing it (once the edits after it are undone, so
// that the text is as it found it) puts that data back and answers the atom that puts back what
// it replaced.
class SideDataAtom : public KVUndoObject {
public:
    // The runs of the paragraphs from start to end (both ends count for an empty run), or every
    // run when there is no stretch; the other side data too when `others` is set.
    SideDataAtom(KVSPText& text, std::optional<KVGenericRange<int>> stretch, bool others)
        : mText(text), mStretch(stretch), mOthers(others || !stretch) {
        const std::vector<KVSPParagraphRun>& runs = text.GetParagraphDataMgr()->GetRuns();
        if (mStretch) {
            const auto [first, last] = Span(runs);
            mRuns.assign(runs.begin() + static_cast<std::ptrdiff_t>(first),
                         runs.begin() + static_cast<std::ptrdiff_t>(last));
        } else {
            mRuns = runs;
        }
        if (!mOthers) return;
        mPageRuns = text.GetTextData().GetLockedPageMgr().GetPageRuns();
        if (const KVDeletionMgr* deletions = text.GetDeletionMgr())
            mDeletionRuns = deletions->GetDeletionRuns();
        mNotes = text.GetScriptNoteMgr().GetNoteCopies();
    }

    std::unique_ptr<KVUndoObject> Undo() override {
        auto reverse = std::make_unique<SideDataAtom>(mText, mStretch, mOthers);
        Restore();
        return reverse;
    }
    bool IsEmpty() const override { return false; }
    bool IsWhole() const { return !mStretch; }
    const std::optional<KVGenericRange<int>>& GetStretch() const { return mStretch; }
    bool KeepsOthers() const { return mOthers; }
    bool RefersTo(const KVUndoable* undoable) const override { return undoable == mText.GetUndoable(); }
    std::size_t GetByteSize() const override {
        std::size_t bytes = sizeof(*this) + mPageRuns.capacity() * sizeof(KVPageRun) +
                            mDeletionRuns.capacity() * sizeof(KVDeletionRun) +
                            mNotes.capacity() * sizeof(KVScriptNote);
        for (const KVSPParagraphRun& run : mRuns) bytes += RunBytes(run);
        for (const KVScriptNote& note : mNotes) bytes += note.text.size();
        return bytes;
    }

private:
    // The runs the stretch holds: those that end after its start and begin before its end, and
    // the empty ones within it. The runs are in text order and do not overlap.
    std::pair<std::size_t, std::size_t> Span(const std::vector<KVSPParagraphRun>& runs) const {
        const KVGenericRange<int> stretch = *mStretch;
        const auto before = [&stretch](const KVSPParagraphRun& run) {
            const KVGenericRange<int>& range = run.GetRange();
            return range.IsEmpty() ? range.start < stretch.start : range.end <= stretch.start;
        };
        std::size_t first =
            static_cast<std::size_t>(std::partition_point(runs.begin(), runs.end(), before) - runs.begin());
        std::size_t last = first;
        while (last < runs.size()) {
            const KVGenericRange<int>& range = runs[last].GetRange();
            if (range.IsEmpty() ? range.start > stretch.end : range.start >= stretch.end) break;
            ++last;
        }
        return {first, last};
    }

    void Restore() {
        std::vector<KVSPParagraphRun>& runs = mText.GetParagraphDataMgr()->GetRuns();
        if (mStretch) {
            const auto [first, last] = Span(runs);
            runs.erase(runs.begin() + static_cast<std::ptrdiff_t>(first),
                       runs.begin() + static_cast<std::ptrdiff_t>(last));
            runs.insert(runs.begin() + static_cast<std::ptrdiff_t>(first), mRuns.begin(), mRuns.end());
        } else {
            runs = mRuns;
        }
        if (!mOthers) return;
        if (KVDeletionMgr* deletions = mText.GetDeletionMgr()) deletions->SetDeletionRuns(mDeletionRuns);
        mText.GetScriptNoteMgr().SetNoteCopies(mNotes);
        // Last: page starts that come back lay the pages out again.
        mText.GetTextData().GetLockedPageMgr().RestorePageRuns(mPageRuns);
    }

    KVSPText& mText;
    std::optional<KVGenericRange<int>> mStretch;
    bool mOthers;
    std::vector<KVSPParagraphRun> mRuns;
    KVLockedPageMgr::Runs mPageRuns;
    KVDeletionMgr::Runs mDeletionRuns;
    KVScriptNoteMgr::NoteCopies mNotes;
};

// Whether the atom keeps all of the side data.
bool IsWholeSideData(const KVFolioUndo::Atom& atom) {
    const auto* side = dynamic_cast<const SideDataAtom*>(atom.get());
    return side && side->IsWhole();
}

// Whether the atom keeps the runs of the stretch (and the other side data when asked).
bool KeepsStretch(const KVFolioUndo::Atom& atom, const KVGenericRange<int>& stretch, bool others) {
    const auto* side = dynamic_cast<const SideDataAtom*>(atom.get());
    return side && (side->IsWhole() || (side->GetStretch() == stretch && (side->KeepsOthers() || !others)));
}

}  // namespace

KVKorvelFolioUndo::KVKorvelFolioUndo(int undoType, KVSPText* text)
    : KVKorvelFolioUndo(
          undoType, text,
          text && ((IsKeyType(undoType) && (undoType == kTypingType || text->GetSelection().IsEmpty())) ||
                   IsOneOf(kByParagraphTypes, undoType))) {}

KVKorvelFolioUndo::KVKorvelFolioUndo(int undoType, KVSPText* text, bool byParagraph)
    : KVFolioUndo(undoType, text), mScreenplayText(text), mByParagraph(byParagraph && text) {
    if (!text) return;
    if (mByParagraph) {
        mSnapshot = std::make_shared<Snapshot>();
        mSnapshot->owner = this;
        SettlePreviousSnapshot(mSnapshot);
        return;
    }
    auto copies = std::make_unique<Copies>();
    copies->paragraphRuns = text->GetParagraphDataMgr()->GetRuns();
    copies->pageRuns = text->GetTextData().GetLockedPageMgr().GetPageRuns();
    if (const KVDeletionMgr* deletions = text->GetDeletionMgr())
        copies->deletionRuns = deletions->GetDeletionRuns();
    copies->notes = text->GetScriptNoteMgr().GetNoteCopies();
    mSnapshot = std::make_shared<Snapshot>();
    mSnapshot->owner = this;
    mSnapshot->copies = std::move(copies);
    SettlePreviousSnapshot(mSnapshot);
}

// Only the newest object can be extended (the undo manager extends the top of its history, and
// a newer object of any text is at least as new): the one before it is settled now.
void KVKorvelFolioUndo::SettlePreviousSnapshot(const std::shared_ptr<Snapshot>& newest) {
    static std::weak_ptr<Snapshot> last;
    if (const std::shared_ptr<Snapshot> previous = last.lock()) previous->owner->Settle();
    last = newest;
}

void KVKorvelFolioUndo::Settle() const {
    mSnapshot->settled = true;
    if (mSnapshot->changes != Changes::kPlainTyping || !mSnapshot->copies || !mScreenplayText) return;
    if (!mSnapshot->typed) mSnapshot->typed = TypedStretch();
    if (mSnapshot->typed && DiffersOnlyByTyping(*mSnapshot->typed, mSnapshot->typedInCopies))
        mSnapshot->copies.reset();
}

std::optional<KVGenericRange<int>> KVKorvelFolioUndo::TypedStretch() const {
    if (GetAtoms().size() != 1) return std::nullopt;
    const auto* atom = dynamic_cast<const KVFolioUndoAtom*>(GetAtoms().front().get());
    if (!atom || !atom->GetRecord()) return std::nullopt;
    TextEngine::UndoRecord fields;
    {
        const TextEngine::MemoryLock lock(atom->GetRecord());
        fields = *lock.As<TextEngine::UndoRecord>();
    }
    if (fields.createdVerb != TextEngine::kUndoTyping || fields.copy || fields.typedUnits)
        return std::nullopt;
    return KVGenericRange<int>(static_cast<int>(fields.begin), static_cast<int>(fields.end));
}

// Undoing the typing takes the stretch out again, which moves the locked pages and the
// deleted-text runs as WithoutStretch does and leaves the notes as they are.
bool KVKorvelFolioUndo::DiffersOnlyByTyping(const KVGenericRange<int>& typed, bool typedInCopies) const {
    const Copies& copies = *mSnapshot->copies;
    KVSPText& text = *mScreenplayText;
    const KVDeletionMgr* deletions = text.GetDeletionMgr();
    const KVDeletionMgr::Runs noDeletions;
    const KVDeletionMgr::Runs& currentDeletions = deletions ? deletions->GetDeletionRuns() : noDeletions;
    const KVLockedPageMgr::Runs& currentPages = text.GetTextData().GetLockedPageMgr().GetPageRuns();
    if (!SameNotes(copies.notes, text.GetScriptNoteMgr().GetNoteCopies())) return false;
    const std::vector<KVSPParagraphRun>& current = text.GetParagraphDataMgr()->GetRuns();
    if (typedInCopies)
        return SameRunsWithoutStretch(copies.paragraphRuns, current, typed) &&
               SameDeletionsWithoutStretch(copies.deletionRuns, currentDeletions, typed) &&
               SamePagesWithoutStretch(copies.pageRuns, currentPages, typed);
    return SameRunsWithoutStretch(current, copies.paragraphRuns, typed) &&
           SameDeletionsWithoutStretch(currentDeletions, copies.deletionRuns, typed) &&
           SamePagesWithoutStretch(currentPages, copies.pageRuns, typed);
}

bool KVKorvelFolioUndo::IsEmpty() const {
    if (!KVFolioUndo::IsEmpty()) return false;
    const int type = GetUndoType();
    if (!IsOneOf(kSideDataEdits, type) || !mSnapshot || !mSnapshot->copies || !mScreenplayText) return true;
    return DiffersOnlyByTyping(KVGenericRange<int>(0, 0), false);
}

bool KVKorvelFolioUndo::CanCoalesce(int actionID, KVUndoable* undoable) {
    return !(mSnapshot && mSnapshot->settled) && KVFolioUndo::CanCoalesce(actionID, undoable);
}

void KVKorvelFolioUndo::NoteChange(int actionID, const void* data) {
    if (!mSnapshot || mSnapshot->changes == Changes::kOther) return;
    const bool caret = mScreenplayText && mScreenplayText->GetSelection().IsEmpty();
    const bool plain = caret && data &&
                       ((actionID == kTypedKey && IsPlainKey(*static_cast<const KVKey*>(data))) ||
                        (actionID == kTypedText && IsPlainText(*static_cast<const std::u16string*>(data))));
    if (!plain && !HoldsSnapshot()) RebuildCopies();
    mSnapshot->changes = plain ? Changes::kPlainTyping : Changes::kOther;
}

// A group made to extend a settled object whatever it is (KVUndoScope's coalesce) brings more
// than typing: the copies let go are the side data as it stands with the typed stretch taken out.
void KVKorvelFolioUndo::RebuildCopies() {
    if (!mScreenplayText || !mSnapshot->typed || mSnapshot->typedInCopies) return;
    auto copies = std::make_unique<Copies>();
    copies->paragraphRuns = mScreenplayText->GetParagraphDataMgr()->GetRuns();
    const KVGenericRange<int> typed = *mSnapshot->typed;
    for (KVSPParagraphRun& run : copies->paragraphRuns) {
        const KVGenericRange<int> range = run.GetRange();
        run.SetRange({WithoutStretch(range.start, typed), WithoutStretch(range.end, typed)});
    }
    copies->pageRuns = mScreenplayText->GetTextData().GetLockedPageMgr().GetPageRuns();
    for (KVPageRun& page : copies->pageRuns)
        if (page.GetOffset() != KVPageRun::kRemoved) page.SetOffset(WithoutStretch(page.GetOffset(), typed));
    if (const KVDeletionMgr* deletions = mScreenplayText->GetDeletionMgr()) {
        copies->deletionRuns = deletions->GetDeletionRuns();
        for (KVDeletionRun& run : copies->deletionRuns)
            run.SetPosition(WithoutStretch(run.GetPosition(), typed));
    }
    copies->notes = mScreenplayText->GetScriptNoteMgr().GetNoteCopies();
    mSnapshot->copies = std::move(copies);
}

std::string KVKorvelFolioUndo::GetName() const {
    for (const UndoName& entry : kUndoNames)
        if (entry.undoType == GetUndoType()) return entry.name;
    return KVFolioUndo::GetName();
}

void KVKorvelFolioUndo::RecordChange(int actionID, const void* data) {
    if (mByParagraph) {
        RecordByParagraph(actionID, data);
        return;
    }
    NoteChange(actionID, data);
    RecordTagOrEngineChange(actionID, data);
}

// A tag change goes into the step's tag records; any other change into the engine's records.
void KVKorvelFolioUndo::RecordTagOrEngineChange(int actionID, const void* data) {
    if (IsOneOf(kTagChangeBegins, actionID))
        BeginTagRecord(actionID, data);
    else if (IsOneOf(kTagChanges, actionID))
        RecordTagChange(actionID, data);
    else
        KVFolioUndo::RecordChange(actionID, data);
}

// A key typed at a caret keeps the runs of the caret's paragraph (a deletion key or a Return the
// other side data too), placed before the engine record it starts (a key that extends the record
// before it changes the same paragraph); any other change keeps all of the side data, once for
// the changes that follow one another.
void KVKorvelFolioUndo::RecordByParagraph(int actionID, const void* data) {
    KVSPText& text = *mScreenplayText;
    const bool caret = text.GetSelection().IsEmpty();
    const KVKey* typedKey = actionID == kTypedKey ? static_cast<const KVKey*>(data) : nullptr;
    // A deletion key joins paragraphs and a Return splits one: both change the runs of the
    // caret's paragraph only, and may move the other side data.
    const bool breaks = caret && typedKey && (IsDeletionKey(*typedKey) || IsReturnKey(*typedKey));
    const bool key = breaks || (caret && typedKey && IsPlainKey(*typedKey));
    const bool typedText =
        caret && data && actionID == kTypedText && IsPlainText(*static_cast<const std::u16string*>(data));
    if (!(key || typedText)) {
        // A format change within a step of typed keys is the format a key typed over a selection
        // puts back on its character: it changes no side data, and the keys after it continue the
        // step (the atom before its record is the typing record).
        if (actionID == kFormatChange && data && IsKeyType(GetUndoType())) {
            KVFolioUndo::RecordChange(actionID, data);
            return;
        }
        if (const std::optional<ChangedStretch> changed = ChangedParagraphs(actionID, data)) {
            // A format change the last two atoms already hold (its paragraphs' runs, then their
            // formats) adds nothing.
            const std::size_t atoms = GetAtoms().size();
            if (actionID == kFormatChange && atoms >= 2 &&
                LastAtomHoldsFormatsOf(static_cast<const TextEngine::OffsetRange*>(data)) &&
                KeepsStretch(GetAtoms()[atoms - 2], changed->paragraphs, changed->others))
                return;
            if (GetAtoms().empty() || !KeepsStretch(GetAtoms().back(), changed->paragraphs, changed->others))
                AppendAtom(std::make_shared<SideDataAtom>(text, changed->paragraphs, changed->others));
            KVFolioUndo::RecordChange(actionID, data);
            return;
        }
        if (IsValueHandedIn(actionID)) {
            NoteValueHandedIn(actionID, data);
            KVFolioUndo::RecordChange(actionID, data);
            return;
        }
        if (GetAtoms().empty() || !IsWholeSideData(GetAtoms().back()))
            AppendAtom(std::make_shared<SideDataAtom>(text, std::nullopt, true));
        RecordTagOrEngineChange(actionID, data);
        return;
    }
    // A key that extends the typing record before it changes the paragraph that record's first
    // key kept.
    if (typedKey && !breaks && KeyExtendsTypingRecord(*typedKey)) {
        KVFolioUndo::RecordChange(actionID, data);
        return;
    }
    // A deletion key may also leave a deleted-text run (revision mode).
    const int at = text.GetSelection().start;
    auto paragraph = std::make_shared<SideDataAtom>(text, text.GetParagraphRange(at), breaks);
    const std::size_t before = GetAtoms().size();
    KVFolioUndo::RecordChange(actionID, data);
    if (GetAtoms().size() > before) InsertAtom(before, std::move(paragraph));
}

bool KVKorvelFolioUndo::IsValueHandedIn(int actionID) {
    return actionID == kDeletionStart || actionID == kDeletionEndOffset || actionID == kInsertionStart ||
           actionID == kInsertionLength;
}

void KVKorvelFolioUndo::NoteValueHandedIn(int actionID, const void* data) {
    if (!data) return;
    const int value = *static_cast<const int*>(data);
    if (actionID == kDeletionStart || actionID == kInsertionStart) mPendingStart = value;
    if (actionID == kDeletionEndOffset) mPendingEnd = value;
}

// A change of a known range keeps the runs of the paragraphs it touches (from the one holding its
// start to the one holding its end, both whole); one that edits the text may also move the other
// side data. A format change leaves the text, and with it the other side data, alone.
std::optional<KVKorvelFolioUndo::ChangedStretch> KVKorvelFolioUndo::ChangedParagraphs(
    int actionID, const void* data) const {
    KVSPText& text = *mScreenplayText;
    const KVGenericRange<int> selection = text.GetSelection();
    std::optional<KVGenericRange<int>> range;
    bool others = true;
    switch (actionID) {
        case kFormatChange:
            if (data) {
                const auto* changed = static_cast<const TextEngine::OffsetRange*>(data);
                range = KVGenericRange<int>(static_cast<int>(std::min(changed->start, changed->end)),
                                            static_cast<int>(std::max(changed->start, changed->end)));
                others = false;
            }
            break;
        case kTypedKey:
        case kTypedText:
        case kPastedDocument:
            if (!selection.IsUnresolved()) range = selection;
            break;
        case kDeletionEnd:
            range = KVGenericRange<int>(std::min(mPendingStart, mPendingEnd),
                                        std::max(mPendingStart, mPendingEnd));
            break;
        case kInsertionEnd:
            range = KVGenericRange<int>(mPendingStart, mPendingStart);
            break;
        case kEmbedInsertion:
            if (data) {
                const int at = static_cast<int>(*static_cast<const std::int64_t*>(data));
                range = KVGenericRange<int>(at, at);
            }
            break;
        case kSideDataChange:
            if (data) range = *static_cast<const KVGenericRange<int>*>(data);
            break;
        default:
            break;
    }
    if (!range) return std::nullopt;
    // The paragraphs on either side too: a run the manager has not yet tidied may reach over a
    // break into them, and an edit at a paragraph's end moves runs across it.
    const int length = text.GetTextLength();
    const int low = std::clamp(range->start, 0, length);
    const int high = std::clamp(range->end, low, length);
    const int first = text.GetParagraphRange(low).start;
    const int last = text.GetParagraphRange(high).end;
    return ChangedStretch{KVGenericRange<int>(first > 0 ? text.GetParagraphRange(first - 1).start : first,
                                              last < length ? text.GetParagraphRange(last).end : last),
                          others};
}

KVFolioUndo::Atom KVKorvelFolioUndo::MakeJoinAtom(int start, int end) {
    if (!mScreenplayText) return nullptr;
    return std::make_shared<SideDataAtom>(*mScreenplayText, KVGenericRange<int>(start, end), true);
}

std::size_t KVKorvelFolioUndo::GetByteSize() const {
    std::size_t bytes = KVFolioUndo::GetByteSize() + sizeof(*this) - sizeof(KVFolioUndo);
    if (!HoldsSnapshot()) return bytes;
    const Copies& copies = *mSnapshot->copies;
    bytes += sizeof(Copies) + copies.pageRuns.capacity() * sizeof(KVPageRun) +
             copies.deletionRuns.capacity() * sizeof(KVDeletionRun) +
             copies.notes.capacity() * sizeof(KVScriptNote);
    for (const KVSPParagraphRun& run : copies.paragraphRuns) bytes += RunBytes(run);
    return bytes;
}

void KVKorvelFolioUndo::RecordTagChange(int actionID, const void* data) {
    if (mTagsUndo) {
        mTagsUndo->RecordChange(actionID, data);
        return;
    }
    BeginTagRecord(actionID, data);
}

bool KVKorvelFolioUndo::BeginTagRecord(int actionID, const void* data) {
    const TagsUndoMaker& maker = TagsMakerSlot::Get();
    std::shared_ptr<KVUndoObject> record =
        maker && mScreenplayText ? maker(*mScreenplayText, actionID, data) : nullptr;
    if (!record) return false;
    mTagsUndo = record.get();
    mTagsUndoIndex = static_cast<int>(AppendAtom(std::move(record)));
    return true;
}

KVKorvelFolioUndo::TagsUndoMaker KVKorvelFolioUndo::SetTagsUndoMaker(TagsUndoMaker maker) {
    return std::exchange(TagsMakerSlot::Get(), std::move(maker));
}

// The base has undone the atoms; the side data goes back as it was when the group opened.
// Copies let go (plain typing) are not needed: the engine record moved the side data back.
void KVKorvelFolioUndo::RestoreSnapshot() {
    if (!mScreenplayText || !HoldsSnapshot()) return;
    const Copies& copies = *mSnapshot->copies;
    mScreenplayText->GetParagraphDataMgr()->GetRuns() = copies.paragraphRuns;
    if (KVDeletionMgr* deletions = mScreenplayText->GetDeletionMgr())
        deletions->SetDeletionRuns(copies.deletionRuns);
    mScreenplayText->GetScriptNoteMgr().SetNoteCopies(copies.notes);
    // Last: page starts that come back lay the pages out again.
    mScreenplayText->GetTextData().GetLockedPageMgr().RestorePageRuns(copies.pageRuns);
}

// The redo of plain typing is plain typing too.
std::unique_ptr<KVFolioUndo> KVKorvelFolioUndo::CreateReverse() const {
    std::optional<KVGenericRange<int>> typed;
    if (mSnapshot && mSnapshot->changes == Changes::kPlainTyping)
        typed = mSnapshot->typed ? mSnapshot->typed : TypedStretch();
    auto reverse = std::make_unique<KVKorvelFolioUndo>(GetUndoType(), mScreenplayText, mByParagraph);
    if (reverse->mSnapshot && typed && !mByParagraph) {
        reverse->mSnapshot->changes = Changes::kPlainTyping;
        reverse->mSnapshot->typed = typed;
        reverse->mSnapshot->typedInCopies = !mSnapshot->typedInCopies;
    }
    return reverse;
}

#include "FolioText/Display/KVFolioUndo.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "Common/Events/KVKey.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Notify/KVNotificationNames.h"
#include "Common/Strings/KVStringIDs.h"
#include "Common/Text/KVTextUpdateScope.h"
#include "FolioText/Display/KVFolioUndoAtom.h"
#include "FolioText/Text/KVFolioText.h"
#include "engine/core/TEGeometry.h"
#include "engine/document/TEDocument.h"
#include "engine/document/TEDocumentSettings.h"
#include "engine/draw/TECaret.h"
#include "engine/edit/TEUndo.h"
#include "engine/format/TECharClass.h"
#include "engine/select/TESelection.h"
#include "engine/text/TEOffsetQueries.h"
#include "engine/text/TETextQueries.h"

using namespace TextEngine;

namespace {

// Menu names by undo type (the action id of the group that made the object), from the "Core"
// string list; other types keep the object's own name.
struct UndoName {
    int undoType;
    const KVStringID* name;
    // Used while the string list holds no text for the name.
    const char* fallback;
};
const UndoName kUndoNames[] = {
    {1, &KVStrings::Core::kUndoTypingName, "Typing"},             // typing
    {2, &KVStrings::Core::kUndoTypingName, "Typing"},             // Delete
    {3, &KVStrings::Core::kUndoTypingName, "Typing"},             // forward delete
    {4, &KVStrings::Core::kUndoPasteName, "Paste"},               // paste
    {5, &KVStrings::Core::kUndoFontName, "Font"},                 // font
    {6, &KVStrings::Core::kUndoSizeName, "Size"},                 // size
    {7, &KVStrings::Core::kUndoStyleName, "Style"},               // style
    {8, &KVStrings::Core::kUndoAlignmentName, "Alignment"},       // alignment
    {9, &KVStrings::Core::kUndoLineSpacingName, "Line Spacing"},  // line spacing
    {10, &KVStrings::Core::kUndoLeadingName, "Leading"},          // leading
    {11, &KVStrings::Core::kUndoClearName, "Clear"},              // deleting a range
    {13, &KVStrings::Core::kUndoCutName, "Cut"},                  // cut
    {15, &KVStrings::Core::kUndoColorName, "Color"},              // text or highlight colour
    {16, &KVStrings::Core::kUndoEditName, "Edit"},                // a screenplay edit
    {23, &KVStrings::Core::kUndoNewTabName, "New Tab"},           // new tab stop from the ruler
    {24, &KVStrings::Core::kUndoRemoveTabName, "Remove Tab"},     // tab stop removed on the ruler
    {25, &KVStrings::Core::kUndoMoveTabName, "Move Tab"},         // tab stop moved on the ruler
};

// Group action ids of the typed keys.
constexpr int kTypingGroup = 1;
constexpr int kDeleteGroup = 2;
constexpr int kFwdDeleteGroup = 3;

bool IsDeletionGroup(int actionID) {
    return actionID == kDeleteGroup || actionID == kFwdDeleteGroup;
}

bool IsReturnKey(const KVKey& key) {
    return key.GetKeyCode() == KVKey::kEnter || key.GetCharacter() == u'\r';
}

// The caret verb that hides the caret.
constexpr std::int64_t kHideCaret = 4;
using KVNotificationNames::kUndoOccurred;

// The engine verb that records a typed key: the engine's backspace and forward delete
// characters keep the removed units, every other key extends the typing record.
std::int64_t TypingVerbOf(const KVKey& key) {
    switch (key.GetCharacter()) {
        case u'\x08':
            return kUndoBackspace;
        case u'\x7F':
            return kUndoForwardDelete;
        default:
            return kUndoTyping;
    }
}

bool IsTypingVerb(std::int64_t verb) {
    return verb == kUndoTyping || verb == kUndoBackspace || verb == kUndoForwardDelete;
}

// Where the engine takes the next key to go: the caret plus the keystrokes still buffered.
std::int64_t NextTypingOffset(MemoryRef document, std::int64_t caret) {
    const MemoryLock lock(document);
    const MemoryRef buffer = lock.As<Document>()->typingBuffer;
    return caret + (buffer ? GetRecordCount(buffer) : 0);
}

}  // namespace

KVFolioUndo::KVFolioUndo(int undoType, KVFolioText* text) : mUndoType(undoType), mText(text) {}

std::unique_ptr<KVUndoObject> KVFolioUndo::Undo() {
    std::unique_ptr<KVFolioUndo> redo = CreateReverse();
    if (mHasAction) {
        RunAction(*redo);
    } else {
        Perform(*redo);
    }
    return redo;
}

void KVFolioUndo::SetAction(Action action) {
    mHasAction = static_cast<bool>(action);
    KVUndoObject::SetAction(std::move(action));
}

void KVFolioUndo::PerformUndo(KVUndoObject& reverse) {
    if (auto* redo = dynamic_cast<KVFolioUndo*>(&reverse)) Perform(*redo);
}

void KVFolioUndo::Perform(KVFolioUndo& redo) {
    {
        const KVTextUpdateScope update(*mText, true);
        DrawCaret(mText->GetEngineRef(), kHideCaret);
        for (auto atom = mAtoms.rbegin(); atom != mAtoms.rend(); ++atom) redo.AddAtom(Atom((*atom)->Undo()));
        RestoreSnapshot();
    }
    KVNotificationCenter& center = KVNotificationCenter::GetInstance();
    const void* sender = mText->GetSubjectSender();
    center.PostNotification(KVFolioText::kSelectionChanged, sender);
    center.PostNotification(KVFolioText::kTextChanged, sender);
    mText->ScrollToSelection();
    center.PostNotification(kUndoOccurred, sender);
    center.PostNotification(KVFolioText::kMaxScrollMayHaveChanged, sender);
}

std::string KVFolioUndo::GetName() const {
    for (const UndoName& entry : kUndoNames)
        if (entry.undoType == mUndoType) {
            std::string name = entry.name->GetString();
            return name.empty() ? entry.fallback : name;
        }
    return KVUndoObject::GetName();
}

bool KVFolioUndo::CanCoalesce(int actionID, KVUndoable* undoable) {
    if (mText == nullptr || undoable != mText->GetUndoable()) return false;
    if (actionID == kContinueAction) return true;
    const bool sameType = actionID == mUndoType && mSameTypeContinues &&
                          (actionID == kTypingGroup || IsDeletionGroup(actionID));
    const bool typingAfterDeletion = actionID == kTypingGroup && IsDeletionGroup(mUndoType);
    const bool deletionAfterTyping = IsDeletionGroup(actionID) && mUndoType == kTypingGroup;
    if (!(sameType || typingAfterDeletion || deletionAfterTyping) || mClosed || !TypingContinuesAtCaret())
        return false;
    if (typingAfterDeletion) mSameTypeContinues = false;
    return true;
}

bool KVFolioUndo::RefersTo(const KVUndoable* undoable) const {
    return mText && undoable == mText->GetUndoable();
}

MemoryRef KVFolioUndo::ExtendableTypingRecord(std::int64_t verb) const {
    const std::optional<UndoRecord> last = ContinuingTypingRecord();
    if (!last || last->createdVerb != verb) return nullptr;
    return static_cast<const KVFolioUndoAtom&>(*mAtoms.back()).GetRecord();
}

// A key typed over a selection is followed by the record of the format it puts back on the
// typed character: the keys after it still continue the step (the first begins a typing record
// of its own after that format record, and undoing goes back through the three in turn).
bool KVFolioUndo::TypingContinuesAtCaret() const {
    if (ContinuingTypingRecord().has_value()) return true;
    return mAtoms.size() >= 2 && LastAtomHoldsFormats() &&
           ContinuingTypingRecord(mAtoms.size() - 2).has_value();
}

std::optional<UndoRecord> KVFolioUndo::ContinuingTypingRecord() const {
    if (mAtoms.empty()) return std::nullopt;
    return ContinuingTypingRecord(mAtoms.size() - 1);
}

// The engine's typing records end where they left the caret (a redo record never continues).
std::optional<UndoRecord> KVFolioUndo::ContinuingTypingRecord(std::size_t index) const {
    const auto* atom = dynamic_cast<const KVFolioUndoAtom*>(mAtoms[index].get());
    const MemoryRef document = mText->GetEngineRef();
    if (!atom || !atom->GetRecord() || GetSelectionRangeCount(document) != 0) return std::nullopt;
    UndoRecord fields;
    {
        const MemoryLock lock(atom->GetRecord());
        fields = *lock.As<UndoRecord>();
    }
    const bool continues = IsTypingVerb(fields.createdVerb) &&
                           fields.end == NextTypingOffset(document, mText->GetSelection().start);
    if (!continues) return std::nullopt;
    return fields;
}

bool KVFolioUndo::LastAtomHoldsFormats() const {
    if (mAtoms.empty()) return false;
    const auto* atom = dynamic_cast<const KVFolioUndoAtom*>(mAtoms.back().get());
    if (!atom || !atom->GetRecord()) return false;
    const std::int64_t verb = GetUndoVerb(atom->GetRecord());
    return verb == kUndoFormat || verb == kUndoFormatRange;
}

bool KVFolioUndo::LastAtomHoldsFormatsOf(const OffsetRange* range) const {
    if (!LastAtomHoldsFormats()) return false;
    const MemoryRef record = static_cast<const KVFolioUndoAtom&>(*mAtoms.back()).GetRecord();
    if (GetUndoVerb(record) == kUndoFormat) return true;
    if (!range) return false;
    UndoRecord fields;
    {
        const MemoryLock lock(record);
        fields = *lock.As<UndoRecord>();
    }
    // The record keeps whole paragraphs from begin to end (an empty last paragraph at end).
    const MemoryRef document = mText->GetEngineRef();
    const std::int64_t length = GetTextLength(document);
    const std::int64_t low = std::clamp<std::int64_t>(std::min(range->start, range->end), 0, length);
    const std::int64_t high = std::clamp<std::int64_t>(std::max(range->start, range->end), 0, length);
    std::int64_t start = 0;
    std::int64_t end = 0;
    GetParagraphRange(document, low, &start, &end);
    if (start < fields.begin) return false;
    GetParagraphRange(document, high, &start, &end);
    return start < fields.end ||
           (start == fields.end && end == start && start == length && fields.end == length);
}

std::unique_ptr<KVFolioUndo> KVFolioUndo::CreateReverse() const {
    return std::make_unique<KVFolioUndo>(mUndoType, mText);
}

void KVFolioUndo::AddAtom(Atom atom) {
    if (atom && !atom->IsEmpty()) mAtoms.push_back(std::move(atom));
}

std::size_t KVFolioUndo::AppendAtom(Atom atom) {
    mAtoms.push_back(std::move(atom));
    return mAtoms.size() - 1;
}

void KVFolioUndo::InsertAtom(std::size_t index, Atom atom) {
    if (!atom || atom->IsEmpty()) return;
    mAtoms.insert(mAtoms.begin() + static_cast<std::ptrdiff_t>(std::min(index, mAtoms.size())),
                  std::move(atom));
}

void KVFolioUndo::RecordChange(int actionID, const void* data) {
    switch (actionID) {
        case kTypedKey:
            RecordTypedKey(data);
            break;
        case kTypedText:
            if (data) RecordTypedText(*static_cast<const std::u16string*>(data));
            break;
        case kPastedDocument:
            AddEngineRecord(kUndoPaste, const_cast<void*>(data));
            break;
        case kFormatChange:
            RecordFormatChange(static_cast<const OffsetRange*>(data));
            break;
        case kDeletionStart:
        case kInsertionStart:
            if (data) mPendingStart = *static_cast<const int*>(data);
            break;
        case kDeletionEndOffset:
        case kInsertionLength:
            if (data) mPendingValue = *static_cast<const int*>(data);
            break;
        case kDeletionEnd:
            RecordDeletion();
            break;
        case kInsertionEnd:
            RecordInsertion();
            break;
        case kEmbedInsertion:
            if (data) {
                std::int64_t offset = *static_cast<const std::int64_t*>(data);
                AddEngineRecord(kUndoEmbedInsertion, &offset);
            }
            break;
        default:
            break;
    }
}

void KVFolioUndo::AddEngineRecord(std::int64_t verb, void* data) {
    const MemoryRef document = mText->GetEngineRef();
    const MemoryRef record = PrepareUndo(document, verb, data);
    if (record && record != data) AddAtom(std::make_shared<KVFolioUndoAtom>(document, record));
}

// Consecutive keys of one kind extend the last typing record. A deletion key over a
// highlighted selection removes the selection alone: a deletion record puts it back and
// redoes it, where the engine's typing record would redo nothing.
void KVFolioUndo::RecordTypedKey(const void* data) {
    if (!data) return;
    const KVKey& key = *static_cast<const KVKey*>(data);
    if (!mAtoms.empty() && IsReturnKey(key)) mClosed = true;
    const std::int64_t verb = TypingVerbOf(key);
    if (verb != kUndoTyping && GetSelectionRangeCount(mText->GetEngineRef()) != 0) {
        AddEngineRecord(kUndoDelete, nullptr);
        return;
    }
    const MemoryRef extended = ExtendableTypingRecord(verb);
    if (verb == kUndoTyping) {
        AddEngineRecord(verb, extended);
        return;
    }
    RecordDeletionKeys(verb, extended);
}

// The engine's record of deletion keys keeps each removed unit with the format of the paragraph
// it stood in, not the format of the paragraph that a removed break joined to it: a key that
// removes a break first keeps the paragraph formats (and the text's side data) of the two
// paragraphs it joins, which go back once its units are in again, and its units start a record
// of their own. Other keys extend the record before them.
void KVFolioUndo::RecordDeletionKeys(std::int64_t verb, MemoryRef extended) {
    const MemoryRef document = mText->GetEngineRef();
    const std::optional<OffsetRange> joined = JoinedParagraphs(verb);
    if (!joined) {
        if (extended) {
            AddEngineRecord(verb, extended);
            return;
        }
        const MemoryRef record = PrepareUndo(document, verb, nullptr);
        if (record) AddAtom(std::make_shared<KVFolioUndoAtom>(document, record));
        return;
    }
    Atom side = MakeJoinAtom(static_cast<int>(joined->start), static_cast<int>(joined->end));
    OffsetRange paragraphs = *joined;
    const MemoryRef formats = PrepareUndo(document, kUndoParagraphFormats, &paragraphs);
    const MemoryRef record = PrepareUndo(document, verb, nullptr);
    if (!record) {
        DisposeUndo(formats);
        return;
    }
    AddAtom(std::move(side));
    if (formats) AddAtom(std::make_shared<KVFolioUndoAtom>(document, formats));
    AddAtom(std::make_shared<KVFolioUndoAtom>(document, record));
}

std::optional<OffsetRange> KVFolioUndo::JoinedParagraphs(std::int64_t verb) const {
    const MemoryRef document = mText->GetEngineRef();
    const std::int64_t next = NextTypingOffset(document, mText->GetSelection().start);
    const std::int64_t removed = verb == kUndoBackspace ? next - 1 : next;
    if (removed < 0 || removed >= GetTextLength(document) ||
        CharClassAt(document, removed, kCharParagraphBreak) == 0)
        return std::nullopt;
    std::int64_t start = 0;
    std::int64_t end = 0;
    GetParagraphRange(document, removed, &start, &end);
    std::int64_t nextStart = 0;
    std::int64_t nextEnd = 0;
    GetParagraphRange(document, removed + 1, &nextStart, &nextEnd);
    return OffsetRange{std::min(start, removed), std::max(nextEnd, removed + 1)};
}

bool KVFolioUndo::KeyExtendsTypingRecord(const KVKey& key) const {
    const std::int64_t verb = TypingVerbOf(key);
    return ExtendableTypingRecord(verb) != nullptr && (verb == kUndoTyping || !JoinedParagraphs(verb));
}

KVFolioUndo::Atom KVFolioUndo::MakeJoinAtom(int, int) {
    return nullptr;
}

std::size_t KVFolioUndo::GetByteSize() const {
    std::size_t bytes =
        KVUndoObject::GetByteSize() + sizeof(*this) - sizeof(KVUndoObject) + mAtoms.capacity() * sizeof(Atom);
    for (const Atom& atom : mAtoms) bytes += atom->GetByteSize();
    return bytes;
}

// Every format change is recorded, each after the atoms before it, except one that directly
// follows a record holding the formats it changes (the format tables, or the formats of
// paragraphs that include the change's): undoing that record gives back the formats before both
// changes, and its redo record (taken when it is undone) the formats after both. A change of a
// known range keeps only the formats of the paragraphs it touches.
void KVFolioUndo::RecordFormatChange(const OffsetRange* range) {
    if (LastAtomHoldsFormatsOf(range)) return;
    if (!range) {
        AddEngineRecord(kUndoFormat, nullptr);
        return;
    }
    OffsetRange changed = *range;
    AddEngineRecord(kUndoFormatRange, &changed);
}

// The engine's insertion record also keeps a highlighted selection that the text replaces.
void KVFolioUndo::RecordTypedText(const std::u16string& text) {
    std::int64_t length = static_cast<std::int64_t>(text.size());
    AddEngineRecord(kUndoInsertion, &length);
}

void KVFolioUndo::RecordDeletion() {
    const MemoryRef document = mText->GetEngineRef();
    const OffsetRange range{mPendingStart, mPendingValue};
    const MemoryRef ranges = NewMemoryFromBytes(GetMemoryGlobals(document), &range, sizeof(OffsetRange), 1);
    AddEngineRecord(kUndoDelete, ranges);
    DisposeMemory(ranges);
}

void KVFolioUndo::RecordInsertion() {
    InsertionAt insertion{mPendingStart, mPendingValue};
    AddEngineRecord(kUndoInsertionAt, &insertion);
}

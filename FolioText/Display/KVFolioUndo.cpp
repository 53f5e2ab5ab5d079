#include "FolioText/Display/KVFolioUndo.h"

#include <string>

#include "Common/Events/KVKey.h"
#include "FolioText/Display/KVFolioUndoAtom.h"
#include "FolioText/Text/KVFolioText.h"
#include "engine/core/TEGeometry.h"
#include "engine/document/TEDocument.h"
#include "engine/edit/TEUndo.h"
#include "engine/select/TESelection.h"

using namespace TextEngine;

namespace {

// Menu names by undo type (the action id of the group that made the object).
struct UndoName {
    int undoType;
    const char* name;
};
constexpr UndoName kUndoNames[] = {
    {1, "Typing"},
    {2, "Delete"},
    {3, "Delete"},
    {11, "Typing"},
};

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

// The engine verb of the keys a typing group records, by the group's action id; 0 for groups
// that are not typing.
struct TypingGroup {
    int actionID;
    std::int64_t verb;
};
constexpr TypingGroup kTypingGroups[] = {
    {1, kUndoTyping},
    {2, kUndoBackspace},
    {3, kUndoForwardDelete},
};

std::int64_t TypingVerbOfGroup(int actionID) {
    for (const TypingGroup& group : kTypingGroups)
        if (group.actionID == actionID) return group.verb;
    return 0;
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
    for (auto atom = mAtoms.rbegin(); atom != mAtoms.rend(); ++atom) redo->AddAtom(Atom((*atom)->Undo()));
    RestoreSnapshot();
    return redo;
}

std::string KVFolioUndo::GetName() const {
    for (const UndoName& entry : kUndoNames)
        if (entry.undoType == mUndoType) return entry.name;
    return "Edit";
}

bool KVFolioUndo::CanCoalesce(int actionID, KVUndoable* undoable) {
    if (actionID != mUndoType || undoable != mText->GetUndoable()) return false;
    const std::int64_t verb = TypingVerbOfGroup(actionID);
    return verb != 0 && ExtendableTypingRecord(verb) != nullptr;
}

bool KVFolioUndo::RefersTo(const KVUndoable* undoable) const {
    return mText && undoable == mText->GetUndoable();
}

MemoryRef KVFolioUndo::ExtendableTypingRecord(std::int64_t verb) const {
    if (mAtoms.empty() || !IsTypingVerb(verb)) return nullptr;
    const auto* atom = dynamic_cast<const KVFolioUndoAtom*>(mAtoms.back().get());
    const MemoryRef document = mText->GetEngineRef();
    if (!atom || !atom->GetRecord() || GetSelectionRangeCount(document) != 0) return nullptr;
    UndoRecord fields;
    {
        const MemoryLock lock(atom->GetRecord());
        fields = *lock.As<UndoRecord>();
    }
    const bool extends =
        fields.createdVerb == verb && fields.end == NextTypingOffset(document, mText->GetSelection().start);
    return extends ? atom->GetRecord() : nullptr;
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
            AddEngineRecord(kUndoFormat, nullptr);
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
void KVFolioUndo::RecordTypedKey(const void* key) {
    if (!key) return;
    const std::int64_t verb = TypingVerbOf(*static_cast<const KVKey*>(key));
    if (verb != kUndoTyping && GetSelectionRangeCount(mText->GetEngineRef()) != 0) {
        AddEngineRecord(kUndoDelete, nullptr);
        return;
    }
    const MemoryRef extended = ExtendableTypingRecord(verb);
    if (verb == kUndoTyping || extended) {
        AddEngineRecord(verb, extended);
        return;
    }
    RecordDeletionKeys(verb);
}

// The engine's record of deletion keys keeps each removed unit with the format of the paragraph
// it stood in, not the format of the paragraph that a removed break joined to it: the format
// tables as they were before the first key go back after the units.
void KVFolioUndo::RecordDeletionKeys(std::int64_t verb) {
    const MemoryRef document = mText->GetEngineRef();
    const MemoryRef formats = PrepareUndo(document, kUndoFormat, nullptr);
    const MemoryRef record = PrepareUndo(document, verb, nullptr);
    if (!record) {
        DisposeUndo(formats);
        return;
    }
    if (formats) AddAtom(std::make_shared<KVFolioUndoAtom>(document, formats));
    AddAtom(std::make_shared<KVFolioUndoAtom>(document, record));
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

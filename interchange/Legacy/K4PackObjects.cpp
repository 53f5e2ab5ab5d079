#include "interchange/Legacy/K4PackObjects.h"

#include <algorithm>
#include <vector>

#include "FolioText/Text/KVFolioText.h"
#include "FolioText/Utils/KVEngineDocumentMemory.h"
#include "FolioText/Utils/KVOwnedEngineBlock.h"
#include "FolioText/Wrapper/KVFolioWrapper.h"
#include "engine/core/TEGlobals.h"
#include "script/Pages/KVPageRun.h"

using namespace TextEngine;
using KVFolioUtils::KVOwnedEngineBlock;

namespace {

using Self = K4PackObject;

void Short(ItemStream* stream, std::int64_t value) {
    WriteNumber(stream, kItemShort, value);
}

void Long(ItemStream* stream, std::int64_t value) {
    WriteNumber(stream, kItemLong, value);
}

void Name(ItemStream* stream, std::string& text, std::size_t capacity = Self::kNameCapacity) {
    Self::UnpackPascalString(stream, capacity, text);
}

void CutTo(std::string& text, std::size_t length) {
    if (text.size() > length) text.resize(length);
}

void WriteZeroBlock(ItemStream* stream, std::int64_t length) {
    const std::vector<std::uint8_t> zeros(static_cast<std::size_t>(length), 0);
    WriteBytes(stream, zeros.data(), length);
}

MemoryRef NewByteBlock() {
    MemoryRef block = NewMemory(KVFolioWrapper::GetEngineGlobals()->memory, 1, 0, 0, ClearMode::kKeep);
    if (!block) throw std::bad_alloc();
    return block;
}

// The text's engine document as a memory block; null when it cannot be written.
MemoryRef SaveText(const KVFolioText& text) {
    MemoryRef block = NewByteBlock();
    if (KVFolioUtils::SaveDocumentToMemory(text.GetEngineRef(), block) != 0) {
        DisposeMemory(block);
        return nullptr;
    }
    return block;
}

// Loads the text from an engine document block; a block that holds none leaves the text empty.
void LoadText(KVFolioText& text, MemoryRef block) {
    if (block && GetByteSize(block) > 0) KVFolioUtils::LoadDocumentFromMemory(text.GetEngineRef(), block);
}

}  // namespace

void K4NameObject::Pack(ItemStream* stream) const {
    PackPascalString(stream, GetName());
}

void K4NameObject::Unpack(ItemStream* stream) {
    std::string name = GetName();
    Name(stream, name);
    SetName(name);
}

void K4ParDataObject::Pack(ItemStream* stream) const {
    Long(stream, start);
    Long(stream, end);
    PackPascalString(stream, sceneNumber);
    PackPascalString(stream, label);
    PackPascalString(stream, bookmark);
    Long(stream, value);
}

void K4ParDataObject::Unpack(ItemStream* stream) {
    start = ReadLong(stream);
    end = ReadLong(stream);
    Name(stream, sceneNumber);
    Name(stream, label);
    // Older records have no bookmark: the value follows the label at once.
    if (HoldsMoreItems(stream)) Name(stream, bookmark);
    value = ReadLong(stream);
    CutTo(sceneNumber, kMaxTextLength);
    CutTo(label, kMaxTextLength);
    CutTo(bookmark, kMaxTextLength);
}

void K4FontPackObject::Pack(ItemStream* stream) const {
    PackPascalString(stream, fontName);
    const std::uint8_t reservedByte = 0;
    WriteBytes(stream, &reservedByte, 1);
    Short(stream, pointSize);
    Long(stream, style);
    PackColor(stream, color);
    Short(stream, alignment);
    Short(stream, 0);
}

void K4FontPackObject::Unpack(ItemStream* stream) {
    Name(stream, fontName);
    std::uint8_t scratch = 0;
    ReadBytes(stream, &scratch, 1);
    pointSize = ReadShort(stream);
    style = ReadLong(stream);
    color = UnpackColor(stream);
    alignment = ReadShort(stream);
    ReadNumber(stream);
}

void K4Element::Pack(ItemStream* stream) const {
    PackNested(stream, font);
    PackPascalString(stream, GetName());
    PackPascalString(stream, returnKey);
    for (const std::int16_t number :
         {styleID, paragraphStyleID, leftIndent, rightIndent, spaceBefore, shortcutKey, newPage})
        Short(stream, number);
    Long(stream, spacing);
    Short(stream, 0);
    Short(stream, paginateAs);
}

void K4Element::Unpack(ItemStream* stream) {
    UnpackNested(stream, font);
    std::string name = GetName();
    Name(stream, name);
    SetName(name);
    Name(stream, returnKey);
    for (std::int16_t* field : {&styleID, &paragraphStyleID, &leftIndent, &rightIndent, &spaceBefore,
                                &shortcutKey, &newPage, &spacing, &reserved, &paginateAs})
        *field = ReadShort(stream);
}

void K4MacroName::Pack(ItemStream* stream) const {
    PackPascalString(stream, GetName());
    for (const std::string* field :
         {&text, &element, &transition, &activateIn, &shortcut, &aliasText, &spare})
        PackPascalString(stream, *field);
    Long(stream, aliasOptions);
}

void K4MacroName::Unpack(ItemStream* stream) {
    std::string name = GetName();
    Name(stream, name);
    SetName(name);
    for (std::string* field : {&text, &element, &transition, &activateIn, &shortcut, &aliasText, &spare})
        Name(stream, *field);
    aliasOptions = ReadLong(stream);
}

void K4NoteMarker::Pack(ItemStream* stream) const {
    PackPascalString(stream, GetName());
    Short(stream, marker);
    Long(stream, definitionID);
    Short(stream, firstDefinition);
}

void K4NoteMarker::Unpack(ItemStream* stream) {
    std::string name = GetName();
    Name(stream, name);
    SetName(name);
    marker = ReadShort(stream);
    definitionID = ReadLong(stream);
    firstDefinition = ReadShort(stream);
}

void K4LockedDataObject::Pack(ItemStream* stream) const {
    Long(stream, position);
    Short(stream, levelIndex);
    Short(stream, lockLevel);
}

void K4LockedDataObject::Unpack(ItemStream* stream) {
    position = ReadLong(stream);
    levelIndex = ReadShort(stream);
    lockLevel = ReadShort(stream);
}

K4LockedPageMgr::K4LockedPageMgr() = default;
K4LockedPageMgr::~K4LockedPageMgr() = default;

void K4LockedPageMgr::Pack(ItemStream* stream) const {
    if (locked != 0 && !runs.empty()) {
        // The end run closing the runs is not stored.
        Short(stream, static_cast<std::int64_t>(runs.size()) - 1);
        for (std::size_t i = 0; i + 1 < runs.size(); ++i) {
            K4LockedDataObject page;
            page.position = runs[i].GetOffset();
            page.levelIndex = static_cast<std::int16_t>(runs[i].GetIndex());
            page.lockLevel = static_cast<std::int16_t>(runs[i].GetLevel());
            PackNested(stream, page);
        }
    } else {
        Short(stream, 0);
    }
    Short(stream, locked);
}

void K4DeletionDataObject::Pack(ItemStream* stream) const {
    Long(stream, position);
    Short(stream, revisionID);
}

void K4DeletionDataObject::Unpack(ItemStream* stream) {
    position = ReadLong(stream);
    revisionID = ReadShort(stream);
}

void K4DualDialogObject::Pack(ItemStream* stream) const {
    Long(stream, position);
}

void K4DualDialogObject::Unpack(ItemStream* stream) {
    position = ReadLong(stream);
}

void K4MoreContinued::Pack(ItemStream* stream) const {
    PackNested(stream, font);
    for (const std::int16_t on : switches) Short(stream, on);
    for (const std::string& marker : markers) PackPascalString(stream, marker.substr(0, kMarkerCapacity - 1));
    Short(stream, continuedNumber);
}

void K4MoreContinued::Unpack(ItemStream* stream) {
    UnpackNested(stream, font);
    for (std::int16_t& on : switches) on = ReadShort(stream);
    for (std::string& marker : markers) Name(stream, marker, kMarkerCapacity);
    continuedNumber = ReadShort(stream);
}

void K4PageLayout::Pack(ItemStream* stream) const {
    PackNested(stream, font);
    for (const std::int16_t number :
         {headerOnFirstPage, headerVisible, startingPage, showLeft, showRight, leftLocation, rightLocation,
          topMargin, bottomMargin, revisionMarkLocation, reserved, leading, headerMargin, footerMargin})
        Short(stream, number);
}

void K4PageLayout::Unpack(ItemStream* stream) {
    UnpackNested(stream, font);
    for (std::int16_t* field : {&headerOnFirstPage, &headerVisible, &startingPage, &showLeft, &showRight,
                                &leftLocation, &rightLocation, &topMargin, &bottomMargin,
                                &revisionMarkLocation, &reserved, &leading, &headerMargin, &footerMargin})
        *field = ReadShort(stream);
    if (headerMargin == 0 && footerMargin == 0) {
        headerMargin = kDefaultHeaderFooterMargin;
        footerMargin = kDefaultHeaderFooterMargin;
    }
}

void K4RevisionObject::Pack(ItemStream* stream) const {
    PackPascalString(stream, GetName());
    PackColor(stream, color);
    Short(stream, firstSet);
    Short(stream, revisionID);
    Long(stream, style);
}

void K4RevisionObject::Unpack(ItemStream* stream) {
    std::string name = GetName();
    Name(stream, name);
    SetName(name);
    color = UnpackColor(stream);
    firstSet = ReadShort(stream);
    revisionID = ReadShort(stream);
    style = ReadLong(stream);
}

void K4TitlePageObject::Pack(ItemStream* stream) const {
    PackNested(stream, font);
    PackPascalString(stream, text);
    PackRect(stream, box);
}

void K4TitlePageObject::Unpack(ItemStream* stream) {
    UnpackNested(stream, font);
    Name(stream, text);
    box = UnpackRect(stream);
}

void K4EmbeddedRef::Pack(ItemStream* stream) const {
    Short(stream, kind);
}

void K4EmbeddedRef::Unpack(ItemStream* stream) {
    kind = ReadShort(stream);
}

void K4HeaderEmbeddedRef::Pack(ItemStream* stream) const {
    K4EmbeddedRef::Pack(stream);
    PackPascalString(stream, fieldName.substr(0, kFieldCapacity - 1));
    WriteZeroBlock(stream, kReservedBytes);
}

void K4HeaderEmbeddedRef::Unpack(ItemStream* stream) {
    K4EmbeddedRef::Unpack(stream);
    Name(stream, fieldName, kFieldCapacity);
}

K4ScriptNoteEmbeddedRef::K4ScriptNoteEmbeddedRef() : noteText(std::make_unique<KVFolioText>()) {
    kind = kScriptNoteKind;
}

K4ScriptNoteEmbeddedRef::~K4ScriptNoteEmbeddedRef() = default;

void K4ScriptNoteEmbeddedRef::Pack(ItemStream* stream) const {
    K4EmbeddedRef::Pack(stream);
    const KVOwnedEngineBlock note(noteText->GetTextSize() > 0 ? SaveText(*noteText) : nullptr);
    const std::int64_t length = note.Get() ? GetByteSize(note.Get()) : 0;
    Long(stream, length);
    if (length != 0) WriteMemoryBlock(stream, note.Get());
    Short(stream, flag);
    Long(stream, noteDefinitionID);
    Long(stream, reserved);
    PackRect(stream, frame);
    WriteZeroBlock(stream, kReservedBytes);
}

void K4ScriptNoteEmbeddedRef::Unpack(ItemStream* stream) {
    K4EmbeddedRef::Unpack(stream);
    const std::int64_t length = ReadNumber(stream);
    if (length > 0) {
        const KVOwnedEngineBlock note(NewByteBlock());
        ReadBlock(stream, note.Get());
        // The note holds no more than its declared length.
        if (GetByteSize(note.Get()) > length) SetRecordCount(note.Get(), length);
        LoadText(*noteText, note.Get());
    }
    flag = ReadShort(stream);
    noteDefinitionID = ReadLong(stream);
    reserved = ReadLong(stream);
    frame = UnpackRect(stream);
}

K4HeaderText::K4HeaderText() : text(std::make_unique<KVFolioText>()) {}

K4HeaderText::~K4HeaderText() = default;

void K4HeaderText::Pack(ItemStream* stream) const {
    const KVOwnedEngineBlock saved(SaveText(*text));
    WriteMemoryBlock(stream, saved.Get());
}

void K4HeaderText::Unpack(ItemStream* stream) {
    const KVOwnedEngineBlock block(NewByteBlock());
    ReadBlock(stream, block.Get());
    LoadText(*text, block.Get());
}

void K4KorvelData::Pack(ItemStream* stream) const {
    PackColor(stream, foreground);
    PackColor(stream, background);
    PackRect(stream, rect);
    Short(stream, shortValue);
    Long(stream, longValue);
}

void K4KorvelData::Unpack(ItemStream* stream) {
    foreground = UnpackColor(stream);
    background = UnpackColor(stream);
    rect = UnpackRect(stream);
    shortValue = ReadShort(stream);
    longValue = ReadLong(stream);
}

void K4NavigatorPrefPack::Unpack(ItemStream* stream) {
    UnpackNested(stream, font);
    for (std::int16_t& value : values) value = ReadShort(stream);
    rect = UnpackRect(stream);
    last = ReadLong(stream);
}

void K4DocumentPref::Unpack(ItemStream* stream) {
    for (std::int16_t& pref : prefs) pref = ReadShort(stream);
    if (HoldsMoreItems(stream)) UnpackNested(stream, navigator);
    last = ReadShort(stream);
}

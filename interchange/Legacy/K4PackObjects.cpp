/*
 * Turns version-4 records into the engine's packed items and back. For most classes one Items
 * overload names the fields in stored order, and K4ItemRecord runs it with an ItemWriter to pack
 * or an ItemReader to unpack; the two offer the same method names, so both directions follow one
 * order. Classes that hold a count, a text document or an optional part handle their items by
 * hand, with the static helpers of K4PackObject. Items carry no field names, so a field is known
 * only by its place in the stream.
 */
#include "interchange/Legacy/K4PackObjects.h"

#include <algorithm>
#include <concepts>
#include <type_traits>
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

// Cuts by bytes, not by characters; a shorter text is left alone.
void CutTo(std::string& text, std::size_t length) {
    if (text.size() > length) text.resize(length);
}

// The zeros go out as one byte block item of the given length, not as separate items.
void WriteZeroBlock(ItemStream* stream, std::int64_t length) {
    const std::vector<std::uint8_t> zeros(static_cast<std::size_t>(length), 0);
    WriteBytes(stream, zeros.data(), length);
}

// The block has one-byte records, so its record count is its size in bytes. A failed allocation
// throws, so callers need no null test; the caller owns the block.
MemoryRef NewByteBlock() {
    MemoryRef block = NewMemory(KVFolioWrapper::GetEngineGlobals()->memory, 1, 0, 0, ClearMode::kKeep);
    if (!block) throw std::bad_alloc();
    return block;
}

// The text's engine document as a memory block; null when it cannot be written.
MemoryRef SaveText(const KVFolioText& text) {
    MemoryRef block = NewByteBlock();
    // Any result but 0 is a failure. No owner holds the block yet, so it has to be disposed of
    // here.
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

// Packs a record's items. Texts are cut to what a buffer of `capacity` bytes holds when read.
class ItemWriter {
public:
    explicit ItemWriter(ItemStream* stream) : mStream(stream) {}
    void Short(std::int64_t value) { WriteNumber(mStream, kItemShort, value); }
    void Long(std::int64_t value) { WriteNumber(mStream, kItemLong, value); }
    // A field the record always stores as 0.
    void ZeroShort(std::int16_t) { Short(0); }
    void ZeroByte() {
        const std::uint8_t zero = 0;
        WriteBytes(mStream, &zero, 1);
    }
    // One byte of the capacity belongs to the length byte. With a capacity of 32, a text of 31
    // bytes is written whole and one of 40 bytes is cut to its first 31.
    void Text(const std::string& text, std::size_t capacity = Self::kNameCapacity) {
        Self::PackPascalString(mStream, text.size() < capacity ? text : text.substr(0, capacity - 1));
    }
    // Packing writes the text even when it is empty, so a packed record has the item in its place;
    // only reading has to cope with its absence.
    void OptionalText(const std::string& text) { Text(text); }
    void ObjectName(const K4PackObject& object) { Self::PackPascalString(mStream, object.GetName()); }
    void Color(const KVColor& color) { Self::PackColor(mStream, color); }
    void Rect(const KVGenericRect<int>& rect) { Self::PackRect(mStream, rect); }
    void Nested(const K4PackObject& object) { Self::PackNested(mStream, object); }

private:
    ItemStream* mStream;
};

// Unpacks a record's items into its fields; what the record lacks leaves a field as it was read.
class ItemReader {
public:
    explicit ItemReader(ItemStream* stream) : mStream(stream) {}
    void Short(std::int16_t& field) { field = Self::ReadShort(mStream); }
    // The field may be narrower than the item: K4Element keeps its spacing in a short although the
    // record stores a long, and the cast keeps the low 16 bits.
    template <class Number>
    void Long(Number& field) {
        field = static_cast<Number>(Self::ReadLong(mStream));
    }
    // Reading keeps whatever number the record holds, while packing the same field writes 0 again.
    void ZeroShort(std::int16_t& field) { Short(field); }
    void ZeroByte() {
        // The byte is read only to move past its item; otherwise the number after it would be
        // looked for in the wrong place.
        std::uint8_t scratch = 0;
        ReadBytes(mStream, &scratch, 1);
    }
    void Text(std::string& text, std::size_t capacity = Self::kNameCapacity) {
        Self::UnpackPascalString(mStream, capacity, text);
    }
    // A text that older records end without.
    void OptionalText(std::string& text) {
        if (Self::HoldsMoreItems(mStream)) Text(text);
    }
    void ObjectName(K4PackObject& object) {
        // Starts from the present name, so that a record without a name block gives the object its
        // own name back instead of an empty one.
        std::string name = object.GetName();
        Text(name);
        object.SetName(name);
    }
    void Color(KVColor& color) { color = Self::UnpackColor(mStream); }
    void Rect(KVGenericRect<int>& rect) { rect = Self::UnpackRect(mStream); }
    void Nested(K4PackObject& object) { Self::UnpackNested(mStream, object); }

private:
    ItemStream* mStream;
};

// Compares the class with const removed, so one overload takes both the const record of packing
// and the changeable one of unpacking. The match is exact: a derived class does not fall back on
// the overload of its base.
template <class Record, class Class>
concept RecordOf = std::same_as<std::remove_const_t<Record>, Class>;

// Each record's items, in stored order, for both directions: `io` is an ItemWriter when the
// record is packed (the record const) and an ItemReader when it is unpacked.
void Items(auto& io, RecordOf<K4NameObject> auto& r) {
    io.ObjectName(r);
}

void Items(auto& io, RecordOf<K4ParDataObject> auto& r) {
    io.Long(r.start);
    io.Long(r.end);
    io.Text(r.sceneNumber);
    io.Text(r.label);
    // Older records have no bookmark: the value follows the label at once.
    io.OptionalText(r.bookmark);
    // In an older record the item after the label is this number and not a byte block, so the
    // bookmark stays as it was and the number is read here.
    io.Long(r.value);
}

void Items(auto& io, RecordOf<K4FontPackObject> auto& r) {
    io.Text(r.fontName);
    io.ZeroByte();
    io.Short(r.pointSize);
    io.Long(r.style);
    io.Color(r.color);
    io.Short(r.alignment);
    // The reader needs a variable to put the number in; it is dropped afterwards, and packing
    // stores 0 whatever it holds.
    std::int16_t spare = 0;
    io.ZeroShort(spare);
}

void Items(auto& io, RecordOf<K4Element> auto& r) {
    // The font's record comes before the element's own name, as a byte block with items of its
    // own.
    io.Nested(r.font);
    io.ObjectName(r);
    io.Text(r.returnKey);
    // The order of this list is the stored order, so moving an entry changes the format. The
    // spacing cannot join it, being stored as a long after these seven shorts.
    for (auto* number : {&r.styleID, &r.paragraphStyleID, &r.leftIndent, &r.rightIndent, &r.spaceBefore,
                         &r.shortcutKey, &r.newPage})
        io.Short(*number);
    io.Long(r.spacing);
    io.ZeroShort(r.reserved);
    io.Short(r.paginateAs);
}

void Items(auto& io, RecordOf<K4MacroName> auto& r) {
    io.ObjectName(r);
    // Seven texts in stored order, each with the full 256-byte name buffer.
    for (auto* field :
         {&r.text, &r.element, &r.transition, &r.activateIn, &r.shortcut, &r.aliasText, &r.spare})
        io.Text(*field);
    io.Long(r.aliasOptions);
}

void Items(auto& io, RecordOf<K4NoteMarker> auto& r) {
    io.ObjectName(r);
    io.Short(r.marker);
    // The ID stands between the two shorts in the record, unlike in the class, where it is
    // declared last.
    io.Long(r.definitionID);
    io.Short(r.firstDefinition);
}

void Items(auto& io, RecordOf<K4LockedDataObject> auto& r) {
    io.Long(r.position);
    // The index is stored before the level, the reverse of the order in which the class declares
    // them.
    io.Short(r.levelIndex);
    io.Short(r.lockLevel);
}

void Items(auto& io, RecordOf<K4DeletionDataObject> auto& r) {
    io.Long(r.position);
    io.Short(r.revisionID);
}

void Items(auto& io, RecordOf<K4DualDialogObject> auto& r) {
    io.Long(r.position);
}

void Items(auto& io, RecordOf<K4MoreContinued> auto& r) {
    io.Nested(r.font);
    // The deduced reference is const when packing and changeable when unpacking, so the same loop
    // serves both.
    for (auto& on : r.switches) io.Short(on);
    for (auto& marker : r.markers) io.Text(marker, K4MoreContinued::kMarkerCapacity);
    io.Short(r.continuedNumber);
}

void Items(auto& io, RecordOf<K4PageLayout> auto& r) {
    io.Nested(r.font);
    for (auto* number : {&r.headerOnFirstPage, &r.headerVisible, &r.startingPage, &r.showLeft, &r.showRight,
                         &r.leftLocation, &r.rightLocation, &r.topMargin, &r.bottomMargin,
                         &r.revisionMarkLocation, &r.reserved, &r.leading, &r.headerMargin, &r.footerMargin})
        io.Short(*number);
}

void Items(auto& io, RecordOf<K4RevisionObject> auto& r) {
    io.ObjectName(r);
    io.Color(r.color);
    io.Short(r.firstSet);
    io.Short(r.revisionID);
    io.Long(r.style);
}

void Items(auto& io, RecordOf<K4TitlePageObject> auto& r) {
    io.Nested(r.font);
    io.Text(r.text);
    io.Rect(r.box);
}

void Items(auto& io, RecordOf<K4EmbeddedRef> auto& r) {
    io.Short(r.kind);
}

void Items(auto& io, RecordOf<K4KorvelData> auto& r) {
    io.Color(r.foreground);
    io.Color(r.background);
    io.Rect(r.rect);
    io.Short(r.shortValue);
    io.Long(r.longValue);
}

}  // namespace

template <class Derived>
void K4ItemRecord<Derived>::Pack(ItemStream* stream) const {
    // The cast to the derived class picks the Items overload; it is valid because each record
    // class passes itself as the template argument.
    ItemWriter io(stream);
    Items(io, static_cast<const Derived&>(*this));
}

template <class Derived>
void K4ItemRecord<Derived>::Unpack(ItemStream* stream) {
    ItemReader io(stream);
    Items(io, static_cast<Derived&>(*this));
}

// The member bodies are in this .cpp, so a class derived from K4ItemRecord needs its own
// instantiation here, or its Pack and Unpack are not found when linking.
template class K4ItemRecord<K4NameObject>;
template class K4ItemRecord<K4ParDataObject>;
template class K4ItemRecord<K4FontPackObject>;
template class K4ItemRecord<K4Element>;
template class K4ItemRecord<K4MacroName>;
template class K4ItemRecord<K4NoteMarker>;
template class K4ItemRecord<K4LockedDataObject>;
template class K4ItemRecord<K4DeletionDataObject>;
template class K4ItemRecord<K4DualDialogObject>;
template class K4ItemRecord<K4MoreContinued>;
template class K4ItemRecord<K4PageLayout>;
template class K4ItemRecord<K4RevisionObject>;
template class K4ItemRecord<K4TitlePageObject>;
template class K4ItemRecord<K4EmbeddedRef>;
template class K4ItemRecord<K4KorvelData>;

// The texts are read with the ordinary name buffer and shortened afterwards: a stored label of 40
// bytes keeps its first 32. Packing does not apply this limit.
void K4ParDataObject::Unpack(ItemStream* stream) {
    K4ItemRecord::Unpack(stream);
    CutTo(sceneNumber, kMaxTextLength);
    CutTo(label, kMaxTextLength);
    CutTo(bookmark, kMaxTextLength);
}

void K4PageLayout::Unpack(ItemStream* stream) {
    K4ItemRecord::Unpack(stream);
    // Both must be 0: margins of 0 and 20 stay as stored. A record that ends before the margins
    // reads them as 0 and so gets the default too.
    if (headerMargin == 0 && footerMargin == 0) {
        headerMargin = kDefaultHeaderFooterMargin;
        footerMargin = kDefaultHeaderFooterMargin;
    }
}

// Defined here because the header only declares KVPageRun, and a vector of it needs the complete
// class to be built and destroyed.
K4LockedPageMgr::K4LockedPageMgr() = default;
K4LockedPageMgr::~K4LockedPageMgr() = default;

void K4LockedPageMgr::Pack(ItemStream* stream) const {
    // The test for runs also keeps the count below from becoming -1. Locked pages without runs
    // store a count of 0 but still keep their flag.
    if (locked != 0 && !runs.empty()) {
        // The end run closing the runs is not stored.
        Short(stream, static_cast<std::int64_t>(runs.size()) - 1);
        // Stops one short of the end to match the count: four runs give a count of 3 and three
        // page records.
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
    // The flag follows the array in both cases, after the count alone when no pages are stored.
    Short(stream, locked);
}

void K4HeaderEmbeddedRef::Pack(ItemStream* stream) const {
    K4EmbeddedRef::Pack(stream);
    // Leaves room for the length byte: of a 40-byte name the first 32 bytes are stored.
    PackPascalString(stream, fieldName.substr(0, kFieldCapacity - 1));
    WriteZeroBlock(stream, kReservedBytes);
}

// The reserved block after the name is left unread, as no field comes after it.
void K4HeaderEmbeddedRef::Unpack(ItemStream* stream) {
    K4EmbeddedRef::Unpack(stream);
    Name(stream, fieldName, kFieldCapacity);
}

// The text is made with the object, so that Pack, Unpack and GetNoteText can use it without a
// test.
K4ScriptNoteEmbeddedRef::K4ScriptNoteEmbeddedRef() : noteText(std::make_unique<KVFolioText>()) {
    kind = kScriptNoteKind;
}

// Defined here, where KVFolioText is complete; the unique_ptr needs that to delete it.
K4ScriptNoteEmbeddedRef::~K4ScriptNoteEmbeddedRef() = default;

void K4ScriptNoteEmbeddedRef::Pack(ItemStream* stream) const {
    K4EmbeddedRef::Pack(stream);
    // An empty note, or one that cannot be saved, gives no block. The length is then 0 and no
    // block item follows, which Unpack relies on to know whether to read one.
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

// No length stands before the document here, unlike in a script note. An empty block leaves the
// text untouched.
void K4HeaderText::Unpack(ItemStream* stream) {
    const KVOwnedEngineBlock block(NewByteBlock());
    ReadBlock(stream, block.Get());
    LoadText(*text, block.Get());
}

void K4NavigatorPrefPack::Unpack(ItemStream* stream) {
    UnpackNested(stream, font);
    for (std::int16_t& value : values) value = ReadShort(stream);
    rect = UnpackRect(stream);
    last = ReadLong(stream);
}

void K4DocumentPref::Unpack(ItemStream* stream) {
    for (std::int16_t& pref : prefs) pref = ReadShort(stream);
    // A record that ends after the eleven preferences leaves the navigator's as they are, and the
    // last number then reads as 0.
    if (HoldsMoreItems(stream)) UnpackNested(stream, navigator);
    last = ReadShort(stream);
}

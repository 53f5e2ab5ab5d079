#include "engine/format/detail/TEFormats.h"

#include "engine/document/TEDocument.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <span>

namespace TextEngine {
namespace {

// A stretch of a record's comparison set made of fields of one size (2 or 8 bytes). The
// stretches never include padding, the record flags or the use count.
struct FieldSpan {
    std::size_t begin;
    std::size_t end;
    std::size_t fieldSize;
};

constexpr FieldSpan kStyleSpans[] = {
    {offsetof(StyleRecord, fontIndex), offsetof(StyleRecord, backColor) + sizeof(Color), 2},
    {offsetof(StyleRecord, classFlags), offsetof(StyleRecord, procs) + sizeof(StyleProcs), 8},
};
constexpr FieldSpan kParagraphSpans[] = {
    {offsetof(ParagraphRecord, alignment), offsetof(ParagraphRecord, tabs), 2},
    {offsetof(ParagraphRecord, tabs), offsetof(ParagraphRecord, procs) + sizeof(ParagraphProcs), 8},
};
// The same comparison set in the order that tells a table's records apart soonest: the named
// style, indents and spacing first, the tab stops (mostly empty in every record) last.
constexpr FieldSpan kParagraphComparisonOrder[] = {
    {offsetof(ParagraphRecord, namedParagraphStyleId),
     offsetof(ParagraphRecord, procs) + sizeof(ParagraphProcs), 8},
    {offsetof(ParagraphRecord, alignment), offsetof(ParagraphRecord, tabs), 2},
    {offsetof(ParagraphRecord, tabs), offsetof(ParagraphRecord, namedParagraphStyleId), 8},
};
// The font's names are compared by content, apart from these.
constexpr FieldSpan kFontSpans[] = {
    {offsetof(FontRecord, fontFlags), offsetof(FontRecord, fontValue6) + sizeof(std::int16_t), 2},
    {offsetof(FontRecord, platformValues), sizeof(FontRecord), 8},
};
constexpr std::size_t kFontNameMaskBytes = 128;

static_assert(offsetof(StyleRecord, backColor) + sizeof(Color) == 102);
static_assert(offsetof(StyleRecord, procs) + sizeof(StyleProcs) == offsetof(StyleRecord, recordFlags));
static_assert(offsetof(ParagraphRecord, tabs) + sizeof(ParagraphRecord::tabs) ==
              offsetof(ParagraphRecord, namedParagraphStyleId));
static_assert(offsetof(ParagraphRecord, procs) + sizeof(ParagraphProcs) ==
              offsetof(ParagraphRecord, recordFlags));

const std::uint8_t* Bytes(const void* p) {
    return static_cast<const std::uint8_t*>(p);
}
std::uint8_t* Bytes(void* p) {
    return static_cast<std::uint8_t*>(p);
}

std::uint16_t WordAt(const void* base, std::size_t offset) {
    std::uint16_t w;
    std::memcpy(&w, Bytes(base) + offset, sizeof w);
    return w;
}

bool EqualSpans(const void* a, const void* b, std::span<const FieldSpan> spans) {
    for (const FieldSpan& s : spans) {
        if (std::memcmp(Bytes(a) + s.begin, Bytes(b) + s.begin, s.end - s.begin) != 0) return false;
    }
    return true;
}

bool CopyMaskedSpans(void* record, const void* source, const void* mask, std::span<const FieldSpan> spans) {
    bool changed = false;
    for (const FieldSpan& s : spans) {
        changed |= CopyMasked(Bytes(record) + s.begin, Bytes(source) + s.begin, Bytes(mask) + s.begin,
                              static_cast<std::int64_t>(s.end - s.begin));
    }
    return changed;
}

// Sets or clears the mask bytes of one field according to whether source and result agree.
void MergeField(bool equal, std::uint8_t* maskField, std::size_t size, MergeMode mode) {
    if (mode == MergeMode::kSetWhereEqual && equal) std::memset(maskField, 0xFF, size);
    if (mode == MergeMode::kClearWhereDifferent && !equal) std::memset(maskField, 0x00, size);
}

void MergeSpans(const void* source, const void* result, void* mask, std::span<const FieldSpan> spans,
                MergeMode mode) {
    for (const FieldSpan& s : spans) {
        for (std::size_t at = s.begin; at + s.fieldSize <= s.end; at += s.fieldSize) {
            bool equal = std::memcmp(Bytes(source) + at, Bytes(result) + at, s.fieldSize) == 0;
            MergeField(equal, Bytes(mask) + at, s.fieldSize, mode);
        }
    }
}

bool EqualNames(FontNameView a, FontNameView b) {
    return a.length == b.length && std::equal(a.units, a.units + a.length, b.units);
}

void MergeFonts(const FontRecord& source, const FontRecord& result, FontRecord* mask, MergeMode mode) {
    MergeField(EqualNames(FontName(source), FontName(result)), Bytes(mask->name), kFontNameMaskBytes, mode);
    MergeField(EqualNames(FontAltName(source), FontAltName(result)), Bytes(mask->altName), kFontNameMaskBytes,
               mode);
    MergeSpans(&source, &result, mask, kFontSpans, mode);
}

// Locks a document's table and hands out its records and count for one scope.
template <class T>
class TableLock {
public:
    explicit TableLock(MemoryRef table) : mLock(table), mCount(table ? GetRecordCount(table) : 0) {}
    T* Records() const { return mLock.As<T>(); }
    std::int64_t Count() const { return mCount; }
    // Record index made safe; null when the table is empty.
    T* SafeRecord(std::int64_t index) const {
        return mCount > 0 ? Records() + SafeRecordIndex(index, mCount) : nullptr;
    }

private:
    MemoryLock mLock;
    std::int64_t mCount;
};

template <class T>
void CopyRecordOut(MemoryRef table, std::int64_t index, T* out) {
    TableLock<T> lock(table);
    const T* record = lock.SafeRecord(index);
    *out = record ? *record : T{};
}

// Copies the word of source at offset into record where the mask's word is nonzero; answers
// whether the record changed.
bool CopyMaskedWord(void* record, const void* source, const void* mask, std::size_t offset) {
    if (WordAt(mask, offset) == 0) return false;
    std::uint16_t value = WordAt(source, offset);
    if (WordAt(record, offset) == value) return false;
    std::memcpy(Bytes(record) + offset, &value, sizeof value);
    return true;
}

}  // namespace

bool CopyMasked(void* record, const void* source, const void* mask, std::int64_t byteLength) {
    bool changed = false;
    // A large record is mostly unmasked or already equal to the source: eight bytes at a time are
    // skipped whole where the mask is zero or record and source agree, and only the words of the
    // other chunks are looked at.
    constexpr std::int64_t kChunk = sizeof(std::uint64_t);
    std::int64_t at = 0;
    for (; at + kChunk <= byteLength; at += kChunk) {
        std::uint64_t masked;
        std::memcpy(&masked, Bytes(mask) + at, sizeof masked);
        if (masked == 0 || std::memcmp(Bytes(record) + at, Bytes(source) + at, kChunk) == 0) continue;
        for (std::int64_t word = at; word < at + kChunk; word += 2)
            changed = CopyMaskedWord(record, source, mask, static_cast<std::size_t>(word)) || changed;
    }
    for (; at + 1 < byteLength; at += 2)
        changed = CopyMaskedWord(record, source, mask, static_cast<std::size_t>(at)) || changed;
    return changed;
}

bool EqualWords(const void* a, const void* b, std::int64_t byteLength) {
    return byteLength < 2 || std::memcmp(a, b, static_cast<std::size_t>(byteLength / 2 * 2)) == 0;
}

bool EmptyWords(const void* a, std::int64_t byteLength) {
    for (std::int64_t at = 0; at + 1 < byteLength; at += 2) {
        if (WordAt(a, static_cast<std::size_t>(at)) != 0) return false;
    }
    return true;
}

bool EqualStyles(const StyleRecord& a, const StyleRecord& b) {
    return EqualSpans(&a, &b, kStyleSpans);
}

std::uint64_t HashStyle(const StyleRecord& style) {
    // Over the bytes EqualStyles compares, so that equal records hash alike; eight bytes a step
    // (a style table is looked up and extended once for every tagged run a text takes in).
    constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
    std::uint64_t hash = 14695981039346656037ull;
    const auto mix = [&hash](std::uint64_t value) { hash = (std::rotl(hash, 23) ^ value) * kMultiplier; };
    for (const FieldSpan& s : kStyleSpans) {
        std::size_t i = s.begin;
        for (; i + sizeof(std::uint64_t) <= s.end; i += sizeof(std::uint64_t)) {
            std::uint64_t word = 0;
            std::memcpy(&word, Bytes(&style) + i, sizeof word);
            mix(word);
        }
        for (; i < s.end; ++i) mix(Bytes(&style)[i]);
    }
    return hash ^ (hash >> 32);
}

bool EqualParagraphs(const ParagraphRecord& a, const ParagraphRecord& b) {
    return EqualSpans(&a, &b, kParagraphComparisonOrder);
}

bool EqualFontNames(const FontRecord& a, const FontRecord& b) {
    return EqualNames(FontName(a), FontName(b)) && EqualNames(FontAltName(a), FontAltName(b));
}

bool EqualFonts(const FontRecord& a, const FontRecord& b) {
    return EqualFontNames(a, b) && EqualSpans(&a, &b, kFontSpans);
}

bool CopyMasked(StyleRecord* record, const StyleRecord& source, const StyleRecord& mask) {
    return CopyMaskedSpans(record, &source, &mask, kStyleSpans);
}

bool CopyMasked(ParagraphRecord* record, const ParagraphRecord& source, const ParagraphRecord& mask) {
    return CopyMaskedSpans(record, &source, &mask, kParagraphSpans);
}

bool CopyMasked(FontRecord* record, const FontRecord& source, const FontRecord& mask) {
    bool changed = CopyMasked(record->name, source.name, mask.name, kFontNameMaskBytes);
    changed |= CopyMasked(record->altName, source.altName, mask.altName, kFontNameMaskBytes);
    return CopyMaskedSpans(record, &source, &mask, kFontSpans) || changed;
}

void MergeFormats(const void* source, const void* result, void* mask, FormatKind kind, MergeMode mode,
                  std::int64_t plainLength) {
    switch (kind) {
        case FormatKind::kStyle:
            MergeSpans(source, result, mask, kStyleSpans, mode);
            return;
        case FormatKind::kParagraph:
            MergeSpans(source, result, mask, kParagraphSpans, mode);
            return;
        case FormatKind::kFont:
            MergeFonts(*static_cast<const FontRecord*>(source), *static_cast<const FontRecord*>(result),
                       static_cast<FontRecord*>(mask), mode);
            return;
        case FormatKind::kPlain:
            if (plainLength < 2) return;
            const FieldSpan plain{0, static_cast<std::size_t>(plainLength / 2 * 2), 2};
            MergeSpans(source, result, mask, std::span<const FieldSpan>(&plain, 1), mode);
            return;
    }
}

MemoryRef GetFontTable(MemoryRef document) {
    MemoryLock lock(document);
    return lock.As<Document>()->fonts;
}

void GetFontRecord(MemoryRef document, std::int64_t index, FontRecord* out) {
    MemoryLock lock(document);
    CopyRecordOut(lock.As<Document>()->fonts, index, out);
}

void GetStyleRecord(MemoryRef document, std::int64_t index, StyleRecord* out) {
    MemoryLock lock(document);
    CopyRecordOut(lock.As<Document>()->styles, index, out);
}

std::int64_t MatchFontIndex(MemoryRef documentA, MemoryRef documentB, std::int64_t index) {
    FontRecord wanted;
    {
        MemoryLock lockA(documentA);
        TableLock<FontRecord> fontsA(lockA.As<Document>()->fonts);
        const std::int64_t checked = index == -1 ? 0 : index;
        if (checked < 0 || checked >= fontsA.Count()) return -1;
        wanted = fontsA.Records()[checked];
    }
    MemoryLock lockB(documentB);
    TableLock<FontRecord> fontsB(lockB.As<Document>()->fonts);
    constexpr std::int64_t kComparedBytes = 32 * sizeof(std::uint16_t);
    for (std::int64_t i = 0; i < fontsB.Count(); ++i) {
        if (EqualWords(fontsB.Records()[i].name, wanted.name, kComparedBytes)) return i;
    }
    return -1;
}

std::int64_t ImportFont(MemoryRef document, MemoryRef other, std::int64_t index) {
    FontRecord font;
    GetFontRecord(other, index, &font);
    return FindOrAddFont(document, &font);
}

std::int64_t FindOrAddFont(MemoryRef document, FontRecord* font) {
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    doc->hooks.initFontProc(doc, font);
    if (FontNamesEmpty(*font)) return -1;
    {
        TableLock<FontRecord> fonts(doc->fonts);
        for (std::int64_t i = 0; i < fonts.Count(); ++i) {
            if (EqualFontNames(fonts.Records()[i], *font)) return i;
        }
    }
    auto* added = static_cast<FontRecord*>(AppendRecords(doc->fonts, 1, ClearMode::kKeep));
    *added = *font;
    UnlockMemory(doc->fonts);
    return GetRecordCount(doc->fonts) - 1;
}

}  // namespace TextEngine

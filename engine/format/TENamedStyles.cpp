/*
 * Keeps named styles as ordinary records of the document's style and paragraph tables, told apart
 * only by their id field: N for the named record, -N for records derived from it, 0 for plain
 * ones. Templates over the record type do the shared work, with NamedKind supplying the table, run
 * list and id field of each kind, and the public functions check arguments and pick the kind. A
 * change goes through the tables in a fixed order: the named record is replaced, its old values
 * decide which fields of each derived record follow, and then the text using them is laid out
 * again. Applying a style is left to the range operations, run while the document's
 * applyingNamedStyle flag is up.
 */
#include "engine/format/TENamedStyles.h"

#include "engine/document/TEDocument.h"
#include "engine/format/TEFormatRanges.h"
#include "engine/format/TEParagraphRanges.h"
#include "engine/format/detail/TEFormatRangeSupport.h"
#include "engine/format/detail/TEFormats.h"
#include "engine/format/detail/TERuns.h"
#include "engine/select/TESelection.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>

namespace TextEngine {
namespace {

// What the operations common to both kinds of named record need to know of each.
template <class T>
struct NamedKind;

// Binds the shared templates to character styles. A further kind of named record would need the
// same seven members.
template <>
struct NamedKind<StyleRecord> {
    static constexpr RunKind kRuns = RunKind::kStyle;
    static constexpr FormatKind kFormat = FormatKind::kStyle;
    static MemoryRef Table(const Document* doc) { return doc->styles; }
    static MemoryRef Runs(const Document* doc) { return doc->styleRuns; }
    // Answers a reference, so the same accessor reads the id and writes it; that is why the
    // templates pass records and masks as non-const.
    static std::int64_t& Id(StyleRecord& record) { return record.namedStyleId; }
    static std::int64_t Add(MemoryRef document, StyleRecord* record) {
        return AddStyle(document, nullptr, kVerbAddNamedStyle, record);
    }
    static void Fill(StyleRecord* record, std::uint8_t byte) { FillStyle(record, byte); }
};

template <>
struct NamedKind<ParagraphRecord> {
    static constexpr RunKind kRuns = RunKind::kParagraph;
    static constexpr FormatKind kFormat = FormatKind::kParagraph;
    static MemoryRef Table(const Document* doc) { return doc->paragraphs; }
    static MemoryRef Runs(const Document* doc) { return doc->paragraphRuns; }
    static std::int64_t& Id(ParagraphRecord& record) { return record.namedParagraphStyleId; }
    static std::int64_t Add(MemoryRef document, ParagraphRecord* record) {
        return AddParagraph(document, nullptr, kVerbAddNamedStyle, record);
    }
    static void Fill(ParagraphRecord* record, std::uint8_t byte) { FillParagraph(record, byte); }
};

std::int16_t IdOf(std::int64_t stored) {
    // Only the low 16 bits count: a stored 65541 (65536 + 5) is id 5. Ids have to pass through
    // here before they are compared or tested for sign.
    return static_cast<std::int16_t>(stored);
}

// Sets the applying-named-style flag for a scope; the flag is cleared on every exit.
class ApplyingNamedStyle {
public:
    // The lock is a member, so the document stays locked while the flag is up, and the
    // destructor's body still finds it locked because members are released after the body has run.
    explicit ApplyingNamedStyle(MemoryRef document) : mLock(document) {
        mLock.As<Document>()->applyingNamedStyle = true;
    }
    // The flag is set to false, not put back to its earlier value, so an inner scope on the same
    // document would end the outer one's effect too.
    ~ApplyingNamedStyle() { mLock.As<Document>()->applyingNamedStyle = false; }
    // A copy would clear the flag when it died, while the first object still relied on it.
    ApplyingNamedStyle(const ApplyingNamedStyle&) = delete;
    ApplyingNamedStyle& operator=(const ApplyingNamedStyle&) = delete;

private:
    MemoryLock mLock;
};

// A one-range list for the paragraph operations, which take range lists (null: the selection).
MemoryRef RangeListOf(MemoryRef document, const OffsetRange* range) {
    // The block holds a copy of the range and belongs to the caller, which puts it in an
    // OwnedMemory.
    return range ? NewMemoryFromBytes(GetMemoryGlobals(document), range, sizeof(OffsetRange), 1) : nullptr;
}

// Index of the named record of id in a locked document's table, -1 when there is none.
template <class T>
std::int64_t FindNamed(Document* doc, std::int16_t id) {
    // Plain records hold 0 and derived ones -N, so without this test an id of 0 or below would
    // find one of those instead of a named record.
    if (id <= 0) return -1;
    MemoryRef table = NamedKind<T>::Table(doc);
    MemoryLock lock(table);
    T* records = lock.As<T>();
    for (std::int64_t i = 0, n = GetRecordCount(table); i < n; ++i)
        if (IdOf(NamedKind<T>::Id(records[i])) == id) return i;
    return -1;
}

// Calls visit(record) for every named record of the table in order until it answers true.
template <class T, class Visit>
void ForEachNamed(MemoryRef document, Visit visit) {
    MemoryLock lock(document);
    MemoryRef table = NamedKind<T>::Table(lock.As<Document>());
    MemoryLock records(table);
    T* list = records.As<T>();
    // The table stays locked while visit runs, so a visitor should only read or note things;
    // AddNamed waits until the walk is over before it adds its record.
    for (std::int64_t i = 0, n = GetRecordCount(table); i < n; ++i)
        if (IdOf(NamedKind<T>::Id(list[i])) > 0 && visit(list[i])) return;
}

// Under the wanted id when no named record holds it, else the largest id in use plus 1.
template <class T>
std::int16_t AddNamed(MemoryRef document, T record, std::int16_t wanted = 0) {
    record.recordFlags |= kRecordNamed;
    std::int16_t id = 0;
    bool taken = false;
    // One walk gathers both answers, so the visitor never stops it early. A wanted id of 0 is
    // never found taken, because only positive ids are visited.
    ForEachNamed<T>(document, [&](T& named) {
        id = std::max(id, IdOf(NamedKind<T>::Id(named)));
        taken = taken || IdOf(NamedKind<T>::Id(named)) == wanted;
        return false;
    });
    // With ids 1, 2 and 5 in use, wanted 3 gives 3, while wanted 5 (taken) and wanted 0 (no wish)
    // both give 6. Gaps are filled only on request.
    id = wanted > 0 && !taken ? wanted : static_cast<std::int16_t>(id + 1);
    NamedKind<T>::Id(record) = id;
    NamedKind<T>::Add(document, &record);
    MemoryLock lock(document);
    ++lock.As<Document>()->changeCount;
    return id;
}

template <class T>
void DeleteNamed(MemoryRef document, std::int16_t id) {
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    ++doc->changeCount;
    const std::int64_t index = FindNamed<T>(doc, id);
    if (index < 0) return;
    ChangeRunUse(doc, NamedKind<T>::kRuns, index, kNoRecord);
    MemoryLock records(NamedKind<T>::Table(doc));
    T& named = records.As<T>()[index];
    // The record is turned plain where it stands and not taken out of the table, so the indexes of
    // the other records do not shift.
    NamedKind<T>::Id(named) = 0;
    named.recordFlags &= ~kRecordNamed;
}

template <class T>
std::int64_t CountNamed(MemoryRef document) {
    std::int64_t count = 0;
    ForEachNamed<T>(document, [&](T&) {
        ++count;
        return false;
    });
    return count;
}

template <class T>
std::int16_t MaxNamedId(MemoryRef document) {
    std::int16_t id = 0;
    ForEachNamed<T>(document, [&](T& named) {
        id = std::max(id, IdOf(NamedKind<T>::Id(named)));
        return false;
    });
    return id;
}

template <class T>
bool GetNamed(MemoryRef document, std::int16_t id, T* out) {
    // With out null this is a plain test for existence; when the id is unknown, out is left as it
    // was.
    bool found = false;
    ForEachNamed<T>(document, [&](T& named) {
        if (IdOf(NamedKind<T>::Id(named)) != id) return false;
        if (out) *out = named;
        found = true;
        return true;
    });
    return found;
}

template <class T>
std::int16_t GetNthNamed(MemoryRef document, std::int64_t n, T* out) {
    std::int16_t id = 0;
    ForEachNamed<T>(document, [&](T& named) {
        // Counts down over named records only: for n = 2 the first two visits see 2 and 1, and the
        // third sees 0 and takes the record. A negative n never meets 0, so the answer is id 0.
        if (n-- != 0) return false;
        if (out) *out = named;
        id = IdOf(NamedKind<T>::Id(named));
        return true;
    });
    return id;
}

// The id of the first named record that matches values under mask.
template <class T, class Matches>
std::int16_t FirstMatching(MemoryRef document, Matches matches) {
    std::int16_t id = 0;
    ForEachNamed<T>(document, [&](T& named) {
        if (!matches(named)) return false;
        id = IdOf(NamedKind<T>::Id(named));
        return true;
    });
    return id;
}

template <class T>
OffsetRange NamedRange(Document* doc, std::int16_t id) {
    // Starts as an inside-out range, so the first matching run sets both ends through min and max,
    // and callers can tell that nothing matched by start >= end.
    OffsetRange out{doc->textLength, 0};
    MemoryRef runs = NamedKind<T>::Runs(doc);
    MemoryRef table = NamedKind<T>::Table(doc);
    if (!runs || !table) return out;
    const std::int64_t recordCount = GetRecordCount(table);
    const RunList list(doc, NamedKind<T>::kRuns);
    const std::int64_t runCount = list.Count();
    MemoryLock tableLock(table);
    T* records = tableLock.As<T>();
    // The last run is the end marker, never a run of text.
    for (std::int64_t i = 0; i + 1 < runCount; ++i) {
        // Such a run has no record in the table to read an id from.
        if (list.RecordIndex(i) >= recordCount) continue;
        const std::int16_t runId = IdOf(NamedKind<T>::Id(records[list.RecordIndex(i)]));
        if (runId != id && runId != -id) continue;
        out.start = std::min(out.start, list.Start(i));
        // A run ends where the next begins, cut to the text because the end marker may lie past
        // it. With text length 100, runs at 0, 10, 30 and 60, a marker at 102 and matches at 10
        // and 60, the result is {10, 100}: the unrelated run from 30 to 60 is covered as well.
        out.end = std::max(out.end, std::min(list.Start(i + 1), doc->textLength));
    }
    return out;
}

// The given mask, or with none a mask of every field: what a search for a matching named record
// compares.
template <class T>
T SearchMask(const T* mask) {
    T compared;
    if (mask) {
        compared = *mask;
    } else {
        NamedKind<T>::Fill(&compared, 0xFF);
    }
    return compared;
}

// The mask of the fields of record's comparison set that equal those of old, its id left out.
template <class T>
T AgreeingFields(const T& record, const T& old) {
    T mask;
    // The mask has to start from zero, since the merge marks the fields that are equal and the
    // others must stay unmarked.
    NamedKind<T>::Fill(&mask, 0);
    MergeFormats(&record, &old, &mask, NamedKind<T>::kFormat, MergeMode::kSetWhereEqual);
    // Keeps the id out of the later CopyMasked, so a derived record goes on holding -N and stays
    // tied to its named style.
    NamedKind<T>::Id(mask) = 0;
    return mask;
}

// Lays out again and redraws the text formatted with named style id, when there is any.
template <class T>
void RedrawNamed(Document* doc, std::int16_t id, std::int64_t drawMode) {
    const OffsetRange range = NamedRange<T>(doc, id);
    // No run uses the style, as with {text length, 0}, so there is nothing to lay out.
    if (range.start >= range.end) return;
    InvalidateTextRange(doc, range.start, range.end);
    detail::RelayoutAndRedraw(doc, range.start, range.end, drawMode, true);
}

// The named record takes the comparison set of values and keeps its id; answers the old one.
template <class T>
T ReplaceNamedValues(T* named, const T& values) {
    // Taken before anything is overwritten: the derived records are compared with these old
    // values, and once they are gone local changes could not be told from inherited fields.
    const T old = *named;
    T all;
    NamedKind<T>::Fill(&all, 0xFF);
    // The caller's values may carry another id or 0, so the record's own id is saved across the
    // copy; otherwise the derived records would lose the style they refer to.
    const std::int64_t id = NamedKind<T>::Id(*named);
    CopyMasked(named, values, all);
    NamedKind<T>::Id(*named) = id;
    return old;
}

// A derived style whose small-capitals companion index the change replaced gets a companion of
// its own: the old companion gives up the use the derived style held.
void RenewSmallCapsCompanion(MemoryRef document, Document* doc, std::int64_t index,
                             std::int64_t oldCompanion) {
    StyleRecord derived;
    GetRecord(doc->styles, index, &derived);
    // Nothing to do when the derived style has no small capitals, still has the companion it held
    // before the copy, or has none at all.
    if (derived.Slot(kSlotSmallCaps) == 0 || derived.smallCapsStyleIndex == oldCompanion ||
        derived.smallCapsStyleIndex == -1)
        return;
    // If the derived style held companion 4 and the copy left 9 in it, 4 loses one use here, a
    // companion is obtained for the derived style itself, and its index replaces the 9 and gains
    // one use. The count of 9 is not touched, as the copy never raised it.
    ChangeRunUse(doc, RunKind::kStyle, oldCompanion, kNoRecord);
    const std::int64_t companion = AddSmallCapsStyle(document, &derived);
    // Locked only now, because AddSmallCapsStyle works on this same table and a record pointer
    // taken earlier might no longer hold.
    MemoryLock lock(doc->styles);
    StyleRecord* records = lock.As<StyleRecord>();
    records[index].smallCapsStyleIndex = companion;
    ++records[companion].useCount;
}

// Passes the change of named style id (from old to named) on to one derived record.
void ChangeDerivedStyle(MemoryRef document, Document* doc, std::int64_t index, const StyleRecord& old,
                        const StyleRecord& named) {
    std::int64_t oldCompanion = 0;
    {
        MemoryLock lock(doc->styles);
        StyleRecord* derived = &lock.As<StyleRecord>()[index];
        // Read before CopyMasked, which may overwrite the index; RenewSmallCapsCompanion needs the
        // earlier one to give its use back.
        oldCompanion = derived->smallCapsStyleIndex;
        // Suppose two fields were 10 and 20 in the old named style, the derived record has 10 and
        // 30, and the new named style has 15 and 25. Only the first field agrees, so the derived
        // record becomes 15 and 30.
        const StyleRecord mask = AgreeingFields(*derived, old);
        CopyMasked(derived, named, mask);
        InitStyle(doc, derived);
    }
    // Called after the block above has released the style table, since it may add a record to it.
    RenewSmallCapsCompanion(document, doc, index, oldCompanion);
}

bool IsDerivedFrom(const StyleRecord& record, std::int16_t id) {
    // Records that hold an embedded object are passed over even when they carry -id, so a change
    // of the named style leaves them as they are.
    return IdOf(record.namedStyleId) == -id && record.embedRef == nullptr;
}

bool IsDerivedFrom(const ParagraphRecord& record, std::int16_t id) {
    return IdOf(record.namedParagraphStyleId) == -id;
}

// The fields FindNamedStyle leaves out of the comparison.
void TakeOutUnmatchedFields(StyleRecord* mask) {
    // A zeroed mask field takes no part in the match. The id has to be among them, or a style
    // would match only a record that already carries the same id.
    mask->ascent = 0;
    mask->descent = 0;
    mask->leading = 0;
    mask->namedStyleId = 0;
    mask->drawingStyleBits = 0;
    mask->styleReserved6 = 0;
    mask->styleReserved17 = 0;
    mask->styleReserved18 = 0;
    mask->styleReserved19 = 0;
}

}  // namespace

// ---- Named character styles ----------------------------------------------------------------

std::int16_t AddNamedStyle(MemoryRef document, const StyleRecord* style, const FontRecord* font) {
    if (!document || !style) return 0;
    StyleRecord record = *style;
    if (font) {
        // The font lookup takes a non-const pointer, so it is given a copy and the caller's record
        // stays untouched.
        FontRecord copy = *font;
        record.fontIndex = static_cast<std::int16_t>(FindOrAddFont(document, &copy));
    }
    return AddNamed(document, record);
}

std::int16_t AddNamedStyleAs(MemoryRef document, const StyleRecord* style, std::int16_t id) {
    if (!document || !style) return 0;
    return AddNamed(document, *style, id);
}

void DeleteNamedStyle(MemoryRef document, std::int16_t id) {
    if (document) DeleteNamed<StyleRecord>(document, id);
}

std::int64_t CountNamedStyles(MemoryRef document) {
    return document ? CountNamed<StyleRecord>(document) : 0;
}

std::int16_t MaxNamedStyleId(MemoryRef document) {
    return document ? MaxNamedId<StyleRecord>(document) : 0;
}

bool GetNamedStyle(MemoryRef document, std::int16_t id, StyleRecord* out) {
    return document && GetNamed(document, id, out);
}

std::int16_t GetNthNamedStyle(MemoryRef document, std::int64_t n, StyleRecord* out) {
    return document ? GetNthNamed(document, n, out) : 0;
}

std::int16_t FindNamedStyle(MemoryRef document, const StyleRecord* style, const StyleRecord* mask) {
    // Preferred 0 skips the test of a particular style and leaves plain table order to decide.
    return FindNamedStyleAs(document, style, mask, 0);
}

std::int16_t FindNamedStyleAs(MemoryRef document, const StyleRecord* style, const StyleRecord* mask,
                              std::int16_t preferred) {
    if (!document || !style) return 0;
    StyleRecord compared = SearchMask(mask);
    TakeOutUnmatchedFields(&compared);
    const auto matches = [&](const StyleRecord& named) {
        return StyleMatches(named, style, &compared, nullptr);
    };
    StyleRecord held;
    // If styles 2 and 7 both match, preferred 7 answers 7, where the table order might give 2. If
    // 7 was deleted or no longer matches, the search falls back to the first match. The order of
    // the tests matters: held is filled only when GetNamed succeeds.
    if (preferred > 0 && GetNamed(document, preferred, &held) && matches(held)) return preferred;
    return FirstMatching<StyleRecord>(document, matches);
}

void ChangeNamedStyle(MemoryRef document, std::int16_t id, const StyleRecord* style, const FontRecord* font,
                      std::int64_t drawMode) {
    if (!document || !style) return;
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    const std::int64_t index = FindNamed<StyleRecord>(doc, id);
    if (index < 0) return;
    StyleRecord values = *style;
    // The font is settled before the style table is locked, so the replacement below already has
    // its final index.
    if (font) {
        FontRecord copy = *font;
        values.fontIndex = static_cast<std::int16_t>(FindOrAddFont(document, &copy));
    }
    StyleRecord named;
    StyleRecord old;
    {
        MemoryLock styles(doc->styles);
        StyleRecord* record = &styles.As<StyleRecord>()[index];
        old = ReplaceNamedValues(record, values);
        InitStyle(doc, record);
        // The finished record is copied out, because the loop below may add records and a pointer
        // into the table could not be kept across that.
        named = *record;
    }
    // The count is read again on each pass, since renewing a companion can lengthen the table. For
    // the same reason each record is looked at through a copy.
    for (std::int64_t i = 0; i < GetRecordCount(doc->styles); ++i) {
        StyleRecord record;
        GetRecord(doc->styles, i, &record);
        // The named record itself comes by here too, but it carries id and not -id, so it is not
        // changed twice.
        if (IsDerivedFrom(record, id)) ChangeDerivedStyle(document, doc, i, old, named);
    }
    ++doc->changeCount;
    // Comes last, so that layout sees the named record and its derived records in their final
    // state.
    RedrawNamed<StyleRecord>(doc, id, drawMode);
}

void ApplyNamedStyle(MemoryRef document, const OffsetRange* range, std::int16_t id, std::int64_t drawMode) {
    StyleRecord named;
    // A null document fails here as well, before anything tries to lock it.
    if (!GetNamedStyle(document, id, &named)) return;
    StyleRecord mask;
    FillStyle(&mask, 0xFF);
    // Has to be alive during the call below; the flag falls when the function returns.
    ApplyingNamedStyle applying(document);
    ApplyStyleChange(document, range, &named, &mask, drawMode);
}

bool GetNamedStyleId(MemoryRef document, const OffsetRange* range, std::int16_t* out) {
    if (!document) return false;
    StyleRecord style;
    StyleRecord mask;
    GetStyleInfo(document, range, false, &style, &mask);
    // Text on a derived record reports -N, so a -4 comes out as 4. The id is written even when the
    // answer is false, so callers should look at the answer before using it.
    if (out) *out = static_cast<std::int16_t>(std::abs(IdOf(style.namedStyleId)));
    return mask.namedStyleId != 0;
}

OffsetRange NamedStyleRange(MemoryRef document, NamedRuns runs, std::int16_t id) {
    MemoryLock lock(document);
    // The id is matched with either sign, and id 0 would gather the runs on plain records.
    Document* doc = lock.As<Document>();
    return runs == NamedRuns::kParagraphs ? NamedRange<ParagraphRecord>(doc, id)
                                          : NamedRange<StyleRecord>(doc, id);
}

// ---- Named paragraph styles ----------------------------------------------------------------

std::int16_t AddNamedParagraphStyle(MemoryRef document, const ParagraphRecord* paragraph) {
    return document && paragraph ? AddNamed(document, *paragraph) : 0;
}

void DeleteNamedParagraphStyle(MemoryRef document, std::int16_t id) {
    if (document) DeleteNamed<ParagraphRecord>(document, id);
}

std::int64_t CountNamedParagraphStyles(MemoryRef document) {
    return document ? CountNamed<ParagraphRecord>(document) : 0;
}

std::int16_t MaxNamedParagraphStyleId(MemoryRef document) {
    return document ? MaxNamedId<ParagraphRecord>(document) : 0;
}

bool GetNamedParagraphStyle(MemoryRef document, std::int16_t id, ParagraphRecord* out) {
    return document && GetNamed(document, id, out);
}

std::int16_t GetNthNamedParagraphStyle(MemoryRef document, std::int64_t n, ParagraphRecord* out) {
    return document ? GetNthNamed(document, n, out) : 0;
}

std::int16_t MatchNamedParagraphStyle(MemoryRef document, const ParagraphRecord* paragraph,
                                      const ParagraphRecord* mask) {
    if (!document || !paragraph) return 0;
    ParagraphRecord compared = SearchMask(mask);
    // The id is dropped even from a mask the caller gave, because the search is by looks and the
    // wanted paragraph need not carry the named record's id.
    compared.namedParagraphStyleId = 0;
    // The comparison set: every field before the record flags and the use count.
    constexpr std::int64_t kCompared = offsetof(ParagraphRecord, recordFlags);
    return FirstMatching<ParagraphRecord>(document, [&](const ParagraphRecord& named) {
        return WordsMatch(&named, paragraph, &compared, nullptr, kCompared);
    });
}

void ChangeNamedParagraphStyle(MemoryRef document, std::int16_t id, const ParagraphRecord* paragraph,
                               std::int64_t drawMode) {
    if (!document || !paragraph) return;
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    const std::int64_t index = FindNamed<ParagraphRecord>(doc, id);
    if (index < 0) return;
    {
        // One lock and one count serve the whole loop, unlike in ChangeNamedStyle, because the
        // loop itself adds no paragraph records and changes each one in place.
        MemoryLock records(doc->paragraphs);
        ParagraphRecord* list = records.As<ParagraphRecord>();
        ParagraphRecord* named = &list[index];
        const ParagraphRecord old = ReplaceNamedValues(named, *paragraph);
        for (std::int64_t i = 0, n = GetRecordCount(doc->paragraphs); i < n; ++i) {
            if (!IsDerivedFrom(list[i], id)) continue;
            const ParagraphRecord mask = AgreeingFields(list[i], old);
            // The procedure called is the one the named record holds after the replacement. It
            // sees the new named values beside the derived record's old ones, so it has to run
            // before the copy on the next line.
            if (named->procs.namedChanged) named->procs.namedChanged(doc, named, &list[i], &mask);
            CopyMasked(&list[i], *named, mask);
        }
    }
    ++doc->changeCount;
    RedrawNamed<ParagraphRecord>(doc, id, drawMode);
}

void ApplyNamedParagraphStyle(MemoryRef document, const OffsetRange* range, std::int16_t id,
                              std::int64_t drawMode) {
    ParagraphRecord named;
    if (!GetNamedParagraphStyle(document, id, &named)) return;
    ParagraphRecord mask;
    FillParagraph(&mask, 0xFF);
    // Stays null for the selection; otherwise the list is freed when the function returns, after
    // ApplyParagraphFormats is done with it.
    const OwnedMemory list(RangeListOf(document, range));
    ApplyingNamedStyle applying(document);
    ApplyParagraphFormats(document, list.Get(), &named, &mask, drawMode);
}

bool GetNamedParagraphStyleId(MemoryRef document, const OffsetRange* range, std::int16_t* out) {
    if (!document) return false;
    const OwnedMemory list(RangeListOf(document, range));
    ParagraphRecord paragraph;
    ParagraphRecord mask;
    CollectStyleAttributes(document, list.Get(), false, &paragraph, &mask);
    // As for character styles, the sign is dropped and the id is written whatever the answer is.
    if (out) *out = static_cast<std::int16_t>(std::abs(IdOf(paragraph.namedParagraphStyleId)));
    return mask.namedParagraphStyleId != 0;
}

}  // namespace TextEngine

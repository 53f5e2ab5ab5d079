#include "FolioText/Text/KVParagraphAppender.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory_resource>
#include <optional>
#include <span>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "FolioText/Text/KVFolioFormatBatch.h"
#include "FolioText/Text/KVFolioText.h"
#include "FolioText/Utils/KVStyleAttributes.h"
#include "engine/document/TEDocument.h"
#include "engine/draw/TEDrawRecords.h"
#include "engine/edit/TEInsertStream.h"
#include "engine/edit/TEInsertStyled.h"
#include "engine/format/TERecords.h"
#include "engine/format/TERunWalker.h"

// The kept records, by value: an index could name another record once the tables change. Each
// record is kept once, found again by the hash of its bytes; where it stands in its table is
// looked up again only for the records used since the last flush.
struct KVParagraphAppender::Formats {
    struct Character {
        TextEngine::StyleRecord style;
        TextEngine::FontRecord font;
        std::int64_t index = -1;     // where the style table held the record
        std::int64_t standing = -1;  // where it stands at the flush that checked it last
        std::uint64_t checked = 0;   // that flush's number; 0: never checked
    };
    struct Paragraph {
        TextEngine::ParagraphRecord record;
        std::int64_t index = -1;
        std::int64_t standing = -1;
        std::uint64_t checked = 0;
    };
    std::vector<Character> characters;
    std::vector<Paragraph> paragraphs;
    std::unordered_multimap<std::size_t, int> characterHashes;
    std::unordered_multimap<std::size_t, int> paragraphHashes;
    std::uint64_t flushes = 0;
    // Insertion styles: the record's index and the record, to find it again should the index
    // name another record by then.
    std::vector<std::pair<std::int64_t, TextEngine::StyleRecord>> insertions;
};

namespace {

// Opens a walker at an offset and closes it with the object.
class StRunWalker {
public:
    StRunWalker(TextEngine::MemoryRef engine, int offset, TextEngine::WalkerParagraphs paragraphs) {
        TextEngine::OpenRunWalker(engine, offset, &mWalker, paragraphs);
    }
    ~StRunWalker() { TextEngine::CloseRunWalker(&mWalker); }
    StRunWalker(const StRunWalker&) = delete;
    StRunWalker& operator=(const StRunWalker&) = delete;

    const TextEngine::RunWalker& operator*() const { return mWalker; }
    const TextEngine::RunWalker* operator->() const { return &mWalker; }

private:
    TextEngine::RunWalker mWalker;
};

// An insertion stream at an offset of the text, merged by End; one left open by a failure is
// merged as the scope unwinds, so that the text never keeps a stream open.
class StInsertStream {
public:
    StInsertStream(TextEngine::MemoryRef engine, std::int64_t offset) : mEngine(engine) {
        TextEngine::BeginInsertStream(mEngine, offset);
    }
    ~StInsertStream() {
        if (mEngine) End();
    }
    StInsertStream(const StInsertStream&) = delete;
    StInsertStream& operator=(const StInsertStream&) = delete;

    void End() {
        const TextEngine::MemoryRef engine = std::exchange(mEngine, nullptr);
        TextEngine::EndInsertStream(engine, TextEngine::StreamCaret::kAfterText, TextEngine::kDrawLayoutOnly);
    }

private:
    TextEngine::MemoryRef mEngine;
};

// Whether two style records hold the same format (their use counts and procedures aside).
bool SameStyle(const TextEngine::StyleRecord& a, const TextEngine::StyleRecord& b) {
    return std::memcmp(&a, &b, offsetof(TextEngine::StyleRecord, procs)) == 0;
}

bool SameParagraph(const TextEngine::ParagraphRecord& a, const TextEngine::ParagraphRecord& b) {
    return std::memcmp(&a, &b, offsetof(TextEngine::ParagraphRecord, recordFlags)) == 0;
}

// The hash of the bytes of a record up to the end given.
template <class Record>
std::size_t HashOf(const Record& record, std::size_t end) {
    return std::hash<std::string_view>()(std::string_view(reinterpret_cast<const char*>(&record), end));
}

// Keeps the record once: the number of an equal one kept before, else of the record added.
template <class Kept, class Equal>
int KeepOnce(std::vector<Kept>& kept, std::unordered_multimap<std::size_t, int>& hashes, std::size_t hash,
             Kept added, Equal equal) {
    const auto [first, last] = hashes.equal_range(hash);
    for (auto at = first; at != last; ++at)
        if (equal(kept[static_cast<std::size_t>(at->second)], added)) return at->second;
    kept.push_back(std::move(added));
    const int number = static_cast<int>(kept.size()) - 1;
    hashes.emplace(hash, number);
    return number;
}

// Where the kept record stands in its table at this flush: where it was kept when the table
// still holds it there; -1 when it no longer does (records unused meanwhile may have gone), it is
// then looked up by value.
template <class Kept, class Record, class Same>
std::int64_t Standing(Kept& kept, const Record* records, std::int64_t count, const Record& record,
                      std::uint64_t flush, Same same) {
    if (kept.checked == flush) return kept.standing;
    kept.checked = flush;
    kept.standing =
        kept.index >= 0 && kept.index < count && same(records[kept.index], record) ? kept.index : -1;
    return kept.standing;
}

int TagNumberOf(const TextEngine::StyleRecord& style) {
    return static_cast<std::uint16_t>(style.styleValues[KVFolioUtils::kTagNumberBit]);
}

// The style with the tag number given (the kept one's for kKeptTag).
TextEngine::StyleRecord Tagged(TextEngine::StyleRecord style, int tag) {
    if (tag >= 0) style.styleValues[KVFolioUtils::kTagNumberBit] = static_cast<std::int16_t>(tag);
    return style;
}

// The insertion style of the engine document, by index and by value.
std::pair<std::int64_t, TextEngine::StyleRecord> InsertionStyleOf(TextEngine::MemoryRef engine) {
    const TextEngine::MemoryLock lock(engine);
    const auto* doc = lock.As<TextEngine::Document>();
    const std::int64_t count = TextEngine::GetRecordCount(doc->styles);
    const std::int64_t index =
        doc->currentStyleIndex >= 0 && doc->currentStyleIndex < count ? doc->currentStyleIndex : 0;
    const TextEngine::MemoryLock styles(doc->styles);
    return {index, styles.As<TextEngine::StyleRecord>()[index]};
}

// Makes the record the insertion style: at its index when that still holds it, else the first
// record that does; nothing when none does.
void SetInsertionStyle(TextEngine::MemoryRef engine,
                       const std::pair<std::int64_t, TextEngine::StyleRecord>& kept) {
    const TextEngine::MemoryLock lock(engine);
    auto* doc = lock.As<TextEngine::Document>();
    const std::int64_t count = TextEngine::GetRecordCount(doc->styles);
    const TextEngine::MemoryLock styles(doc->styles);
    const auto* records = styles.As<TextEngine::StyleRecord>();
    if (kept.first >= 0 && kept.first < count && SameStyle(records[kept.first], kept.second)) {
        doc->currentStyleIndex = kept.first;
        return;
    }
    for (std::int64_t i = 0; i < count; ++i) {
        if (!SameStyle(records[i], kept.second)) continue;
        doc->currentStyleIndex = i;
        return;
    }
}

}  // namespace

KVParagraphAppender::KVParagraphAppender(KVFolioText& text)
    : mText(text), mFormats(std::make_unique<Formats>()) {}

KVParagraphAppender::~KVParagraphAppender() = default;

int KVParagraphAppender::KeepCharacterFormat(KVGenericRange<int> range) {
    if (range.start < 0 || range.end <= range.start || range.end > mText.GetTextLength()) return -1;
    const StRunWalker walker(mText.GetEngineRef(), range.start, TextEngine::WalkerParagraphs::kWithout);
    // One run over the whole range, outside links: a link imposes a style of its own.
    if (!walker->style || !walker->font || !walker->styleRun || walker->linkStyle != 0) return -1;
    if (walker->nextStyleRun && walker->nextStyleRunStart < range.end) return -1;
    Formats::Character kept{*walker->style, *walker->font, walker->styleRun->recordIndex};
    const std::size_t hash = HashOf(kept.style, offsetof(TextEngine::StyleRecord, procs));
    return KeepOnce(mFormats->characters, mFormats->characterHashes, hash, std::move(kept),
                    [](const Formats::Character& a, const Formats::Character& b) {
                        return a.index == b.index && SameStyle(a.style, b.style) &&
                               std::memcmp(&a.font, &b.font, sizeof(a.font)) == 0;
                    });
}

int KVParagraphAppender::GetTagNumber(int characterFormat) const {
    return TagNumberOf(mFormats->characters.at(static_cast<std::size_t>(characterFormat)).style);
}

int KVParagraphAppender::GetInsertionTagNumber(int kept) const {
    return TagNumberOf(mFormats->insertions.at(static_cast<std::size_t>(kept)).second);
}

int KVParagraphAppender::KeepParagraphFormat(int offset) {
    if (offset < 0 || offset > mText.GetTextLength()) return -1;
    const StRunWalker walker(mText.GetEngineRef(), offset, TextEngine::WalkerParagraphs::kWith);
    if (!walker->paragraph || !walker->paragraphRun) return -1;
    Formats::Paragraph kept{*walker->paragraph, walker->paragraphRun->recordIndex};
    const std::size_t hash = HashOf(kept.record, offsetof(TextEngine::ParagraphRecord, recordFlags));
    return KeepOnce(mFormats->paragraphs, mFormats->paragraphHashes, hash, std::move(kept),
                    [](const Formats::Paragraph& a, const Formats::Paragraph& b) {
                        return a.index == b.index && SameParagraph(a.record, b.record);
                    });
}

int KVParagraphAppender::KeepInsertionStyle() {
    mFormats->insertions.push_back(InsertionStyleOf(mText.GetEngineRef()));
    return static_cast<int>(mFormats->insertions.size()) - 1;
}

void KVParagraphAppender::Append(std::u16string_view units, int characterFormat, int paragraphFormat,
                                 int tagNumber) {
    if (units.empty() || characterFormat < 0) return;
    mPieces.push_back({mUnits.Add(units), units.size(), characterFormat, paragraphFormat, tagNumber});
}

const char16_t* KVParagraphAppender::UnitStore::Add(std::u16string_view units) {
    if (mBlock < mBlocks.size() && mUsed + units.size() > mBlocks[mBlock].room) {
        ++mBlock;
        mUsed = 0;
    }
    if (mBlock == mBlocks.size()) mBlocks.emplace_back();
    Block& block = mBlocks[mBlock];
    if (block.room < units.size()) {
        // A block past its room only for a piece longer than a block, which has one of its own.
        block.room = std::max(kBlockUnits, units.size());
        block.units = std::make_unique_for_overwrite<char16_t[]>(block.room);
    }
    char16_t* at = block.units.get() + mUsed;
    std::copy(units.begin(), units.end(), at);
    mUsed += units.size();
    return at;
}

void KVParagraphAppender::Flush() {
    if (mPieces.empty()) return;
    const TextEngine::MemoryRef engine = mText.GetEngineRef();
    const std::uint64_t flush = ++mFormats->flushes;
    // The pieces whose kept format takes another tag number: each may add a style record.
    std::int64_t retaggedPieces = 0;
    // Where the records the pieces use stand, before the stream adds any.
    {
        const TextEngine::MemoryLock lock(engine);
        const auto* doc = lock.As<TextEngine::Document>();
        const std::int64_t styleCount = TextEngine::GetRecordCount(doc->styles);
        const std::int64_t paragraphCount = TextEngine::GetRecordCount(doc->paragraphs);
        const TextEngine::MemoryLock styles(doc->styles);
        const TextEngine::MemoryLock paragraphs(doc->paragraphs);
        const auto* styleRecords = styles.As<TextEngine::StyleRecord>();
        const auto* paragraphRecords = paragraphs.As<TextEngine::ParagraphRecord>();
        for (const Piece& piece : mPieces) {
            Formats::Character& character = mFormats->characters[static_cast<std::size_t>(piece.character)];
            Standing(character, styleRecords, styleCount, character.style, flush, SameStyle);
            if (piece.tag >= 0 && piece.tag != TagNumberOf(character.style)) ++retaggedPieces;
            if (piece.paragraph < 0) continue;
            Formats::Paragraph& paragraph = mFormats->paragraphs[static_cast<std::size_t>(piece.paragraph)];
            Standing(paragraph, paragraphRecords, paragraphCount, paragraph.record, flush, SameParagraph);
        }
    }
    StInsertStream stream(engine, mText.GetTextLength());
    // The table grows once for the retagged styles, not by doubling as they come.
    TextEngine::ReserveStreamStyles(engine, retaggedPieces);
    {
        // Tagged units find their records through the batch's lookup, not through the whole table.
        std::optional<KVFolioFormatBatch> batch;
        // A kept format with another tag number: its record is found or added once a flush (the
        // table only grows while the stream is open), then its units go in by the record's index.
        // The map's nodes come from one arena a flush, not from an allocation each.
        std::pmr::monotonic_buffer_resource arena;
        std::pmr::unordered_map<std::uint64_t, std::int64_t> retaggedStyles(&arena);
        retaggedStyles.reserve(static_cast<std::size_t>(retaggedPieces));
        const auto retaggedStyle = [&](const Piece& piece) {
            const std::uint64_t key =
                static_cast<std::uint64_t>(piece.character) << 32 | static_cast<std::uint32_t>(piece.tag);
            const auto [found, added] = retaggedStyles.try_emplace(key, -1);
            if (added) {
                if (!batch) batch.emplace(mText);
                const Formats::Character& character =
                    mFormats->characters[static_cast<std::size_t>(piece.character)];
                const TextEngine::StyleRecord record = Tagged(character.style, piece.tag);
                // A standing record is the table's: its set-up serves the retagged style.
                found->second =
                    TextEngine::FindOrAddStreamStyle(engine, &character.font, &record, character.standing);
            }
            return found->second;
        };
        // A piece whose records stand nowhere, or stand no longer, goes in through the records'
        // values: the stream finds the equal records of the tables.
        const auto insertApart = [&](const Piece& piece) {
            const Formats::Character& character =
                mFormats->characters[static_cast<std::size_t>(piece.character)];
            TextEngine::StyleRecord record = Tagged(character.style, piece.tag);
            TextEngine::FontRecord font = character.font;
            TextEngine::ParagraphRecord paragraphRecord;
            if (piece.paragraph >= 0)
                paragraphRecord = mFormats->paragraphs[static_cast<std::size_t>(piece.paragraph)].record;
            TextEngine::InsertStyledText(engine, piece.units, static_cast<std::int64_t>(piece.count), &font,
                                         &record, piece.paragraph >= 0 ? &paragraphRecord : nullptr,
                                         TextEngine::kDrawLayoutOnly);
        };
        // The pieces whose records stand where they were kept go in by those records, in runs.
        std::vector<TextEngine::StreamRecordsPiece> direct;
        std::vector<const Piece*> directPieces;
        direct.reserve(mPieces.size());
        directPieces.reserve(mPieces.size());
        const auto appendDirect = [&] {
            const std::span<const TextEngine::StreamRecordsPiece> all(direct);
            for (std::size_t from = 0; from < all.size();) {
                from += TextEngine::AppendRecordPiecesToInsertStream(engine, all.subspan(from));
                if (from < all.size()) insertApart(*directPieces[from++]);
            }
            direct.clear();
            directPieces.clear();
        };
        for (const Piece& piece : mPieces) {
            const Formats::Character& character =
                mFormats->characters[static_cast<std::size_t>(piece.character)];
            const bool retagged = piece.tag >= 0 && piece.tag != TagNumberOf(character.style);
            const std::int64_t style = retagged ? retaggedStyle(piece) : character.standing;
            const std::int64_t paragraph =
                piece.paragraph < 0
                    ? -1
                    : mFormats->paragraphs[static_cast<std::size_t>(piece.paragraph)].standing;
            if (style >= 0 && (piece.paragraph < 0 || paragraph >= 0)) {
                direct.push_back({piece.units, static_cast<std::int64_t>(piece.count), style, paragraph});
                directPieces.push_back(&piece);
                continue;
            }
            appendDirect();
            insertApart(piece);
        }
        appendDirect();
    }
    stream.End();
    mPieces.clear();
    mUnits.Clear();
    if (mInsertionStyleAfter >= 0) {
        std::pair<std::int64_t, TextEngine::StyleRecord> kept =
            mFormats->insertions[static_cast<std::size_t>(mInsertionStyleAfter)];
        if (mInsertionTagAfter >= 0 && mInsertionTagAfter != TagNumberOf(kept.second))
            kept = {-1, Tagged(kept.second, mInsertionTagAfter)};
        SetInsertionStyle(engine, kept);
    }
    mInsertionStyleAfter = -1;
    mInsertionTagAfter = kKeptTag;
}

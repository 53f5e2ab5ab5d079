#include "FolioText/Text/KVParagraphAppender.h"

#include <cstddef>
#include <cstring>
#include <utility>

#include "FolioText/Text/KVFolioText.h"
#include "engine/document/TEDocument.h"
#include "engine/draw/TEDrawRecords.h"
#include "engine/edit/TEInsertStream.h"
#include "engine/edit/TEInsertStyled.h"
#include "engine/format/TERecords.h"
#include "engine/format/TERunWalker.h"

// The kept records, by value: an index could name another record once the tables change.
struct KVParagraphAppender::Formats {
    struct Character {
        TextEngine::StyleRecord style;
        TextEngine::FontRecord font;
        std::int64_t index = -1;  // where the style table held the record
    };
    struct Paragraph {
        TextEngine::ParagraphRecord record;
        std::int64_t index = -1;
    };
    std::vector<Character> characters;
    std::vector<Paragraph> paragraphs;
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

// The index of each kept record that its table still holds where it was kept; -1 for one it no
// longer holds there (records unused meanwhile may have gone), which is then looked up by value.
template <class Kept, class Record, class Same>
std::vector<std::int64_t> StandingIndexes(TextEngine::MemoryRef table, const std::vector<Kept>& kept,
                                          const Record& (*recordOf)(const Kept&), Same same) {
    std::vector<std::int64_t> indexes(kept.size(), -1);
    const std::int64_t count = TextEngine::GetRecordCount(table);
    const TextEngine::MemoryLock lock(table);
    const auto* records = lock.As<Record>();
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const std::int64_t index = kept[i].index;
        if (index >= 0 && index < count && same(records[index], recordOf(kept[i]))) indexes[i] = index;
    }
    return indexes;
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
    if (kept.first < count && SameStyle(records[kept.first], kept.second)) {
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
    mFormats->characters.push_back({*walker->style, *walker->font, walker->styleRun->recordIndex});
    return static_cast<int>(mFormats->characters.size()) - 1;
}

int KVParagraphAppender::KeepParagraphFormat(int offset) {
    if (offset < 0 || offset > mText.GetTextLength()) return -1;
    const StRunWalker walker(mText.GetEngineRef(), offset, TextEngine::WalkerParagraphs::kWith);
    if (!walker->paragraph || !walker->paragraphRun) return -1;
    mFormats->paragraphs.push_back({*walker->paragraph, walker->paragraphRun->recordIndex});
    return static_cast<int>(mFormats->paragraphs.size()) - 1;
}

int KVParagraphAppender::KeepInsertionStyle() {
    mFormats->insertions.push_back(InsertionStyleOf(mText.GetEngineRef()));
    return static_cast<int>(mFormats->insertions.size()) - 1;
}

void KVParagraphAppender::Append(const std::u16string& units, int characterFormat, int paragraphFormat) {
    if (units.empty() || characterFormat < 0) return;
    mPieces.push_back({units, characterFormat, paragraphFormat});
}

void KVParagraphAppender::Flush() {
    if (mPieces.empty()) return;
    const TextEngine::MemoryRef engine = mText.GetEngineRef();
    std::vector<std::int64_t> styles;
    std::vector<std::int64_t> paragraphs;
    {
        const TextEngine::MemoryLock lock(engine);
        const auto* doc = lock.As<TextEngine::Document>();
        styles = StandingIndexes(
            doc->styles, mFormats->characters,
            +[](const Formats::Character& kept) -> const TextEngine::StyleRecord& { return kept.style; },
            SameStyle);
        paragraphs = StandingIndexes(
            doc->paragraphs, mFormats->paragraphs,
            +[](const Formats::Paragraph& kept) -> const TextEngine::ParagraphRecord& { return kept.record; },
            SameParagraph);
    }
    StInsertStream stream(engine, mText.GetTextLength());
    for (const Piece& piece : mPieces) {
        const auto character = static_cast<std::size_t>(piece.character);
        const std::int64_t style = styles[character];
        const std::int64_t paragraph =
            piece.paragraph < 0 ? -1 : paragraphs[static_cast<std::size_t>(piece.paragraph)];
        const auto count = static_cast<std::int64_t>(piece.units.size());
        // The records where they stand; else the stream finds the equal records of the tables.
        if (style >= 0 && (piece.paragraph < 0 || paragraph >= 0) &&
            TextEngine::AppendRecordsToInsertStream(engine, piece.units.data(), count, style, paragraph))
            continue;
        Formats::Character kept = mFormats->characters[character];
        TextEngine::ParagraphRecord record;
        if (piece.paragraph >= 0)
            record = mFormats->paragraphs[static_cast<std::size_t>(piece.paragraph)].record;
        TextEngine::InsertStyledText(engine, piece.units.data(), count, &kept.font, &kept.style,
                                     piece.paragraph >= 0 ? &record : nullptr, TextEngine::kDrawLayoutOnly);
    }
    stream.End();
    mPieces.clear();
    if (mInsertionStyleAfter >= 0)
        SetInsertionStyle(engine, mFormats->insertions[static_cast<std::size_t>(mInsertionStyleAfter)]);
    mInsertionStyleAfter = -1;
}

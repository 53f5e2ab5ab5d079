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
    };
    std::vector<Character> characters;
    std::vector<TextEngine::ParagraphRecord> paragraphs;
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
    mFormats->characters.push_back({*walker->style, *walker->font});
    return static_cast<int>(mFormats->characters.size()) - 1;
}

int KVParagraphAppender::KeepParagraphFormat(int offset) {
    if (offset < 0 || offset > mText.GetTextLength()) return -1;
    const StRunWalker walker(mText.GetEngineRef(), offset, TextEngine::WalkerParagraphs::kWith);
    if (!walker->paragraph) return -1;
    mFormats->paragraphs.push_back(*walker->paragraph);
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
    StInsertStream stream(engine, mText.GetTextLength());
    for (const Piece& piece : mPieces) {
        // The stream takes the records as given and finds the equal records of the tables.
        Formats::Character character = mFormats->characters[static_cast<std::size_t>(piece.character)];
        TextEngine::ParagraphRecord paragraph;
        if (piece.paragraph >= 0) paragraph = mFormats->paragraphs[static_cast<std::size_t>(piece.paragraph)];
        TextEngine::InsertStyledText(
            engine, piece.units.data(), static_cast<std::int64_t>(piece.units.size()), &character.font,
            &character.style, piece.paragraph >= 0 ? &paragraph : nullptr, TextEngine::kDrawLayoutOnly);
    }
    stream.End();
    mPieces.clear();
    if (mInsertionStyleAfter >= 0)
        SetInsertionStyle(engine, mFormats->insertions[static_cast<std::size_t>(mInsertionStyleAfter)]);
    mInsertionStyleAfter = -1;
}

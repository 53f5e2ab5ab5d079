#include "tests/script/support/SCFuzzEntries.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Common/Core/KVUUID.h"
#include "Common/Document/KVDocument.h"
#include "Common/Streams/KVIDataStream.h"
#include "Common/Streams/KVODataStream.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/UI/KVClipboard.h"
#include "Common/UI/KVClipboardType.h"
#include "FolioText/Display/KVFolioScrapText.h"
#include "FolioText/Embedded/KVEmbeddedData.h"
#include "FolioText/Embedded/KVEmbeddedHeaderObject.h"
#include "FolioText/Embedded/KVEmbeddedImage.h"
#include "FolioText/Embedded/KVEmbeddedOmittedScene.h"
#include "FolioText/Embedded/KVEmbeddedTextRef.h"
#include "FolioText/Rich/KVRTText.h"
#include "FolioText/Text/KVFolioTextClipboard.h"
#include "FolioText/Wrapper/KVFolioWrapper.h"
#include "engine/core/TEGlobals.h"
#include "engine/document/TEDocumentSettings.h"
#include "engine/embed/TEEmbedObject.h"
#include "script/Document/KVRTDocument.h"
#include "script/Document/KVSPDocument.h"
#include "script/Embedded/KVEmbeddedDualDialogue.h"
#include "script/Scenes/KVSceneCopyScrap.h"
#include "script/Scenes/KVSceneSummaryEmbedRef.h"
#include "script/Scrap/KVBoardItemFinder.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/script/support/SCFuzzRoundTrip.h"
#include "tests/script/support/SCFuzzScripts.h"

namespace scfuzz {
namespace {

// ---- Documents -------------------------------------------------------------------------------

template <class Document>
void ReadDocument(Document& document, const Bytes& bytes) {
    KVMemObject block = BlockOf(bytes);
    KVIDataStream in(block);
    document.Read(in);
}

template <class Document>
Verdict DocumentRoundTrip(const std::uint8_t* data, std::size_t size) {
    const Bytes input(data, data + std::min(size, kMaxInput));
    return RoundTrip<Document>(
        input, [] { return std::make_unique<Document>(nullptr); }, ReadDocument<Document>,
        DocumentBytes<Document>);
}

// ---- Scene scrap ---------------------------------------------------------------------------

// A scene scrap, replaced whole by one read from the clipboard, read in place from a record.
class ScrapHolder : public KVStreamObject {
public:
    void Read(KVIStream& stream) override { mScrap->Read(stream); }
    void Write(KVOStream& stream) override { mScrap->Write(stream); }
    KVSceneCopyScrap& Get() { return *mScrap; }
    void Set(std::unique_ptr<KVSceneCopyScrap> scrap) { mScrap = std::move(scrap); }

private:
    std::unique_ptr<KVSceneCopyScrap> mScrap = std::make_unique<KVSceneCopyScrap>();
};

void ReadSceneScrapFromClipboard(ScrapHolder& holder, const Bytes& bytes) {
    KVMemObject block = BlockOf(bytes);
    KVClipboard::Clear();
    KVClipboard::PutData(KVSceneCopyScrap::GetClipboardType(), block);
    std::unique_ptr<KVSceneCopyScrap> scrap = KVSceneCopyScrap::ReadFromClipboard();
    KVClipboard::Clear();
    holder.Set(std::move(scrap));
}

Bytes SceneScrapOnClipboard(ScrapHolder& holder) {
    KVClipboard::Clear();
    holder.Get().PutOnClipboard();
    const std::unique_ptr<KVMemObject> data = KVClipboard::GetData(KVSceneCopyScrap::GetClipboardType());
    KVClipboard::Clear();
    return data ? BytesOf(*data) : Bytes();
}

// ---- Paste and drop --------------------------------------------------------------------------

// Answers every id with an item of one line, so that dropped board items are inserted whole.
class AnyItemFinder : public KVBoardItemFinder {
public:
    std::optional<Item> FindBoardItem(const KVUUID&) override {
        auto content = std::make_shared<KVFolioText>();
        content->InsertTextAt(KVString("The lights go out."), KVRangeSpec(0));
        return Item{KVString("INT. HALL - NIGHT"), content};
    }
};

enum class Channel { kDrop, kClipboard };

struct PasteKind {
    ScriptOrRichText text;
    Channel channel;
    const char* type;
};

const std::array<PasteKind, 10> kPasteKinds = {{
    {ScriptOrRichText::kScript, Channel::kDrop, KVFolioText::kScrapType},
    {ScriptOrRichText::kScript, Channel::kDrop, KVFolioText::kPlainTextType},
    {ScriptOrRichText::kScript, Channel::kDrop, KVSPText::kItemBoxType},
    {ScriptOrRichText::kScript, Channel::kDrop, KVSPText::kTagsScrapType},
    {ScriptOrRichText::kScript, Channel::kClipboard, KVFolioText::kScrapType},
    {ScriptOrRichText::kScript, Channel::kClipboard, KVFolioText::kPlainTextType},
    {ScriptOrRichText::kRichText, Channel::kDrop, KVFolioText::kScrapType},
    {ScriptOrRichText::kRichText, Channel::kDrop, KVFolioText::kPlainTextType},
    {ScriptOrRichText::kRichText, Channel::kClipboard, KVFolioText::kScrapType},
    {ScriptOrRichText::kRichText, Channel::kClipboard, KVFolioText::kPlainTextType},
}};

// What a refused paste must leave as it was: the characters and the count of the text's changes
// (every edit of characters, formats or objects counts one), without laying the text out.
struct TextState {
    std::u16string characters;
    std::int64_t changes = 0;
    friend bool operator==(const TextState&, const TextState&) = default;
};

TextState StateOf(KVFolioText& text) {
    const KVString characters =
        text.GetText(KVRangeSpec(0, text.GetTextSize()), KVFolioText::CaseMapping::kAsStored,
                     KVFolioText::EmbeddedMarks::kKeep);
    return {characters.ToUTF16(), TextEngine::GetChangeCount(text.GetEngineRef())};
}

// A styled scrap reads, writes and reads again to stable bytes in the text's own scrap kind. The
// target starts as a fresh scrap without a text, which has no record (writing one is a bug): it
// writes nothing, so a refusal that leaves it so compares equal to a fresh one.
Verdict ScrapRoundTrip(KVFolioText& text, const Bytes& input) {
    const auto read = [&text](std::unique_ptr<KVFolioScrapText>& scrap, const Bytes& bytes) {
        KVMemObject block = BlockOf(bytes);
        scrap = text.GetClipboard().ReadScrapMemory(block);
    };
    const auto write = [](std::unique_ptr<KVFolioScrapText>& scrap) {
        return scrap->GetText() ? RecordOf(*scrap) : Bytes();
    };
    return RoundTrip<std::unique_ptr<KVFolioScrapText>>(
        input,
        [&text] { return std::make_unique<std::unique_ptr<KVFolioScrapText>>(text.CreateScrap(nullptr)); },
        read, write, Refusal::kLeavesTarget, FreshTarget::kVaries);
}

// Answers whether the text took the data (a refusal answers an unresolved range).
bool Deliver(KVFolioText& text, const PasteKind& kind, const Bytes& input) {
    KVMemObject block = BlockOf(input);
    const KVClipboardType type{KVString(kind.type)};
    if (kind.channel == Channel::kClipboard) {
        KVClipboard::Clear();
        KVClipboard::PutData(type, block);
        const KVGenericRange<int> pasted = text.GetClipboard().PasteFromClipboard(
            KVRangeSpec(text.GetTextSize()), KVClipboard::kGeneralBoard);
        KVClipboard::Clear();
        return !pasted.IsUnresolved();
    }
    KVFolioText::DroppedData dropped;
    dropped.emplace(type, block);
    return !text.DropText(dropped, text.GetTextSize()).IsUnresolved();
}

// ---- Embedded objects ------------------------------------------------------------------------

using EmbeddedReader = std::function<KVMemObject(const TextEngine::EmbedObject&)>;

template <class Reference>
EmbeddedReader ReaderOf() {
    return [](const TextEngine::EmbedObject& record) { return Reference(record).Serialize(); };
}

const std::array<EmbeddedReader, 8> kEmbeddedReaders = {
    ReaderOf<KVEmbeddedRef>(),
    ReaderOf<KVEmbeddedData>(),
    ReaderOf<KVEmbeddedTextRef>(),
    ReaderOf<KVEmbeddedHeaderObject>(),
    ReaderOf<KVEmbeddedImage>(),
    ReaderOf<KVEmbeddedOmittedScene>(),
    ReaderOf<KVSceneSummaryEmbedRef>(),
    [](const TextEngine::EmbedObject& record) { return KVEmbeddedDualDialogue(nullptr, record).Serialize(); },
};

// An engine record of the format holding the bytes, as a text read from a file holds it.
class EngineRecord {
public:
    EngineRecord(std::int16_t format, const Bytes& bytes) {
        mRecord.recordVersion = format;
        if (bytes.empty()) return;
        TextEngine::MemoryGlobals* memory = KVFolioWrapper::GetEngineGlobals()->memory;
        mRecord.data =
            TextEngine::NewMemoryFromBytes(memory, bytes.data(), 1, static_cast<std::int64_t>(bytes.size()));
        mRecord.value = static_cast<std::int64_t>(bytes.size());
    }
    ~EngineRecord() { TextEngine::DisposeMemoryIfAny(mRecord.data); }
    EngineRecord(const EngineRecord&) = delete;
    EngineRecord& operator=(const EngineRecord&) = delete;
    const TextEngine::EmbedObject& Get() const { return mRecord; }

private:
    TextEngine::EmbedObject mRecord;
};

// The serialized record of a reference rebuilt from an engine record holding it (an empty one
// for the first read); the bytes the reference gives back are its own record at the current
// format.
struct SerializedRecord {
    Bytes bytes;
};

}  // namespace

const char* NameOf(Verdict verdict) {
    switch (verdict) {
        case Verdict::kRefused:
            return "refused";
        case Verdict::kRead:
            return "read";
        case Verdict::kChangedByRefusal:
            return "refused, but the target changed";
        case Verdict::kUnstable:
            return "read, but its writes differ";
    }
    return "?";
}

Verdict ReadScriptDocument(const std::uint8_t* data, std::size_t size) {
    return DocumentRoundTrip<KVSPDocument>(data, size);
}

Verdict ReadRichTextDocument(const std::uint8_t* data, std::size_t size) {
    return DocumentRoundTrip<KVRTDocument>(data, size);
}

Verdict ReadSceneScrap(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return Verdict::kRefused;
    const Bytes input(data + 1, data + std::min(size, kMaxInput));
    const auto make = [] { return std::make_unique<ScrapHolder>(); };
    std::unique_ptr<ScrapHolder> scrap;
    const Verdict verdict =
        data[0] % 2 == 0
            ? RecordRoundTrip<ScrapHolder>(input, make, Refusal::kLeavesTarget, FreshTarget::kAlike, &scrap)
            : RoundTrip<ScrapHolder>(input, make, ReadSceneScrapFromClipboard, SceneScrapOnClipboard,
                                     Refusal::kLeavesTarget, FreshTarget::kAlike, &scrap);
    if (verdict != Verdict::kRead) return verdict;
    // What read whole pastes before the first scene and after the last.
    SmallScript script;
    scrap->Get().PasteIntoScript(script.Get(), 0);
    scrap->Get().PasteIntoScript(script.Get(), script.Get().GetSceneCount());
    return verdict;
}

Verdict PasteData(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return Verdict::kRefused;
    const PasteKind& kind = kPasteKinds[data[0] % kPasteKinds.size()];
    const Bytes input(data + 1, data + std::min(size, kMaxInput));
    AnyItemFinder items;
    SmallText target(kind.text);
    KVFolioText& text = target.Get();
    if (kind.type == std::string(KVFolioText::kScrapType)) {
        const Verdict scrap = ScrapRoundTrip(text, input);
        if (IsFault(scrap)) return scrap;
    }
    if (kind.text == ScriptOrRichText::kScript) target.GetScript()->GetText()->SetBoardItemFinder(&items);
    const TextState before = StateOf(text);
    bool taken = false;
    try {
        taken = Deliver(text, kind, input);
    } catch (const KVAssert&) {
        throw;
    } catch (const KVException&) {
    }
    if (!taken) return StateOf(text) == before ? Verdict::kRefused : Verdict::kChangedByRefusal;
    // The text the paste made is written whole, laid out.
    RecordOf(text);
    return Verdict::kRead;
}

Verdict ReadEmbeddedRecord(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return Verdict::kRefused;
    const EmbeddedReader& reader = kEmbeddedReaders[data[0] % kEmbeddedReaders.size()];
    // Formats 9 to 12: before long values, before the continued flags, current, and one newer.
    const auto format = static_cast<std::int16_t>(9 + data[1] % 4);
    const Bytes input(data + 2, data + std::min(size, kMaxInput));
    bool first = true;
    const auto read = [&](SerializedRecord& record, const Bytes& bytes) {
        const EngineRecord engineRecord(first ? format : KVEmbeddedRef::kRecordFormatVersion, bytes);
        first = false;
        record.bytes = BytesOf(reader(engineRecord.Get()));
    };
    return RoundTrip<SerializedRecord>(
        input, [] { return std::make_unique<SerializedRecord>(); }, read,
        [](SerializedRecord& record) { return record.bytes; }, Refusal::kKeepsItemsRead);
}

int PasteKindCount() {
    return static_cast<int>(kPasteKinds.size());
}

int EmbeddedKindCount() {
    return static_cast<int>(kEmbeddedReaders.size());
}

}  // namespace scfuzz

// The seed corpora of the screenplay fuzz targets, made by the program's own writers.

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "Common/Core/KVUUID.h"
#include "Common/Streams/KVODataStream.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/UI/KVClipboard.h"
#include "FolioText/Display/KVFolioScrapText.h"
#include "FolioText/Embedded/KVEmbeddedData.h"
#include "FolioText/Embedded/KVEmbeddedHeaderObject.h"
#include "FolioText/Embedded/KVEmbeddedImage.h"
#include "FolioText/Embedded/KVEmbeddedOmittedScene.h"
#include "FolioText/Embedded/KVEmbeddedTextRef.h"
#include "FolioText/Rich/KVRTText.h"
#include "script/Document/KVRTDocument.h"
#include "script/Document/KVSPDocument.h"
#include "script/Embedded/KVEmbeddedDualDialogue.h"
#include "script/Scenes/KVSceneCopyScrap.h"
#include "script/Scenes/KVSceneSummaryEmbedRef.h"
#include "script/Script/KVScript.h"
#include "script/Script/KVScriptScenes.h"
#include "script/Text/KVSPText.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCFuzzEntries.h"
#include "tests/script/support/SCFuzzRoundTrip.h"
#include "tests/script/support/SCFuzzScripts.h"

namespace scfuzz {
namespace {

using ScriptTesting::SCParagraph;
namespace Types = KVElementTypes;

// The two scene headings give the scene scrap seeds their two scenes. WritePasteSeeds cuts a range
// out of this text by character position, so a change of length in the first lines moves what that
// range covers.
const std::vector<SCParagraph> kSeedParagraphs = {
    {"INT. KITCHEN - NIGHT", Types::kSceneHeading},
    {"Rain on the window.", Types::kAction},
    {"MAYA", Types::kCharacter},
    {"(quietly)", Types::kParenthetical},
    {"Who left the door open?", Types::kDialogue},
    {"CUT TO:", Types::kTransition},
    {"EXT. GARDEN - DAY", Types::kSceneHeading},
    {"The gate swings.", Types::kAction},
};

// Serves both as a board item and as the embedded image's ID; being fixed, it puts the same bytes
// into those seeds on every run.
const std::string kItemID = "0f8fad5b-d9cb-469f-a165-70867728950e";

// Writes seeds into one target's folder. A file of the same name is replaced, but other files
// stay, so a renamed seed leaves its old file behind in the corpus.
class SeedFolder {
public:
    SeedFolder(const std::filesystem::path& root, const char* corpus) : mFolder(root / corpus) {
        std::filesystem::create_directories(mFolder);
    }
    void Add(const std::string& name, const Bytes& bytes) {
        // Binary mode matters because seeds hold arbitrary bytes: a text stream may translate a
        // byte that looks like a line end.
        std::ofstream out(mFolder / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // The bytes with the selector bytes before them.
    void Add(const std::string& name, const Bytes& selectors, const Bytes& bytes) {
        // Selectors {4} and a 10-byte scrap, for example, give an 11-byte file whose first byte is
        // 4.
        Bytes seed = selectors;
        seed.insert(seed.end(), bytes.begin(), bytes.end());
        Add(name, seed);
    }

private:
    std::filesystem::path mFolder;
};

// These seeds have no selector byte, since both document entries take the whole input as the
// stream.
void WriteDocumentSeeds(const std::filesystem::path& root) {
    SeedFolder script(root, kScriptDocumentCorpus);
    {
        KVSPDocument document(nullptr);
        script.Add("new.bin", DocumentBytes(document));
        FillSeedScript(*document.GetScript());
        script.Add("scenes.bin", DocumentBytes(document));
        // The same document is written a third time, so this seed holds the scenes as well as the
        // secured setting.
        document.SetSecured(true);
        script.Add("secured.bin", DocumentBytes(document));
    }
    SeedFolder rich(root, kRichTextDocumentCorpus);
    KVRTDocument document(nullptr);
    rich.Add("new.bin", DocumentBytes(document));
    document.GetText()->InsertTextAt(KVString("A letter.\rSecond paragraph.\r"), KVRangeSpec(0));
    rich.Add("text.bin", DocumentBytes(document));
}

void WriteSideDataSeeds(const std::filesystem::path& root) {
    SeedFolder folder(root, kSideDataCorpus);
    const std::vector<Bytes> seeds = SideDataSeeds();
    // Each seed already starts with its selector byte, so nothing is put before it here; the index
    // only names the file. A change in the order of SideDataSeeds therefore renames the files.
    for (std::size_t kind = 0; kind < seeds.size(); ++kind)
        folder.Add("kind-" + std::to_string(kind) + ".bin", seeds[kind]);
}

void WriteSceneScrapSeeds(const std::filesystem::path& root) {
    SeedFolder folder(root, kSceneScrapCorpus);
    // Selector 0: the record; 1: the clipboard's data stream.
    KVSceneCopyScrap empty;
    folder.Add("empty.bin", {0}, RecordOf(empty));
    SmallScript script;
    FillSeedScript(script.Get());
    // The scene list was created while the script was still empty, so it is rebuilt from the
    // filled text before scenes are taken from it.
    script.Get().GetSceneList().Rebuild(script.Get());
    const std::vector<KVScene>& scenes = script.Get().GetSceneList().GetScenes();
    KVSceneCopyScrap both(script.Get(), scenes);
    folder.Add("two-scenes.bin", {0}, RecordOf(both));
    // Cleared before, so that the data read back is this scrap's alone, and again afterwards, so
    // that nothing stays for later users of the shared clipboard.
    KVClipboard::Clear();
    both.PutOnClipboard();
    folder.Add("two-scenes-clipboard.bin", {1},
               BytesOf(*KVClipboard::GetData(KVSceneCopyScrap::GetClipboardType())));
    KVClipboard::Clear();
}

// The selectors used below run through script drops (0 to 3: scrap, plain, items, tags), script
// pastes (4 and 5: scrap, plain), rich-text drops (6 and 7) and rich-text pastes (8 and 9). They
// must stay in step with the order PasteData reads, or a seed reaches a different case from the
// one its name gives.
void WritePasteSeeds(const std::filesystem::path& root) {
    SeedFolder folder(root, kPasteCorpus);
    // The same text is kept in two forms: a string written through KVOStream for the drops, and
    // its bare characters for the pastes.
    const Bytes plainRecord = Written([](KVOStream& out) { out << KVString("FADE IN:\rA quiet street."); });
    const std::string plain = "FADE IN:\rA quiet street.";
    const Bytes plainBytes(plain.begin(), plain.end());
    // The 2 counts the strings after it: one well-formed ID and one that is no ID, so a single
    // list holds both cases.
    const Bytes items =
        Written([](KVOStream& out) { out << std::int32_t{2} << kItemID << std::string("not an id"); });
    SmallText script(ScriptOrRichText::kScript);
    FillSeedScript(*script.GetScript());
    KVFolioText& scriptText = script.Get();
    const Bytes scriptScrap = RecordOf(*scriptText.CopyToNewScrap(KVRangeSpec(0, scriptText.GetTextSize())));
    // Cuts through paragraphs on purpose of coverage: counting one return after each, MAYA starts
    // at 41, the parenthetical at 46 and the dialogue at 56, so 42 to 60 runs from "AYA" to "Who
    // ".
    const Bytes speechScrap = RecordOf(*scriptText.CopyToNewScrap(KVRangeSpec(42, 60)));
    SmallText rich(ScriptOrRichText::kRichText);
    rich.Get().InsertTextAt(KVString("Styled words.\rAnd more.\r"), KVRangeSpec(0));
    const Bytes richScrap = RecordOf(*rich.Get().CopyToNewScrap(KVRangeSpec(0, rich.Get().GetTextSize())));
    // Selector bytes as PasteData reads them.
    folder.Add("script-drop-scrap.bin", {0}, scriptScrap);
    folder.Add("script-drop-speech.bin", {0}, speechScrap);
    // A scrap from one kind of text goes into the other here and in rich-drop-script-scrap.bin,
    // which covers styles the receiving text did not define itself.
    folder.Add("script-drop-rich-scrap.bin", {0}, richScrap);
    folder.Add("script-drop-plain.bin", {1}, plainRecord);
    folder.Add("script-drop-items.bin", {2}, items);
    // Carries the same bytes as script-drop-scrap.bin; only the selector differs.
    folder.Add("script-drop-tags.bin", {3}, scriptScrap);
    folder.Add("script-paste-scrap.bin", {4}, scriptScrap);
    folder.Add("script-paste-plain.bin", {5}, plainBytes);
    folder.Add("rich-drop-scrap.bin", {6}, richScrap);
    folder.Add("rich-drop-script-scrap.bin", {6}, scriptScrap);
    folder.Add("rich-drop-plain.bin", {7}, plainRecord);
    folder.Add("rich-paste-scrap.bin", {8}, richScrap);
    folder.Add("rich-paste-plain.bin", {9}, plainBytes);
}

void WriteEmbeddedSeeds(const std::filesystem::path& root) {
    SeedFolder folder(root, kEmbeddedCorpus);
    // The current record format is selector 2 (format 11).
    const auto add = [&folder](const char* name, std::uint8_t kind, KVEmbeddedRef&& reference) {
        // Two selector bytes come first, the kind and then the format: header-field.bin starts
        // with 3, 2, followed by the serialized record.
        folder.Add(name, {kind, 2}, BytesOf(reference.Serialize()));
    };
    add("reference.bin", 0, KVEmbeddedRef(kSceneSummaryType, 3, 4));
    add("data.bin", 1, KVEmbeddedData(kImageType, 1, 0));
    add("text-reference.bin", 2, KVEmbeddedTextRef(kOmittedSceneType, 0, 0));
    add("header-field.bin", 3, KVEmbeddedHeaderObject("Page", 1));
    KVUUID imageID;
    // Should the ID not parse, the nil ID is used, so an image seed is still written.
    if (!KVUUID::FromString(kItemID, imageID)) imageID = KVUUID::Nil();
    add("image.bin", 4, KVEmbeddedImage(imageID, {120, 80}));
    add("omitted-scene.bin", 5, KVEmbeddedOmittedScene());
    add("scene-summary.bin", 6, KVSceneSummaryEmbedRef("They meet at the gate."));
    SmallScript script;
    // The object is given a pointer to the script's text, so the script has to outlive this call.
    add("dual-dialogue.bin", 7, KVEmbeddedDualDialogue(script.Get().GetText()));
}

}  // namespace

void FillSeedScript(KVScript& script) {
    ScriptTesting::FillParagraphs(script, kSeedParagraphs);
}

// Each writer makes its own folder under the given one and builds its objects afresh, so none
// needs the files of another.
void WriteSeeds(const std::filesystem::path& folder) {
    WriteDocumentSeeds(folder);
    WriteSideDataSeeds(folder);
    WriteSceneScrapSeeds(folder);
    WritePasteSeeds(folder);
    WriteEmbeddedSeeds(folder);
}

std::vector<std::uint8_t> ReadSeed(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // Stream buffer iterators take every byte, whitespace included. A file that cannot be opened
    // gives an empty vector, just as an empty file does.
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace scfuzz

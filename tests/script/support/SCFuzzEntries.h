#pragma once
// Entry functions of the screenplay readers' fuzz targets (fuzz/), shared with the ordinary tests
// that replay each target's seed corpus. Each reads arbitrary bytes into a fresh small object the
// way a damaged file, clipboard or drag would reach the reader, and checks two properties: a
// refused input leaves its target as it was, and what was read writes, reads back and writes
// again to the same bytes (from the second write on: the first write may still settle defaults).
// The caller sets the program up (an engine, the embedded-object support and an application).

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace scfuzz {

// What became of one input.
enum class Verdict {
    kRefused,           // the reader refused the bytes (KVException) and the target is as it was
    kRead,              // read whole, and its writes are stable
    kChangedByRefusal,  // refused, but the target changed: a fault
    kUnstable,          // read whole, but writing, reading back and writing again differ: a fault
};

inline bool IsFault(Verdict verdict) {
    return verdict == Verdict::kChangedByRefusal || verdict == Verdict::kUnstable;
}

const char* NameOf(Verdict verdict);

// A native screenplay document stream, into a fresh screenplay document.
Verdict ReadScriptDocument(const std::uint8_t* data, std::size_t size);
// A rich-text document stream, into a fresh rich-text document.
Verdict ReadRichTextDocument(const std::uint8_t* data, std::size_t size);
// The first byte chooses one of the record kinds of the screenplay text's side data (the whole
// side data record among them); the rest is read as that kind's record.
Verdict ReadSideDataRecord(const std::uint8_t* data, std::size_t size);
// A scene copy scrap: the first byte chooses its record (even) or the clipboard's data stream
// (odd); what reads whole is also pasted into a fresh small script.
Verdict ReadSceneScrap(const std::uint8_t* data, std::size_t size);
// The first byte chooses the text (screenplay or rich text), the way the data comes (clipboard
// paste or drop) and its type (styled scrap, plain text, board items, tags); the rest is the data,
// pasted into a fresh small text. A styled scrap must also round-trip on its own; a refused paste
// must leave the text's characters and change count as they were.
Verdict PasteData(const std::uint8_t* data, std::size_t size);
// The first byte chooses the kind of embedded object and the second the record format the engine
// record says it was written in; the rest is the object's serialized record.
Verdict ReadEmbeddedRecord(const std::uint8_t* data, std::size_t size);

// The number of record kinds ReadSideDataRecord, PasteData and ReadEmbeddedRecord choose from.
int SideDataKindCount();
int PasteKindCount();
int EmbeddedKindCount();

// Writes each target's seed corpus, made by the program's own writers, into
// <folder>/<target>-corpus (the folders tests/script/data holds).
void WriteSeeds(const std::filesystem::path& folder);

// The corpus folder names, one per entry.
inline constexpr const char* kScriptDocumentCorpus = "script-document-corpus";
inline constexpr const char* kRichTextDocumentCorpus = "rich-text-document-corpus";
inline constexpr const char* kSideDataCorpus = "side-data-corpus";
inline constexpr const char* kSceneScrapCorpus = "scene-scrap-corpus";
inline constexpr const char* kPasteCorpus = "paste-corpus";
inline constexpr const char* kEmbeddedCorpus = "embedded-corpus";

// Each target's corpus folder with its entry function.
struct Target {
    const char* corpus;
    Verdict (*entry)(const std::uint8_t*, std::size_t);
};
inline constexpr std::array<Target, 6> kTargets = {{
    {kScriptDocumentCorpus, ReadScriptDocument},
    {kRichTextDocumentCorpus, ReadRichTextDocument},
    {kSideDataCorpus, ReadSideDataRecord},
    {kSceneScrapCorpus, ReadSceneScrap},
    {kPasteCorpus, PasteData},
    {kEmbeddedCorpus, ReadEmbeddedRecord},
}};

// The bytes of one seed file.
std::vector<std::uint8_t> ReadSeed(const std::filesystem::path& path);

}  // namespace scfuzz

#pragma once
// KVFourFileReader: reads screenplays and templates of the old version-4 binary format into a
// new screenplay document.

#include <cstdint>
#include <string>

#include "engine/memory/TEMemory.h"

class KVFolioText;
class KVIStream;
class KVSPDocument;
class KVSPText;
class K4PackObject;
class K4PackObjectArray;

namespace TextEngine {
struct Document;
}

// A version-4 file is a 20-byte header (the big-endian int32 20 first) and then the engine
// document stream of the script text. The engine reads its own records into the text; the
// custom records of 18 keys become pack objects, each converted at once into the script, its
// text and the managers hung on them. After the engine read the note anchors embedded in the
// text are converted, the dual dialogues restored and the element set applied again, so that the
// paragraphs take the element formats read from the file.
//
// Made on the stack for one recognition or one read; main thread only, one read at a time (the
// engine's key table is process-wide).
class KVFourFileReader {
public:
    // The custom keys, in the order their handlers are registered.
    static constexpr std::int16_t kParagraphDataKey = 1797;
    static constexpr std::int16_t kElementsKey = 1798;
    static constexpr std::int16_t kCharactersKey = 1799;
    static constexpr std::int16_t kMacrosKey = 1800;
    static constexpr std::int16_t kNoteMarkersKey = 1801;
    static constexpr std::int16_t kRevisionsKey = 1802;
    static constexpr std::int16_t kTitlePageKey = 1803;
    static constexpr std::int16_t kPageLayoutKey = 1804;
    static constexpr std::int16_t kMoreContinuedKey = 1805;
    static constexpr std::int16_t kDocumentPrefsKey = 1806;
    static constexpr std::int16_t kLockedPagesKey = 1807;
    static constexpr std::int16_t kHeaderTextKey = 1808;
    static constexpr std::int16_t kGeneralDataKey = 1809;
    static constexpr std::int16_t kDroppedKey = 1810;
    static constexpr std::int16_t kDroppedNamesKey = 1811;
    static constexpr std::int16_t kTransitionsKey = 1812;
    static constexpr std::int16_t kDeletionRunsKey = 1813;
    static constexpr std::int16_t kDualDialoguesKey = 10000;
    static constexpr int kKeyCount = 18;
    static const std::int16_t kRegistrationOrder[kKeyCount];

    static constexpr std::int32_t kHeaderLength = 20;
    // How deep note texts inside note texts are converted; deeper anchors are dropped.
    static constexpr int kMaxNoteDepth = 16;

    KVFourFileReader() = default;
    KVFourFileReader(const KVFourFileReader&) = delete;
    KVFourFileReader& operator=(const KVFourFileReader&) = delete;
    virtual ~KVFourFileReader() = default;

    // Whether the stream holds a version-4 document: the header's first int32 is 20 and the
    // engine stream's signature record follows it. The stream is left rewound.
    bool IsFourFile(KVIStream& stream);
    // Reads the stream into the document's script. A damaged engine stream throws KVFileException
    // with the engine status after the finishing steps; the caller discards the document, so that
    // nothing half read opens as if it were whole. The stream is left rewound. The text is not
    // laid out: the read runs inside the document's ReadForeign, which lays it out afterwards.
    void Read(KVIStream& stream, KVSPDocument& document);
    // Reads the 20-byte header at the stream's position; true when its first int32 is 20 and,
    // with verify, the engine stream's signature record follows.
    bool ReadHeader(KVIStream& stream, bool verify);

    // The engine's input procedure over a KVIStream (the reference).
    static TextEngine::Status StreamProc(void* data, std::int16_t verb, std::int64_t* position,
                                         std::int64_t* length, void* reference);
    // The read handler of every custom key: records inside nested texts are ignored. Answers 1.
    static std::int16_t HandleRecord(TextEngine::Document* doc, std::int16_t key, TextEngine::MemoryRef data,
                                     std::int64_t* parameter, void* extra, std::int64_t* length);

    // The record of a custom key read into its pack objects and converted into the text (the
    // title page into the document being read, when one is). Other keys change nothing.
    static void ConvertRecord(KVSPText& text, std::int16_t key, TextEngine::MemoryRef data);
    // The conversions, one per key; each replaces the part of the model its key describes.
    static void ConvertParagraphData(KVSPText& text, K4PackObjectArray& records);
    static void ConvertElements(KVSPText& text, K4PackObjectArray& records);
    static void ConvertCharacters(KVSPText& text, K4PackObjectArray& records);
    static void ConvertMacros(KVSPText& text, K4PackObjectArray& records);
    static void ConvertNoteMarkers(KVSPText& text, K4PackObjectArray& records);
    static void ConvertRevisions(KVSPText& text, K4PackObjectArray& records);
    static void ConvertTitlePage(KVSPText& text, KVSPDocument* document, K4PackObjectArray& records);
    static void ConvertPageLayout(KVSPText& text, K4PackObject& record);
    static void ConvertMoreContinued(KVSPText& text, K4PackObject& record);
    static void ConvertDocumentPrefs(KVSPText& text, K4PackObject& record);
    static void ConvertLockedPages(KVSPText& text, K4PackObjectArray& records);
    static void ConvertHeaderText(KVSPText& text, K4PackObject& record);
    static void ConvertGeneralData(KVSPText& text, K4PackObject& record);
    static void ConvertTransitions(KVSPText& text, K4PackObjectArray& records);
    static void ConvertDeletionRuns(KVSPText& text, K4PackObjectArray& records);
    static void ConvertDualDialogues(KVSPText& text, K4PackObjectArray& records);
    // The script-note anchors embedded in the text (a note text's own first, to kMaxNoteDepth;
    // deeper ones are dropped) become current anchors owned by the script text, in place.
    static void ConvertNoteAnchors(KVFolioText& text, KVSPText& script, int depth = 0);
    // The header and footer fields embedded in the text (type values 1 to 5) become current
    // header fields with their stored names, in place.
    static void ConvertHeaderFields(KVFolioText& text);
    // The element shortcut of a stored key code, by the engine document's platform word.
    static std::string ShortcutOf(std::int16_t keyCode, std::int64_t platformWord);
    // The current element names of the old ones ("Slug line", "Paren"); others unchanged.
    static std::string CurrentElementName(const std::string& name);
    // The six-entry standard title page, entries 0, 1 and 5 from the texts that are not empty.
    static void BuildDefaultTitlePage(KVFolioText& titlePage, const std::string& text0,
                                      const std::string& text1, const std::string& text5);
    // The 8-bit text of a record in UTF-8, by the code page the text's document was stored under.
    static std::string DecodeText(const KVFolioText& text, const std::string& bytes);
};

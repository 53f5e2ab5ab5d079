#pragma once
// KVSPScrapText: the scrap of a screenplay text, a styled-text scrap that also carries what a
// copy of screenplay paragraphs needs to come out of the clipboard as it went in.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Common/Streams/KVStructuredStream.h"
#include "FolioText/Display/KVFolioScrapText.h"
#include "script/Elements/KVElementList.h"
#include "script/Notes/KVSPScrapNoteScrapItem.h"
#include "script/Paragraphs/KVSPParagraphRun.h"
#include "script/Scrap/KVXMLUserDataCollectionScrapItem.h"

class KVAbstractParagraphDataMgr;
class KVFolioText;
class KVRangeSpec;
class KVScript;
class KVSPSmartRange;
class KVSPText;

// Besides the styled text: the script's element definitions at copy time, the speaker's name
// when the copy is a piece of dialogue, the paragraph runs of the copied paragraphs (ranges
// relative to the copy's start) and the embedded texts of the copy.
//
// Stream form: the styled-text scrap with type code 2, then a structured section (stream id -1)
// of the fields 0 element vector, 1 character name, 2 script-note items (a vector), 3 runs (int32 count, then
// each run's record), 4 embedded texts (int32 count, then per entry an int32 offset and the text's record).
// Reading refuses a scrap whose section is missing or whose counts and records do not fit the
// bytes of their field: it throws KVException "Corrupted file".
class KVSPScrapText : public KVFolioScrapText {
public:
    enum FieldID : std::int32_t {
        kElementsField = 0,
        kCharacterNameField = 1,
        kScriptNotesField = 2,
        kRunsField = 3,
        kEmbeddedTextsField = 4,
        kUserDataField = 5,
    };

    struct EmbeddedText {
        std::int32_t offset = 0;
        std::shared_ptr<KVFolioText> text;
    };

    KVSPScrapText();
    ~KVSPScrapText() override;

    void Read(KVIStream& stream) override;
    void Write(KVOStream& stream) override;
    KVStructuredStream::ReadFunctors GetReadFunctors();
    KVStructuredStream::WriteFunctors GetWriteFunctors();

    // Fills the screenplay data from the range of the script's text: the element list, the
    // speaker of copied dialogue, the heading runs of scenes copied whole and the runs lying
    // inside the range. The styled text and the copy state must have been captured first; the
    // note items and embedded texts are the caller's.
    void Capture(const KVRangeSpec& range, KVScript& script);

    // Appends the runs of the range's Dialogue paragraphs that lie inside it, moved to the
    // range's offsets.
    void CaptureDialogueRuns(const KVSPSmartRange& range);

    // Breaks the target (a screenplay text) so that the pasted paragraphs land on paragraph
    // boundaries that fit the element there; answers where to paste. May drop the scrap text's
    // last return.
    int PreparePasteLocation(KVFolioText& target, int offset) override;
    // Gives the pasted paragraphs at the offset their stored runs: a run already there keeps its
    // script notes, alternates and range and takes everything else.
    void ApplyParagraphRuns(int offset, KVAbstractParagraphDataMgr& manager) override;
    // Gives the runs of the pasted paragraphs at the offset (made when missing) the stored user
    // data, replacing theirs.
    void ApplyUserData(int offset, KVAbstractParagraphDataMgr& manager) override;

    const KVElementList& GetElements() const { return mElements; }
    const std::string& GetCharacterName() const { return mCharacterName; }
    std::vector<KVSPParagraphRun>* GetParagraphRuns() { return &mRuns; }
    std::vector<KVSPScrapNoteScrapItem> GetScriptNoteItems() const { return mNoteItems; }
    void AddScriptNoteItem(const KVSPScrapNoteScrapItem& item) { mNoteItems.push_back(item); }
    // Before the index (clamped to the items).
    void InsertScriptNoteItem(int index, const KVSPScrapNoteScrapItem& item);
    void AddUserDataItem(const KVXMLUserDataCollectionScrapItem& item) { mUserDataItems.push_back(item); }
    // A copy of the text is stored.
    void AddEmbeddedText(std::int32_t offset, const KVFolioText& text);
    std::vector<EmbeddedText> GetEmbeddedTexts() const { return mEmbeddedTexts; }

private:
    // Whether a paragraph of the scrap text has an element of the type, by its style sheet.
    enum class ScrapEdge { kFirst, kLast };
    bool EdgeIs(ScrapEdge edge, KVElementTypeID type);
    bool NeedsCharacterName(KVScript& script, KVGenericRange<int> range);
    void CaptureCharacterName(KVScript& script, KVGenericRange<int> range);
    // The runs at the paragraphs of the range that pass the filter and lie inside the range.
    template <class Filter>
    void CaptureRunsWhere(KVScript& script, KVGenericRange<int> range, Filter&& filter);
    void CaptureRuns(KVScript& script, KVGenericRange<int> range);
    void CaptureSceneHeadingRuns(KVScript& script, KVGenericRange<int> range);
    void AddShiftedRun(const KVSPParagraphRun& run, KVGenericRange<int> range);
    // Calls visit with the start of each paragraph of the range; an empty range has the one at
    // its start.
    template <class Visit>
    static void ForEachParagraph(KVSPText& text, KVGenericRange<int> range, Visit&& visit);
    bool FirstIsSpeech();
    static KVGenericRange<int> ParagraphTextAt(KVFolioText& target, int offset);
    int PrepareWithCharacterName(KVSPText& target, int offset);
    int PrepareInDialogue(KVSPText& target, int offset);
    int PrepareInParenthetical(KVSPText& target, int offset);
    int PrepareInCharacter(KVSPText& target, int offset);
    void RemoveFirstScrapParagraph();
    int PrepareBase(KVFolioText& target, int offset);

    void ReadEmbeddedTexts(KVIStream& stream);
    void WriteEmbeddedTexts(KVOStream& stream);

    KVElementList mElements;
    std::vector<KVSPScrapNoteScrapItem> mNoteItems;
    std::string mCharacterName;
    std::vector<KVSPParagraphRun> mRuns;
    std::vector<KVXMLUserDataCollectionScrapItem> mUserDataItems;
    std::vector<EmbeddedText> mEmbeddedTexts;
};

#pragma once
// KVSPScrapPaste: the screenplay side of copying a screenplay text into a scrap and pasting one.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "Common/Notify/KVNotificationSuppressor.h"
#include "Common/Text/KVGenericRange.h"
#include "Common/Text/KVStyleSheetID.h"
#include "script/Notes/KVScriptNote.h"

class KVFolioScrapBase;
class KVFolioScrapText;
class KVFolioText;
class KVRangeSpec;
class KVSPScrapText;
class KVSPText;

// Copies carry the screenplay data of their paragraphs (runs, notes, alternates, user data);
// pastes map the copy's elements onto the text's script, put the paragraphs on fitting paragraph
// boundaries and give them their elements, formats and data. Keeps the state of the paste under
// way, from PreparePaste to AfterPaste (or EndPaste). The text forwards its scrap operations here
// around the styled-text copy and paste of its base. Made with the text and deleted with it;
// main thread only.
class KVSPScrapPaste {
public:
    // The text (not owned) outlives its scrap collaborator.
    explicit KVSPScrapPaste(KVSPText& text);
    KVSPScrapPaste(const KVSPScrapPaste&) = delete;
    KVSPScrapPaste& operator=(const KVSPScrapPaste&) = delete;
    ~KVSPScrapPaste();

    // A screenplay scrap for no probe or a probe of the screenplay scrap's type code; null for
    // any other probe.
    static std::unique_ptr<KVFolioScrapText> CreateScrap(const KVFolioScrapBase* probe);
    // After the styled copy of the range: the screenplay data of the range
    // (KVSPScrapText::Capture), for a screenplay scrap of a text with a script.
    void CopyToScrap(KVFolioScrapText& scrap, const KVRangeSpec& range);

    // Fills the paste-data map: each paragraph style of the scrap to the script's element of the
    // same name (ignoring case), adding a copy of the scrap's element when there is none. False,
    // with nothing changed, when a paragraph's style is none of the scrap's elements.
    bool MapScrapElements(KVFolioScrapText& scrap);
    // A screenplay scrap whose elements cannot be mapped cannot be pasted; other scraps can.
    bool CanPasteScrap(KVFolioScrapText& scrap);
    // Beeps and answers the range, the text unchanged.
    static KVGenericRange<int> RefusePaste(KVGenericRange<int> range);

    // Before the styled paste at the offset: the scrap's elements are mapped and, in revision
    // mode, its text marked with the active set; a copy of whole paragraphs or of dialogue first
    // breaks the paragraph it goes into. Answers the offset the styled paste goes to.
    int PreparePaste(KVFolioScrapText& scrap, int offset);
    // Keeps where the styled paste went in (a UTF-16 offset) and answers it.
    int NotePasteOffset(int offset);
    // Where the paste went in, else the offset given; forgets it.
    int TakePasteOffset(int offset);
    // After the styled paste at the offset: the pasted paragraphs get their elements, character
    // formats, notes, runs, user data and alternates, and the paste is announced once.
    void AfterPaste(KVFolioScrapText& scrap, int offset);
    // Drops the state of the paste under way; posting resumes.
    void EndPaste();

    // The source's character formats over the range they were pasted to (each run shifted by the
    // given amount); without font names the elements' fonts stay.
    void ApplyScrapFormats(KVFolioText& source, int shift, bool withFontNames);
    // The ranges of the text's style runs, in order.
    static std::vector<KVGenericRange<int>> StyleRunsOf(KVFolioText& text);

private:
    bool CanMapScrapElements(KVSPScrapText& scrap);
    void MapScrapStyle(KVSPScrapText& scrap, const KVStyleSheetID& style);
    void MarkScrapAsRevised(KVFolioScrapText& scrap);
    int PreparePastedParagraphs(KVFolioScrapText& scrap, int offset);
    void MoveNotesIntoPaste(KVSPScrapText& scrap, int offset);
    void ApplyPastedElements(KVFolioScrapText& scrap, int offset);
    KVStyleSheetID MappedStyle(const KVStyleSheetID& scrapStyle) const;
    // The element with the script's style (General for none, Action when no element has it).
    void ApplyPastedElementAt(const KVStyleSheetID& style, int offset);
    void PostPasteNotifications();
    void AnchorPastedNotes(KVSPScrapText& scrap, int offset);
    void PasteAlternates(KVSPScrapText& scrap, int offset);
    void CaptureParagraphItems(KVSPScrapText& scrap, KVGenericRange<int> range);

    KVSPText& mText;
    // Where the scrap being pasted went in; -1 outside a paste.
    int mScrapPasteOffset = -1;
    // Scrap paragraph style id to the script's style sheet, for the paste under way.
    std::map<std::int32_t, KVStyleSheetID> mPasteStyles;
    // The style of the paragraph the paste went into, which a paragraph the paste only joins keeps.
    KVStyleSheetID mPasteTargetStyle;
    // Notes of the paragraph pasted over, anchored again at the pasted paragraphs.
    std::vector<KVScriptNote> mMovedNotes;
    // Posting is held from the start of a mapped paste until its paragraphs are done.
    std::optional<KVNotificationSuppressor> mPasteSuppression;
};

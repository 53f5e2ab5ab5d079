#pragma once
// KVSceneNumberMgr: the scene-number settings of a screenplay text.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Common/Fonts/KVAppFonts.h"
#include "Common/Fonts/KVFontSpec.h"
#include "Common/Streams/KVStreamObject.h"
#include "Common/Text/KVGenericRange.h"
#include "Common/Text/KVStyleSheetID.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Numbers/KVParDataInfo.h"
#include "script/Numbers/KVSceneNumberRules.h"
#include "script/Text/KVSPTextStamp.h"

class KVElement;
class KVPositionSpec;
class KVSPParagraphDataMgr;
class KVSPParagraphRun;
class KVSPText;

// Where and in which font scene numbers are shown, and how numbers of inserted scenes are
// formed. One per screenplay text, owned by the text's side data. Record: the font (nested
// record), show left, show right (bools), left and right positions (int32, points). The text,
// its paragraph data and the numbering scheme are not stored; the owner sets the scheme when it
// makes the manager. It also numbers the scenes (KVSceneNumberMgrNumbering.cpp).
class KVSceneNumberMgr : public KVStreamObject {
public:
    // Letters follow the number of an inserted scene (12A) or precede it (A12).
    static constexpr int kLettersAfter = 0;
    static constexpr int kLettersBefore = 1;
    // The family of a font the font table does not know.
    static constexpr const char* kFallbackFontName = KVAppFonts::kScreenplayFamily;
    // The paragraph-data kinds; any other kind reads as empty and is ignored when written.
    enum ParDataKind : int { kSceneNumberKind = 0, kLabelKind = 1, kBookmarkKind = 2, kSummaryTextKind = 3 };
    // Default horizontal positions: 0.75 and 7.38 inches.
    static constexpr double kLeftPositionInches = 0.75;
    static constexpr double kRightPositionInches = 7.38;

    // The text (not owned) may be null.
    explicit KVSceneNumberMgr(KVSPText* text);
    // Copies text, paragraph data, scheme, font, switches and positions.
    KVSceneNumberMgr(const KVSceneNumberMgr& other) = default;
    KVSceneNumberMgr& operator=(const KVSceneNumberMgr& other) = default;
    ~KVSceneNumberMgr() override = default;

    // A new manager for the text, or copied from another, with the numbering scheme set.
    static std::unique_ptr<KVSceneNumberMgr> Create(int scheme, KVSPText* text);
    static std::unique_ptr<KVSceneNumberMgr> Create(int scheme, const KVSceneNumberMgr& other);

    // After reading, the font name is mapped to an installed family (else the fallback).
    void Read(KVIStream& stream) override;
    void Write(KVOStream& stream) override;
    // A copy owned by the caller.
    virtual std::unique_ptr<KVSceneNumberMgr> Clone() const;

    virtual int GetNumberingScheme() const { return mNumberingScheme; }
    virtual void SetNumberingScheme(int scheme) { mNumberingScheme = scheme; }

    // Re-binds the text and its paragraph data.
    void SetText(KVSPText* text);
    KVSPText* GetText() const { return mText; }
    KVSPParagraphDataMgr* GetParagraphDataMgr() const { return mParagraphDataMgr; }

    KVFontSpec GetFontSpec() const { return mFont; }
    // Copies every field; a family the font table does not know becomes the fallback.
    void SetFontSpec(const KVFontSpec& font);

    bool GetShowLeft() const { return mShowLeft; }
    void SetShowLeft(bool show) { mShowLeft = show; }
    bool GetShowRight() const { return mShowRight; }
    void SetShowRight(bool show) { mShowRight = show; }
    int GetLeftPosition() const { return mLeftPosition; }
    void SetLeftPosition(int points) { mLeftPosition = points; }
    int GetRightPosition() const { return mRightPosition; }
    void SetRightPosition(int points) { mRightPosition = points; }

    // ---- Per-paragraph texts ----
    // The kind's text of one run.
    static std::string GetRunText(const KVSPParagraphRun& run, int kind);
    // The kind's text of the paragraph holding the position; empty without a run.
    std::string GetParagraphDataText(int kind, const KVPositionSpec& position);
    // Stores the text in the run of the paragraph holding the position; a paragraph without a run
    // gets one covering it (with its break) unless the text is empty.
    void SetParagraphDataText(int kind, const std::string& text, const KVPositionSpec& position);
    // Empties the kind's text of every run, or only of the paragraphs of the filter's element.
    void ClearParagraphData(int kind, const KVElement* filter = nullptr);
    // Clears the scene numbers as above, then posts "Scene Numbers Changed" from the text.
    void ClearSceneNumbers(const KVElement* filter = nullptr);
    // True when some run carries a text of the kind (false for unknown kinds).
    bool HasParagraphData(int kind) const;
    // The start of the first run whose text of the kind matches the text, both cut before their
    // last "." unless it is the first character (so 12.3 finds 12 and 12.5); -1 when none. Runs
    // without a text of the kind never match, so an empty text finds nothing.
    int FindParagraphByText(int kind, const std::string& text) const;
    // Every paragraph carrying the kind, in text order.
    std::vector<KVParDataInfo> CollectParagraphData(int kind);

    // ---- Scene headings ----
    // Start of the Scene Heading paragraph holding or preceding the position; -1 when none. While
    // the text is drawn for output and unchanged, the last answer is kept: the same position is
    // answered at once, and a later one walks back only to the paragraph last asked about (each
    // page asks for its start and the next page's).
    int FindSceneParagraph(const KVPositionSpec& position);
    // The same for a caller walking forward through the text: `known` is the start of a paragraph
    // at or before the offset's whose heading is `knownHeading` (as this answered it), so the walk
    // back stops there. A `known` of -1, or one past the offset, walks as far as needed.
    int FindSceneParagraphAfter(int offset, int known, int knownHeading);
    // The scene number of that paragraph; empty when there is none.
    std::string GetSceneNumberAt(const KVPositionSpec& position);
    // Sets the scene number of that paragraph; nothing when there is none.
    void SetSceneNumberAt(const std::string& number, const KVPositionSpec& position);
    // `offset` receives the start of the next paragraph styled as the script's Scene Heading
    // element after the one holding the position (-1 when none); true when there is none or it
    // starts at the end of the text (an empty last paragraph).
    bool FindNextSceneHeading(int& offset, const KVPositionSpec& position);

    // ---- Numbering ----
    // The numbers are the scene-number texts of the paragraphs of one element, the numbered
    // element (normally Scene Heading); a paragraph counts as numbered when it is of that element
    // and its number is not empty. Only those texts change, never the text itself.
    enum class ExistingNumbers { kRenumber, kKeep };
    static KVSceneNumberRules::Parts SplitNumber(const std::string& number);
    // Numbers the paragraphs of the numbered element from the start position to the end of the
    // text, the first with startNumber; kKeep keeps the numbers paragraphs have and gives the
    // others one that fits between their neighbours. A start at the selection start numbers from
    // the Scene Heading holding or preceding it (from the start of the text when there is none).
    // With a restart element, the first numbered paragraph after each of its paragraphs takes
    // startNumber again. Posts "Scene Numbers Changed" from the text once.
    void NumberScenes(const KVElement& numbered, ExistingNumbers existing, const std::string& startNumber,
                      const KVPositionSpec& start, const KVElement* restartElement);
    // The number for the paragraph at current, between the numbered ones around it, by the
    // numbering scheme; lastNumbered is the start of the last numbered paragraph (-1 for none).
    // At offset 0 the answer is empty; at or after lastNumbered it is the next number.
    virtual std::string SuggestNumber(int lastNumbered, int current, const KVElement& numbered);
    virtual std::string SuggestSuffixedNumber(int lastNumbered, int current, const KVElement& numbered);
    virtual std::string SuggestPrefixedNumber(int lastNumbered, int current, const KVElement& numbered);
    // The number after that of the nearest numbered paragraph before current (1 when there is
    // none); empty at offset 0.
    virtual std::string GetNextNumber(int current, const KVElement& numbered);
    // Sets the run's range and scene number; without a run, one is made for the range first
    // (unless the number is empty).
    void StoreSceneNumber(KVSPParagraphRun* run, const KVGenericRange<int>& range, const std::string& number);
    // Fills starts with the start of every paragraph from the one holding start on that has the
    // element's style sheet and type.
    void CollectElementParagraphs(const KVElement& element, int start, std::vector<int>& starts);

private:
    struct NumberingPass;
    // How a number between two neighbours' numbers is formed (KVSceneNumberRules).
    using BetweenRule = std::string (*)(const std::string& previous, const std::string& next);
    // The suggestion of SuggestSuffixedNumber or SuggestPrefixedNumber, the number between the
    // neighbours formed by the rule.
    std::string SuggestNumberBetween(int lastNumbered, int current, const KVElement& numbered,
                                     BetweenRule rule);
    // The last answer of FindSceneParagraph while drawing for output: the text, its stamp and its
    // script's elements (which style sheet makes a heading), the offset asked about, the start of
    // its paragraph and the heading found; and every answer given while they stand (offset asked
    // to its paragraph's start and heading), so that printing or exporting the unchanged text again
    // walks back through no paragraph.
    struct HeadingMemo {
        const KVSPText* text = nullptr;
        KVSPTextStamp stamp;
        std::vector<std::pair<KVElementTypeID, KVStyleSheetID>> elements;
        int offset = -1;
        int paragraph = -1;
        int heading = -1;
        std::unordered_map<int, std::pair<int, int>> answers;
    };
    // The memo when it stands for the text as it is now drawn for output; null otherwise.
    const HeadingMemo* CurrentHeadingMemo(const KVSPTextStamp& stamp) const;
    // Whether the script's elements are those of the memo.
    bool AreElementsAsInMemo() const;
    // Walks back from the offset's paragraph to a Scene Heading, or down to `floor` (a paragraph
    // start, -1 for none) whose heading is `floorHeading`; `paragraph` receives the offset's
    // paragraph start.
    int WalkBackToHeading(int offset, int floor, int floorHeading, int& paragraph);

    void ReadFields(KVIStream& stream);
    void NumberParagraph(int at, NumberingPass& pass);
    // The starts of the paragraphs from the one holding start on with the element's style sheet.
    std::vector<int> StyledParagraphStarts(const KVElement& element, int start);
    int ResolveNumberingStart(const KVPositionSpec& start);
    std::string NumberOfNearest(int current, KVParDataInfo::Direction direction, const KVElement& numbered);

    KVSPText* mText;
    KVSPParagraphDataMgr* mParagraphDataMgr;
    KVFontSpec mFont;
    bool mShowLeft = true;
    bool mShowRight = true;
    int mLeftPosition;
    int mRightPosition;
    int mNumberingScheme = kLettersAfter;
    HeadingMemo mHeadingMemo;
};

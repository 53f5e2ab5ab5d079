#pragma once
// KVScene: one scene of a screenplay, named by its heading.

#include <climits>
#include <set>
#include <string>

#include "Common/Core/KVUUID.h"
#include "Common/Graphics/KVColor.h"
#include "Common/Graphics/KVNamedColor.h"
#include "Common/Strings/KVAttributedString.h"
#include "Common/Text/KVGenericRange.h"
#include "FolioText/Text/KVEmbeddedObjectRef.h"
#include "FolioText/Text/KVFolioText.h"
#include "script/Paragraphs/KVCastMemberList.h"
#include "script/Paragraphs/KVSubordinateTo.h"
#include "script/Scenes/KVSceneDynamicSceneHeading.h"
#include "script/Text/KVSPParagraphIterator.h"

class KVLaidOutParagraphs;
class KVOmittedSceneMarkers;
class KVScript;
class KVSPParagraphRun;
class KVSPText;
class KVTextInterface;

// A scene of a screenplay text named by the offset of its Scene Heading paragraph. Its extent is
// resolved from that offset whenever it is asked for; the scene's own data (summary, title,
// colour, cast, page-goal link) lives in the paragraph run of its heading. The text is not owned.
//
// A scene without text, or whose offset lies beyond the end of its text, is not live: every query
// answers its empty value (empty text or list, 0, the unresolved range {INT_MAX, 0}) and every
// change is ignored. Copied and compared by value.
class KVScene {
public:
    // Whether an edit of the scene was made, or cannot be made yet (nothing changed).
    enum class EditResult { kDone, kNotAvailable };

    // The empty scene: offset 0, no text.
    KVScene() = default;
    // Takes the text only when it is a screenplay text; any other text, or none, gives no text.
    KVScene(int headingOffset, KVTextInterface* text);

    // ---- Identity ----
    // True when the scene has a text.
    bool IsValid() const { return mText != nullptr; }
    int GetOffset() const { return mOffset; }
    KVSPText* GetScreenplayText() const { return mText; }
    // The script that owns the text; null without one.
    KVScript* GetScript() const;

    // ---- Text ----
    // The untrimmed scene range.
    KVGenericRange<int> GetRange() const;
    // The same, read from the text's paragraphs as they now are.
    KVGenericRange<int> GetRange(const KVLaidOutParagraphs& paragraphs) const;
    // The heading paragraph without its carriage return.
    KVGenericRange<int> GetHeadingRange() const;
    // The heading's text without its carriage return and embedded marks, in upper case, untrimmed.
    std::string GetHeading() const;
    // The heading's formatted text carrying the upper-cased heading; out is untouched when the
    // scene is not live.
    void GetHeadingAttributedString(KVAttributedString& out) const;
    // The heading's scene number as stored with its paragraph.
    std::string GetSceneNumber() const;
    // "12  INT. HOUSE - DAY": the number and two blanks before the heading when there is a number.
    std::string GetNumberedHeading() const;
    // The heading split into intro, location and time of day at the script's SmartType settings.
    KVSceneDynamicSceneHeading GetParsedHeading() const;
    // The text of the whole scene without embedded marks.
    std::string GetText() const;
    // Whether an omitted-scene marker stands in the scene.
    bool IsOmitted() const;
    // The same, the scene's end read from the paragraphs of one walk of the text.
    bool IsOmitted(const KVLaidOutParagraphs& paragraphs) const;
    // The same over the scene's untrimmed range, known already (the scene list's entry gives it):
    // only that range is searched for the marker.
    bool IsOmittedIn(const KVGenericRange<int>& range) const;
    // The same from the paragraphs of one walk and the text's markers found once, for a reader of
    // every scene.
    bool IsOmitted(const KVLaidOutParagraphs& paragraphs, const KVOmittedSceneMarkers& markers) const;

    // ---- Pages ----
    // The label of the page the heading lies on; the text is laid out up to the heading first
    // unless asked to read its layout as it stands.
    std::string GetPageLabel(KVFolioText::PageLayout layout = KVFolioText::PageLayout::kLayOut) const;
    // The label of the page the heading lies on as laid out, the page read from the text's
    // paragraphs (made from the text as it now is).
    std::string GetPageLabel(const KVLaidOutParagraphs& paragraphs) const;
    // The index of the page the heading lies on, read from the paragraphs; -1 when not live.
    int GetPageIndex(const KVLaidOutParagraphs& paragraphs) const;
    // The label of the page already found for the heading (a page index).
    std::string GetPageLabelOnPage(int page) const;
    // The label of the page the end of the scene lies on.
    std::string GetEndPageLabel() const;
    // The labels of every page the scene covers, sorted, each once.
    std::set<std::string> GetPageLabels() const;
    // The trimmed scene's length as eighths text ("1 3/8"); "0" when not live or omitted.
    std::string GetLengthText() const;
    // The same for the scene's untrimmed range already at hand (a scene list's entry), which is
    // then not looked for again.
    std::string GetLengthText(const KVGenericRange<int>& range) const;
    // The same read from the text's paragraphs (made from the text as it now is), against the
    // usable page height already asked for: the same text, without locating the scene's
    // paragraphs on the lines. With markers (not owned; may be null), whether the scene is omitted
    // is answered from the text's markers found once, not by a search of the scene.
    std::string GetLengthText(const KVGenericRange<int>& range, const KVLaidOutParagraphs& paragraphs,
                              int usablePageHeight, const KVOmittedSceneMarkers* markers = nullptr) const;
    // The trimmed scene's length in pages, from its lines; 0 when not live or omitted.
    float GetPageCount() const;
    // The same measured on the laid-out pages.
    float GetPaginatedPageCount() const;

    // The text of the scene's first Action paragraph without its break, in capitals where the
    // Action element's font says so; empty when the scene has none (or is no scene).
    std::string GetFirstActionText() const;

    // ---- Data kept with the heading ----
    KVAttributedString GetSummary() const;
    void SetSummary(const KVAttributedString& summary) const;
    std::string GetSummaryText() const;
    // Stores the text as a summary without formats.
    void SetSummaryText(const std::string& text) const;
    std::string GetTitle() const;
    void SetTitle(const std::string& title) const;
    // The arc beat of one cast member (name upper-cased and trimmed of tab, return and blank).
    KVAttributedString GetCharacterSummary(const std::string& name) const;
    // Sets it on every member of the name; a name no member has adds a non-speaking member.
    void SetCharacterSummary(const std::string& name, const KVAttributedString& summary) const;
    // The scene colour as a named colour: an entry of the text's scene colours when one matches,
    // else the colour with its built-in name; the no-colour value without a run.
    KVNamedColor GetColor() const;
    void SetColor(const KVColor& color) const;

    // ---- Cast ----
    // A copy of the stored cast list; when it is out of date the script is first asked to
    // rebuild it ("Rebuild Scene Cast List in Const function"), which this call does not wait for.
    KVCastMemberList GetCastList() const;
    KVCastMemberList GetNonSpeakingCast() const;
    // Stores the list in the heading's run, giving the heading a run when it has none.
    void SetCastList(const KVCastMemberList& castList) const;
    void AddCastMember(const std::string& name, const KVAttributedString& arc, bool speaking) const;
    // Removes the first non-speaking member of the name, ignoring case; Purge removes two.
    void RemoveCastMember(const std::string& name) const;
    void PurgeCastMember(const std::string& name) const;
    // Renames the member named exactly oldName, keeping its arc and speaking flag.
    void RenameCastMember(const std::string& oldName, const std::string& newName) const;
    // Regathers the cast from the scene's cues, orders it by the script's sort option, stores it
    // and marks it up to date.
    void RebuildCastList() const;

    // ---- Page goal and structure link ----
    KVSubordinateTo GetSubordinateTo() const;
    // Stores any link but a scene link (type 3); a link of type -1 clears the stored one. Answers
    // the link stored, or a default link when nothing was stored.
    KVSubordinateTo SetSubordinateTo(const KVSubordinateTo& link) const;
    // "[g.3 4/8]" for a page goal at 2.5; empty without a page goal.
    std::string GetPageGoalText() const;

    // ---- Paragraphs ----
    // The paragraphs from the scene's start; the end iterator when the scene is not live.
    KVSPParagraphIterator ParagraphsBegin() const;
    KVSPParagraphIterator ParagraphsEnd() const;

    // ---- Editing ----
    // Replaces the heading's text (fonts chosen per writing system), keeping the summary, the
    // heading's tags (attached again to the whole new heading through the script's tag manager)
    // and its embedded objects, which stand at the start of the new heading in their order. A
    // tagged heading whose tag manager cannot be asked for its definitions (no tagging library)
    // is left as it is and kNotAvailable answered, as for a scene that is not live.
    EditResult SetHeading(const std::string& heading) const;
    // Folds the scene's text into an omitted-scene marker in its heading paragraph, as one undo
    // step; the heading's run (number, title, summary...) stays. Not available (nothing changed)
    // for a scene that is not live, empty or already omitted, or whose other paragraphs carry
    // paragraph data, which the marker cannot keep.
    EditResult Omit() const;
    // Puts the text the scene's marker keeps back in the marker's place, as one undo step; not
    // available for a scene without a marker.
    EditResult Unomit() const;

    // ---- Paragraph run of the heading ----
    // The heading's screenplay run, made (over the whole heading paragraph) when missing; null
    // when the scene is not live.
    KVSPParagraphRun* GetParagraphRunForEdit() const;
    // The heading's screenplay run; null when it has none or the scene is not live.
    KVSPParagraphRun* GetParagraphRun() const;
    // Gives the heading the run's data; the heading's run keeps its own range.
    void SetParagraphRun(const KVSPParagraphRun& run) const;

    // The same scene with its heading offset moved by delta, as an edit before it moved the text.
    KVScene MovedBy(int delta) const {
        KVScene moved(*this);
        moved.mOffset += delta;
        return moved;
    }

    // Equal offsets and headings equal byte for byte.
    bool operator==(const KVScene& other) const;
    // By offset.
    bool operator<(const KVScene& other) const { return mOffset < other.mOffset; }

private:
    // The text when the scene is live (it has one and its offset lies within it), else null.
    KVSPText* LiveText() const;
    // The scene range with the given trim; the unresolved range when not live.
    KVGenericRange<int> ResolveSceneRange(bool trimmed) const;
    std::string GetTextOfRange(const KVGenericRange<int>& range) const;
    // The scene range without the paragraph break it ends with.
    KVGenericRange<int> GetFoldedRange() const;
    // Whether a paragraph of the range other than the heading has a run with data.
    bool BodyCarriesData(const KVGenericRange<int>& folded) const;
    // Pastes the source over the range; the heading's run stays with the scene's offset. Answers
    // the pasted range.
    KVGenericRange<int> ReplaceKeepingHeadingRun(KVFolioText& source, const KVGenericRange<int>& range) const;
    // The scene's omitted-scene marker; a null reference without one.
    KVEmbeddedObjectRef FindOmittedMarker() const;
    // Attaches the tag definitions to the heading through the script's tag manager.
    void AttachTags(const std::set<KVUUID>& definitions) const;
    KVEmbeddedObjectRef FindOmittedMarkerIn(const KVGenericRange<int>& range) const;

    int mOffset = 0;
    KVSPText* mText = nullptr;
};

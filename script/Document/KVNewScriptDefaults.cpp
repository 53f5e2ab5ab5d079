#include "script/Document/KVNewScriptDefaults.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "Common/Core/KVException.h"
#include "Common/Core/KVRestoreScope.h"
#include "Common/Events/KVKey.h"
#include "Common/Fonts/KVAppFonts.h"
#include "Common/Fonts/KVFontDesc.h"
#include "Common/Print/KVPrintAreaInfo.h"
#include "Common/Strings/KVString.h"
#include "Common/Strings/KVStringIDs.h"
#include "Common/Text/KVParagraphDesc.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Display/KVTextListener.h"
#include "FolioText/Text/KVFolioText.h"
#include "FolioText/Wrapper/KVLayoutBatch.h"
#include "script/Aids/KVActor.h"
#include "script/Aids/KVSmartTypeListWrites.h"
#include "script/Aids/KVVoicePrefs.h"
#include "script/Characters/KVCharacter.h"
#include "script/Characters/KVCharacterTraits.h"
#include "script/Elements/KVElementList.h"
#include "script/Elements/KVElementNames.h"
#include "script/Notes/KVScriptNoteMgr.h"
#include "script/Revisions/KVRevisionMgr.h"
#include "script/Script/KVNavigatorTableDefaults.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"

namespace {

namespace Names = KVElementNames;
namespace Strings = KVStrings::Korvel;

// ---- Title page ----------------------------------------------------------------------------

// One block of the title page: the paragraph ends before its first line, its size in points,
// its alignment and its placeholder text.
struct TitlePageRow {
    int line;
    std::int32_t size;
    std::int32_t alignment;
    std::string_view placeholder;
};

constexpr auto kCentre = KVParagraphSpec::kAlignCenter;
constexpr auto kLeft = KVParagraphSpec::kAlignLeft;
constexpr auto kRight = KVParagraphSpec::kAlignRight;

constexpr std::array<TitlePageRow, 6> kTitlePageRows{{
    {4, 24, kCentre, "(Name of Project)"},
    {5, 18, kCentre, "by\r(Name of First Writer)"},
    {11, 18, kCentre, "(Based on, If Any)"},
    {16, 18, kCentre, "Revisions by\r(Names of Subsequent Writers,\rin Order of Work Performed)"},
    {23, 18, kCentre, "Current Revisions by\r(Current Writer, date)"},
    {30, 14, kLeft, "Name\rAddress\rPhone"},
}};
constexpr std::size_t kTitleRow = 0;
constexpr std::size_t kBylineRow = 1;
constexpr std::size_t kContactRow = 5;

// The title page's gap between pages and the distance of its view below the paper's top.
constexpr int kTitlePageGap = KVMultiPageText::kTwoTenthsInch;
constexpr int kTitlePageIndent = 72;

int UnitCount(const std::string& text) {
    return static_cast<int>(KVString(text).ToUTF16().size());
}

int ParagraphEndCount(std::string_view text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\r'));
}

// The view is the paper less the gap at its top.
void PlaceTitlePageView(KVFolioText& titlePage) {
    titlePage.SetDocumentOption(kTitlePageGap);
    const KVGenericRect<int> paper = KVPrintAreaInfo::GetCurrentPaperRect();
    titlePage.SetViewRect(
        KVGenericRect<int>(paper.x, paper.y + kTitlePageGap, paper.width, paper.height - kTitlePageGap));
}

void ApplyIndentsAndFont(KVFolioText& titlePage, const KVRangeSpec& range) {
    KVParagraphDesc paragraph;
    paragraph.SetLeftIndent(kTitlePageIndent);
    paragraph.SetRightIndent(titlePage.GetViewRect().width - kTitlePageIndent);
    titlePage.SetParagraphDesc(paragraph, range);
    KVFontDesc font;
    font.SetName(KVAppFonts::kScreenplayFamily);
    titlePage.SetFontDesc(font, range, KVFolioText::UndoRecording::kNone);
}

void ApplyRowFormat(KVFolioText& titlePage, const TitlePageRow& row, const KVRangeSpec& range) {
    KVParagraphDesc paragraph;
    paragraph.SetAlignment(row.alignment);
    titlePage.SetParagraphDesc(paragraph, range);
    KVFontDesc font;
    font.SetSize(row.size);
    titlePage.SetFontDesc(font, range, KVFolioText::UndoRecording::kNone);
}

// The row texts: the placeholders, with the given title, byline and contact in their places.
std::array<std::string, kTitlePageRows.size()> TitlePageTexts(const std::string& title,
                                                              const std::string& byline,
                                                              const std::string& contact) {
    std::array<std::string, kTitlePageRows.size()> texts;
    for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = std::string(kTitlePageRows[i].placeholder);
    if (!title.empty()) texts[kTitleRow] = title;
    if (!byline.empty()) texts[kBylineRow] = byline;
    if (!contact.empty()) texts[kContactRow] = contact;
    return texts;
}

// The text without blanks, tabs, line and paragraph ends.
std::string WithoutWhiteSpace(std::string_view text) {
    std::string kept;
    for (const char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') kept += c;
    return kept;
}

// Each row text after the paragraph ends that bring the page to its line; answers the rows' ranges.
std::vector<KVGenericRange<int>> InsertRows(KVFolioText& titlePage,
                                            const std::array<std::string, kTitlePageRows.size()>& texts) {
    std::vector<KVGenericRange<int>> ranges;
    int offset = 0;
    int paragraphEnds = 0;
    for (std::size_t i = 0; i < kTitlePageRows.size(); ++i) {
        const int missing = kTitlePageRows[i].line - paragraphEnds;
        if (missing > 0) {
            titlePage.InsertTextAt(KVString(std::string(static_cast<std::size_t>(missing), '\r')),
                                   KVRangeSpec(offset));
            offset += missing;
            paragraphEnds += missing;
        }
        const int start = offset;
        titlePage.InsertTextAt(KVString(texts[i]), KVRangeSpec(offset));
        offset += UnitCount(texts[i]);
        paragraphEnds += ParagraphEndCount(texts[i]);
        ranges.push_back({start, offset});
    }
    return ranges;
}

// ---- Note definitions, revision sets, macros, SmartType lists -----------------------------------

struct DefaultNoteMarker {
    std::int32_t id;
    char16_t marker;
    const KVStringID& name;
};

struct DefaultRevisionSet {
    std::int32_t id;
    const KVStringID& name;
    KVColor color;
};

struct DefaultMacro {
    std::string_view name;
    std::string_view text;
    std::string_view element;
    std::string_view then;
    std::string_view shortcut;
};

constexpr std::string_view kNone;

constexpr std::array<DefaultMacro, 20> kDefaultMacros{{
    {"INT", "INT. ", Names::kSceneHeading, kNone, "0111"},
    {"EXT", "EXT. ", Names::kSceneHeading, kNone, "0112"},
    {"I/E", "I/E ", Names::kSceneHeading, kNone, "0113"},
    {"DAY", " - DAY", Names::kSceneHeading, Names::kAction, "0114"},
    {"NIGHT", " - NIGHT", Names::kSceneHeading, Names::kAction, "0115"},
    {"SUNRISE", " - SUNRISE", Names::kSceneHeading, Names::kAction, "0116"},
    {"MAGIC", " - MAGIC", Names::kSceneHeading, Names::kAction, "0117"},
    {"CONT", "continuing", Names::kParenthetical, Names::kDialogue, "0118"},
    {"INTER", "interrupting", Names::kParenthetical, Names::kDialogue, "0119"},
    {kNone, kNone, kNone, kNone, "0110"},
    {"CUTTO", "CUT TO:", Names::kTransition, Names::kSceneHeading, "1111"},
    {"FADEIN", "FADE IN:", Names::kAction, Names::kSceneHeading, "1112"},
    {"FADEOUT", "FADE OUT.", Names::kTransition, Names::kSceneHeading, "1113"},
    {"FADETO", "FADE TO:", Names::kTransition, Names::kSceneHeading, "1114"},
    {"DISSLV", "DISSOLVE TO:", Names::kTransition, Names::kSceneHeading, "1115"},
    {"BACKTO", "BACK TO:", Names::kTransition, Names::kSceneHeading, "1116"},
    {"MATCHCUT", "MATCH CUT TO:", Names::kTransition, Names::kSceneHeading, "1117"},
    {"JUMPCUT", "JUMP CUT TO:", Names::kTransition, Names::kSceneHeading, "1118"},
    {"FBLACK", "FADE TO BLACK.", Names::kTransition, kNone, "1119"},
    {kNone, kNone, kNone, kNone, "1110"},
}};

constexpr std::array<std::string_view, 12> kTransitions{
    "Cut To:",       "Fade In:",     "Fade Out.",      "Fade To:",      "Dissolve To:",  "Back To:",
    "Match Cut To:", "Jump Cut To:", "Fade To Black.", "Smash Cut To:", "Cut to Black.", "Time Cut:"};
constexpr std::array<std::string_view, 3> kSceneIntros{"Int", "Ext", "I/E"};
constexpr std::array<std::string_view, 14> kTimesOfDay{
    "Day",        "Night",        "Afternoon",  "Morning", "Evening", "Later", "Moments Later",
    "Continuous", "The Next Day", "Magic Hour", "Dawn",    "Dusk",    "Same",  "Same Time"};
constexpr std::array<std::string_view, 5> kExtensions{"(V.O.)", "(O.S.)", "(O.C.)", "(CONT'D)", "(SUBTITLE)"};

template <std::size_t N>
void AppendNames(KVSPTextData::Names& list, const std::array<std::string_view, N>& entries) {
    for (std::string_view entry : entries) list.emplace_back(std::string(entry));
}

// ---- Imported plain text ---------------------------------------------------------------------

// One element of the imported-text set; the font is the screenplay family at 12 points.
struct ImportedElement {
    std::string_view name;
    double leftInches;
    double rightInches;
    std::int32_t spaceBefore;
    std::int32_t spacing;
    std::int32_t alignment;
    bool newPage;
    std::int32_t style;
    std::string_view returnKey;
    std::int32_t functionKey;
    std::string_view digit;
};

constexpr std::int32_t kUpper = KVFontSpec::kUpperCase;
constexpr std::int32_t kUpperUnderlined = KVFontSpec::kUpperCase | KVFontSpec::kUnderline;
constexpr std::int32_t kDoubleSpacing = 0x20000;
constexpr std::int32_t kImportedFontSize = 12;

// The sixth function key is left out.
constexpr std::array<ImportedElement, 10> kImportedElements{{
    {Names::kGeneral, 1.25, 7.25, 0, 0, kLeft, false, 0, Names::kGeneral, KVKey::kF1, "0"},
    {Names::kSceneHeading, 1.25, 7.25, 1, 0, kLeft, false, kUpperUnderlined, Names::kAction, KVKey::kF1 + 1,
     "1"},
    {Names::kAction, 1.25, 5.0, 1, 0, kLeft, false, kUpper, Names::kAction, KVKey::kF1 + 2, "2"},
    {Names::kCharacter, 3.5, 6.25, 1, 0, kLeft, false, kUpper, Names::kDialogue, KVKey::kF1 + 3, "3"},
    {Names::kParenthetical, 2.75, 5.5, 0, 0, kLeft, false, 0, Names::kDialogue, KVKey::kF1 + 4, "4"},
    {Names::kDialogue, 2.25, 6.0, 0, kDoubleSpacing, kLeft, false, 0, Names::kAction, KVKey::kF1 + 6, "5"},
    {Names::kTransition, 4.0, 7.25, 1, 0, kRight, false, kUpper, Names::kSceneHeading, KVKey::kF1 + 7, "6"},
    {Names::kCastList, 1.25, 7.25, 0, 0, kLeft, false, 0, Names::kAction, KVKey::kF1 + 8, "7"},
    {Names::kAct, 1.25, 7.25, 0, 0, kCentre, true, kUpperUnderlined, Names::kScene, KVKey::kF1 + 9, "8"},
    {Names::kScene, 1.25, 7.25, 1, 0, kCentre, false, kUpperUnderlined, Names::kSceneHeading, KVKey::kF1 + 10,
     "9"},
}};

KVElement MakeImportedElement(const ImportedElement& row, KVShortcutKeys keys) {
    KVElement element;
    element.SetName(std::string(row.name));
    element.SetPlainFormat({.fontName = KVAppFonts::kScreenplayFamily,
                            .size = kImportedFontSize,
                            .style = row.style,
                            .leftInches = row.leftInches,
                            .rightInches = row.rightInches,
                            .spaceBefore = row.spaceBefore,
                            .spacing = row.spacing,
                            .alignment = row.alignment,
                            .newPage = row.newPage});
    element.SetReturnKey(std::string(row.returnKey));
    element.SetShortcut(keys == KVShortcutKeys::kDigits ? std::string(row.digit)
                                                        : KVKey(row.functionKey).GetName());
    return element;
}

// ---- The set-up ------------------------------------------------------------------------------

// The text's edits go to no listener while the guard lives, so the document hears of none.
using EditListenerScope = KVRestoreScope<&KVFolioText::GetTextListener, &KVFolioText::SetTextListener>;

// A new text's view is the engine's placeholder, a hundred points wide and a line high (the page
// rectangle was otherwise applied only when a measured mark font changed the page metrics). Laid
// out in it, every line of a script would be a page of its own and every element applied would
// run the pagination rules over thousands of pages. The view becomes the page before the
// elements' styles are defined, since their right indents are kept against the page width.
void ShowPagesOfItsPaper(KVSPText& text) {
    if (text.IsPageView())
        text.SetPageView();
    else if (!text.IsSpeedView())
        text.SetNormalView();
}

void StartWithSceneHeading(KVScript& script, KVSPText& text) {
    const KVElement& heading = script.GetElements().GetSceneHeadingElement();
    text.SetStyleSheetID(heading.GetParagraphSpec().GetStyleSheetID(), KVRangeSpec(0));
}

// The narrator a file gives a script without a narrator's actor, so that a new script reads back
// as it was saved.
void SetDefaultNarrator(KVSPText& text) {
    KVCharacter narrator(KVVoicePrefs::kNarratorName);
    narrator.SetActor(KVVoicePrefs::kDefaultNarratorActor);
    text.GetTextData().GetVoicePrefs().SetNarrator(narrator);
}

// The template's rows in their formats, laid out once, with the title selected.
void InsertTemplate(KVFolioText& titlePage, const std::string& title, const std::string& byline,
                    const std::string& contact) {
    const std::vector<KVGenericRange<int>> rows =
        InsertRows(titlePage, TitlePageTexts(title, byline, contact));
    KVLayoutBatch layout(titlePage);
    ApplyIndentsAndFont(titlePage, KVRangeSpec(KVGenericRange<int>{0, rows.back().end}));
    for (std::size_t i = 0; i < kTitlePageRows.size(); ++i)
        ApplyRowFormat(titlePage, kTitlePageRows[i], KVRangeSpec(rows[i]));
    layout.End();
    titlePage.SetSelection(KVRangeSpec(rows[kTitleRow]), KVFolioText::CaretDisplay::kHidden);
}

}  // namespace

namespace KVNewScriptDefaults {

void InitializeNewScript(KVScript& script, KVFolioText& titlePage, TitlePageWords words) {
    KVSPText* text = script.GetText();
    if (!text) throw KVException("The new script has no text.", 0);
    const EditListenerScope quiet(*text, nullptr);
    ShowPagesOfItsPaper(*text);
    script.ResetElementsToDefault();
    if (words == TitlePageWords::kNow)
        BuildTitlePage(titlePage, {}, {}, {});
    else
        PlaceTitlePageView(titlePage);  // a page just made: only its words wait
    AddDefaultNoteMarkers(*text);
    AddDefaultRevisionSets(*text);
    AddDefaultMacros(*text);
    SetDefaultMoreContinued(script);
    AddDefaultSmartTypeLists(*text);
    StartWithSceneHeading(script, *text);
    text->GetTextData().SetDefaultActorsPending();
    SetDefaultNarrator(*text);
    // The traits of the characters table's default trait columns, as a read document without
    // trait data gets them: the characters pane offers them from the start.
    if (KVCharacterTraits* traits = script.GetCharacterTraits())
        traits->AddTraitsFromColumns(KVNavigatorTableDefaults::CharacterColumns());
}

// The template goes in without undo records: the title page shares the document's undo manager,
// and a page that was never edited must not be undone into emptiness.
void BuildTitlePage(KVFolioText& titlePage, const std::string& title, const std::string& byline,
                    const std::string& contact) {
    titlePage.RemoveRange(KVRangeSpec(KVGenericRange<int>{0, titlePage.GetTextSize()}));
    PlaceTitlePageView(titlePage);
    InsertTemplate(titlePage, title, byline, contact);
}

void FillTitlePage(KVFolioText& titlePage) {
    InsertTemplate(titlePage, {}, {}, {});
}

// Every row of the template is in its indents and face, the blank paragraphs before the title
// in the face's own size: what the first of them leaves on the page when everything goes.
void EmptyTitlePage(KVFolioText& titlePage) {
    ApplyIndentsAndFont(titlePage, KVRangeSpec(0, 0));
}

void AddDefaultNoteMarkers(KVSPText& text) {
    const std::array<DefaultNoteMarker, 3> markers{{
        {1, u'!', Strings::kNoteMarkerNoteName},
        {2, u'?', Strings::kNoteMarkerQuestionName},
        {3, u'*', Strings::kNoteMarkerImportantName},
    }};
    KVScriptNoteMgr& notes = text.GetScriptNoteMgr();
    for (const DefaultNoteMarker& marker : markers)
        notes.GetNoteMarkers().emplace_back(marker.id, marker.marker, marker.name.GetString());
    notes.SetActiveMarkerIndex(0);
}

void AddDefaultRevisionSets(KVSPText& text) {
    const std::array<DefaultRevisionSet, 4> sets{{
        {1, Strings::kRevisionSet1Name, KVColor(65535, 32382, 31097)},
        {2, Strings::kRevisionSet2Name, KVColor(30326, 54998, 65535)},
        {3, Strings::kRevisionSet3Name, KVColor(29555, 64250, 31097)},
        {4, Strings::kRevisionSet4Name, KVColor(65535, 64764, 31097)},
    }};
    KVRevisionMgr& revisions = text.GetTextData().GetRevisionMgr();
    KVRevisionMgr::Revisions list = revisions.GetRevisions();
    for (const DefaultRevisionSet& set : sets) list.emplace_back(set.name.GetString(), set.color, set.id);
    revisions.SetRevisions(list);
    revisions.SetActiveIndex(0);
}

void AddDefaultMacros(KVSPText& text) {
    std::vector<KVMacroObject>& macros = text.GetMacros();
    for (const DefaultMacro& row : kDefaultMacros) {
        KVMacroObject macro(std::string(row.name), std::string(row.text), std::string(row.element),
                            std::string(row.then));
        macro.SetShortcut(std::string(row.shortcut));
        macros.push_back(std::move(macro));
    }
}

void SetDefaultMoreContinued(KVScript& script) {
    script.GetMoreContinued().ApplyStandardMarkers();
}

void AddDefaultSmartTypeLists(KVSPText& text) {
    KVSmartTypeListWrites::Note();
    KVSPTextData& data = text.GetTextData();
    AppendNames(data.GetSmartTypeTransitions(), kTransitions);
    AppendNames(data.GetSmartTypeSceneIntros(), kSceneIntros);
    AppendNames(data.GetSmartTypeTimesOfDay(), kTimesOfDay);
    AppendNames(data.GetSmartTypeExtensions(), kExtensions);
}

void ApplyImportedTextElements(KVSPText& text, KVShortcutKeys keys) {
    std::vector<KVElement> elements;
    for (const ImportedElement& row : kImportedElements) elements.push_back(MakeImportedElement(row, keys));
    KVElementList list(std::move(elements));
    text.SetElements(list, KVScript::Restyle::kYes);
}

bool IsUnwrittenTitlePageText(const std::string& text) {
    const std::string written = WithoutWhiteSpace(text);
    if (written.empty()) return true;
    std::string placeholders;
    for (const TitlePageRow& row : kTitlePageRows) placeholders += WithoutWhiteSpace(row.placeholder);
    return written == placeholders;
}

}  // namespace KVNewScriptDefaults

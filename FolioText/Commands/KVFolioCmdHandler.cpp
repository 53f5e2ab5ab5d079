/*
 * Carries out editing commands on one text and works out the state of the menu items that stand
 * for them. Validation goes from a command id through one of two switch functions to an update
 * method, which sets the item's enabled flag, state or title, mostly from the selection's format
 * description. Actions fetch the text through GetText, stop when it is null, and pass the change
 * to the text itself, to the selection-format helpers or to a command object from the services
 * singleton. The subclass at the end changes pasting: it tries a command from the services first
 * and falls back to the base paste.
 */
#include "FolioText/Commands/KVFolioCmdHandler.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Common/Core/KVException.h"
#include "Common/Fonts/KVFontDialogResult.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpecs.h"
#include "Common/UI/KVClipboard.h"
#include "Common/UI/KVClipboardType.h"
#include "Common/UI/KVCommandUIObject.h"
#include "Common/UI/KVCommandUIObjectImp.h"
#include "Common/UI/KVDialogUtils.h"
#include "Common/UI/KVNumberRangeFilter.h"
#include "Common/Undo/KVUndoScope.h"
#include "FolioText/Commands/KVFolioCmdHandlerServices.h"
#include "FolioText/Commands/KVFolioCommand.h"
#include "FolioText/Commands/KVFolioCommandTables.h"
#include "FolioText/Commands/KVSelectionFormat.h"
#include "FolioText/Display/KVFolioScrapText.h"
#include "FolioText/Text/KVFolioText.h"
#include "FolioText/Text/KVFolioTextClipboard.h"
#include "FolioText/Text/KVStyleRunIterator.h"
#include "FolioText/Text/KVStyleSheetParagraphs.h"

namespace {

using Range = KVGenericRange<int>;
// The start lies above the end, so a caller can tell this answer from an empty range at a real
// position such as {5, 5}.
constexpr Range kNothingPasted{INT_MAX, 0};

// Localized texts of the entry dialogs, with the English text where no string table has them.
std::string Localized(const char* key, const char* fallback) {
    const KVString text{KVXMLStringKey{key}};
    return text.IsEmpty() ? std::string(fallback) : text.StdString();
}
std::string SizeLabel() {
    return Localized("41021", "Size");
}

KVClipboardType ScrapType() {
    return KVClipboardType(KVString(KVFolioText::kScrapType));
}

// The lines of a number entry, limited to the range.
int ClampedEntry(const std::string& entry, int maximum) {
    // With a maximum of 30, an entry of 45 gives 30, -4 gives 0 and 12 stays 12. The lower bound
    // is 0 for every caller, so a caller whose smallest value is 1 has to refuse 0 itself, as
    // SetSize does.
    const int value = KVString(entry).ToInt();
    return value < 0 ? 0 : (value > maximum ? maximum : value);
}

// Shifts a unit by its distance from the start of its alphabet: u'c' is 2 past u'a' and becomes
// u'C'. Anything outside the two ASCII ranges, accented letters included, comes back unchanged,
// and IsASCIILetter relies on that.
char16_t OtherCase(char16_t unit) {
    if (unit >= u'a' && unit <= u'z') return static_cast<char16_t>(unit - u'a' + u'A');
    if (unit >= u'A' && unit <= u'Z') return static_cast<char16_t>(unit - u'A' + u'a');
    return unit;
}
bool IsASCIILetter(char16_t unit) {
    return OtherCase(unit) != unit;
}

// Swaps the case of every ASCII letter of the text in place, a stretch of letters of one style
// run at a time: the swapped stretch goes in after the old one (taking its style) and the old
// one goes.
void SwapLetterCases(KVFolioText& text) {
    // The run bounds are copied out and the iterator is destroyed before the first edit, so that
    // no iterator is walking the style runs while insertions and removals change them.
    std::vector<Range> runs;
    {
        KVStyleRunIterator iterator(text, KVDocumentRangeSpec());
        while (const KVStyleRun* run = iterator.Next())
            runs.emplace_back(static_cast<int>(run->GetStart()), static_cast<int>(run->GetEnd()));
    }
    // Stored case and kept marks matter here: the units are indexed with the offsets of the style
    // runs, so a dropped mark would shift every index behind it. The copy is taken once and never
    // refreshed; the loop reads just the part in front of its edits, which still matches the text.
    const std::u16string units = text.GetUnicodeText(
        KVDocumentRangeSpec(), KVFolioText::CaseMapping::kAsStored, KVFolioText::EmbeddedMarks::kKeep);
    const int size = static_cast<int>(units.size());
    // From the end, so that the offsets still to come stay where they were.
    for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
        // A run may reach past the units read, so its end is cut to their number before it serves
        // as an index.
        int end = std::min(run->end, size);
        while (end > run->start) {
            while (end > run->start && !IsASCIILetter(units[static_cast<std::size_t>(end - 1)])) --end;
            int start = end;
            while (start > run->start && IsASCIILetter(units[static_cast<std::size_t>(start - 1)])) --start;
            // No letter was found down to the start of the run, so the run is finished; this also
            // keeps empty stretches out of the insertion below.
            if (start == end) break;
            std::u16string swapped =
                units.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
            for (char16_t& unit : swapped) unit = OtherCase(unit);
            // Take "ab1C" as one run. First "c" goes in at 4, giving "ab1Cc", and removing 3 to 4
            // leaves "ab1c". The next pass skips the digit, puts "AB" in at 2 and removes 0 to 2,
            // leaving "AB1c". Inserting must come before removing, because the new letters take
            // their style from the old ones in front of them. Both stretches have the same length,
            // so the text's length is restored after each pass.
            text.InsertTextAt(KVString::FromUTF16(swapped.data(), static_cast<int>(swapped.size())),
                              KVRangeSpec(end));
            text.RemoveRange(KVRangeSpec(start, end));
            end = start;
        }
    }
}

}  // namespace

KVFolioCmdHandler::~KVFolioCmdHandler() = default;

// ---- Validation by command id ------------------------------------------------------------

bool KVFolioCmdHandler::UpdateCommand(KVCommandUIObject& item) {
    // Paste goes through the virtual UpdatePasteUI, so the same id disables the item for the base
    // handler and can enable it for the subclass that takes images.
    switch (item.GetTag()) {
        case 1405:
            UpdateCopyUI(item);
            return true;
        case 402:
            UpdateStyleUI(item, KVFontSpec::kBold);
            return true;
        case 5012:
            UpdateCutUI(item);
            return true;
        case 1451:
            EnableUI(item);
            return true;
        case 5013:
            UpdatePasteUI(item);
            return true;
        default:
            return false;
    }
}

bool KVFolioCmdHandler::UpdateFormatCommand(KVCommandUIObject& item) {
    const int tag = item.GetTag();
    switch (tag) {
        case 1102:
            UpdateInvisiblesUI(item);
            return true;
        case 1405:
            UpdateCopyUI(item);
            return true;
        case 1413:
            UpdatePageBreakUI(item);
            return true;
        case 5007:
            UpdateEditableUI(item);
            return true;
        case 5012:
            UpdateCutUI(item);
            return true;
        case 412:
        case 413:
        case 414:
        case 415:
            UpdateAlignmentUI(item, KVFolioCommandTables::AlignmentForCommand(tag));
            return true;
        case 2000:
            UpdateSpacingUI(item, kSingleSpacing);
            return true;
        case 2003:
            UpdateSpacingUI(item, kOneAndOneHalfSpacing);
            return true;
        case 2001:
            UpdateSpacingUI(item, kDoubleSpacing);
            return true;
        case 2615:
        case 2616:
        case 2617:
        case 2618:
            // The four ids run in step with the leading values: 2615 gives -2, 2616 gives -1, 2617
            // gives 0 and 2618 gives 1. Renumbering either side breaks this sum.
            UpdateLeadingUI(item, tag - 2615 + kVeryTightLeading);
            return true;
        case 2101:
            UpdateSpaceBeforeOtherUI(item);
            return true;
        case 50051:
            // The item's title is its parameter here, as it is for the sizes and font names below:
            // an item titled "2" is checked when the selection has two lines of space before.
            // Changing such a title changes what the item is compared with.
            UpdateSpaceBeforeUI(item, KVString(item.GetTitle()).ToInt());
            return true;
        case 1800:
        case 50011:
            UpdateSizeUI(item, KVString(item.GetTitle()).ToInt());
            return true;
        case 50001:
            UpdateFontUI(item, item.GetTitle());
            return true;
        default:
            break;
    }
    // The style ids form two ranges and are tested after the switch; the table turns the id into
    // the style bits that UpdateStyleUI compares.
    if ((tag >= 401 && tag <= 404) || (tag >= 1900 && tag <= 1908)) {
        UpdateStyleUI(item, KVFolioCommandTables::StyleBitsForCommand(tag));
        return true;
    }
    return false;
}

void KVFolioCmdHandler::EnableAndCheck(KVCommandUIObject& item, bool checked) {
    item.SetEnabled(true);
    item.SetState(checked ? KVCommandUIObjectImp::kStateOn : KVCommandUIObjectImp::kStateOff);
}

bool KVFolioCmdHandler::HasSelection() const {
    KVFolioText* text = GetText();
    return text && !text->GetSelection().IsEmpty();
}

void KVFolioCmdHandler::EnableUI(KVCommandUIObject& item) {
    item.SetEnabled(true);
}

bool KVFolioCmdHandler::IsReadOnly() const {
    KVFolioText* text = GetText();
    // A null text counts as read-only, which lets the update methods disable their items without a
    // null test of their own.
    return !text || text->IsReadOnly();
}

// ---- Clipboard ---------------------------------------------------------------------------

void KVFolioCmdHandler::UpdatePasteUI(KVCommandUIObject& item) {
    // The base handler never offers paste in its menu item, although Paste itself works when
    // called; the subclass overrides this.
    item.SetEnabled(false);
}

void KVFolioCmdHandler::UpdateCopyUI(KVCommandUIObject& item) {
    item.SetEnabled(HasSelection());
}

void KVFolioCmdHandler::UpdateCutUI(KVCommandUIObject& item) {
    item.SetEnabled(!IsReadOnly() && HasSelection());
}

void KVFolioCmdHandler::UpdateEditableUI(KVCommandUIObject& item) {
    item.SetEnabled(!IsReadOnly());
}

// Damaged scrap bytes change nothing and paste nothing.
KVGenericRange<int> KVFolioCmdHandler::PasteScrap() {
    KVFolioText* text = GetText();
    if (!text) return kNothingPasted;
    const KVUndoScope undo(text->GetUndoable(), kPasteUndo);
    // The clipboard hands over ownership of the bytes, and they are freed on every way out, the
    // caught exception included.
    std::unique_ptr<KVMemObject> scrap = KVClipboard::GetData(ScrapType());
    if (!scrap) return kNothingPasted;
    try {
        return text->PasteScrapMemory(*scrap, KVSelectionRangeSpec());
    } catch (const KVException&) {
        return kNothingPasted;
    }
}

KVGenericRange<int> KVFolioCmdHandler::Paste() {
    KVFolioText* text = GetText();
    if (!text) return kNothingPasted;
    // The scrap comes first, and once one is present its result is final: if PasteScrap pastes
    // nothing, the plain text is not tried. PasteScrap is virtual and opens its own undo scope, so
    // this branch returns before the scope below is made.
    if (KVClipboard::HasData(ScrapType())) return PasteScrap();
    const KVUndoScope undo(text->GetUndoable(), kPasteUndo);
    std::unique_ptr<KVMemObject> plain = KVClipboard::GetData(KVClipboardType::GetPlainTextType());
    if (!plain) return kNothingPasted;
    // The length is passed explicitly because the clipboard block is a counted run of bytes and
    // need not end in a zero.
    const std::string bytes(reinterpret_cast<const char*>(plain->GetData()),
                            static_cast<std::size_t>(plain->GetLength()));
    return text->PastePlainText(KVString(bytes), KVSelectionRangeSpec());
}

void KVFolioCmdHandler::Copy() {
    if (KVFolioText* text = GetText())
        text->GetClipboard().CopyToClipboard(KVSelectionRangeSpec(), KVClipboard::kGeneralBoard);
}

void KVFolioCmdHandler::Cut() {
    // Copying must come before the deletion, while the selection still holds the text. On a
    // read-only text the method ends after the copy, so Cut then acts as Copy.
    Copy();
    KVFolioText* text = GetText();
    if (!text || text->IsReadOnly()) return;
    text->DeleteText(KVSmartExtendRangeSpec(KVSelectionRangeSpec(), false));
}

void KVFolioCmdHandler::DeleteRange(const KVGenericRange<int>& range) {
    KVFolioText* text = GetText();
    if (!text) return;
    const KVUndoScope undo(text->GetUndoable(), kDeleteRangeUndo);
    // The range is the caller's and need not be the selection. It is wrapped in the same
    // smart-extending spec, with the same flag, that Cut puts around the selection.
    text->DeleteText(KVSmartExtendRangeSpec(KVRangeSpec(range), false));
}

// ---- Invisibles --------------------------------------------------------------------------

void KVFolioCmdHandler::ToggleInvisibles() {
    KVFolioText* text = GetText();
    if (!text) return;
    KVSelectionFormat::Report("Invisibles");
    // This flips a display setting and leaves the characters alone, so no undo scope is opened;
    // the text is then invalidated so that it is drawn again.
    text->SetShowInvisibles(!text->GetShowInvisibles());
    text->Invalidate();
}

void KVFolioCmdHandler::UpdateInvisiblesUI(KVCommandUIObject& item) {
    KVFolioText* text = GetText();
    item.SetEnabled(true);
    // The title names what choosing the item would do, so it reads "Hide Invisibles" while they
    // are shown. A null text gets the "Show" title.
    item.SetTitle(text && text->GetShowInvisibles() ? kHideInvisiblesTitle : kShowInvisiblesTitle);
}

// ---- Paragraph formats -------------------------------------------------------------------

KVParagraphDesc KVFolioCmdHandler::GetSelectionParagraphDesc() const {
    KVFolioText* text = GetText();
    return text ? text->GetParagraphDesc(KVSelectionRangeSpec()) : KVParagraphDesc();
}

// Shared path of the alignment, spacing and leading commands. Each passes a description made for
// its one field, which is applied to the selection inside an undo scope of the given type,
// followed by the notice that the text changed. A null event name, as AlignFull passes, skips the
// usage report.
void KVFolioCmdHandler::SetParagraphField(int undoType, const char* eventName, const KVParagraphDesc& desc) {
    KVFolioText* text = GetText();
    if (!text) return;
    if (eventName) KVSelectionFormat::Report(eventName);
    const KVUndoScope undo(text->GetUndoable(), undoType);
    text->SetParagraphDesc(desc, KVSelectionRangeSpec());
    KVSelectionFormat::PostTextChanged(*text);
}

void KVFolioCmdHandler::AlignLeft() {
    SetParagraphField(kAlignmentUndo, "Alignment Left", KVParagraphDesc::MakeAlignment(kAlignLeft));
}
void KVFolioCmdHandler::AlignCenter() {
    SetParagraphField(kAlignmentUndo, "Alignment Center", KVParagraphDesc::MakeAlignment(kAlignCenter));
}
void KVFolioCmdHandler::AlignRight() {
    SetParagraphField(kAlignmentUndo, "Alignment Right", KVParagraphDesc::MakeAlignment(kAlignRight));
}
void KVFolioCmdHandler::AlignFull() {
    SetParagraphField(kAlignmentUndo, nullptr, KVParagraphDesc::MakeAlignment(kAlignFull));
}
void KVFolioCmdHandler::UpdateAlignmentUI(KVCommandUIObject& item, int alignment) {
    const KVParagraphDesc desc = GetSelectionParagraphDesc();
    // The validity test comes first because a value that differs over the selection has no single
    // answer; a selection of mixed alignments leaves all the alignment items unchecked. The
    // spacing, leading and page-break items follow the same pattern.
    EnableAndCheck(item, desc.IsAlignmentValid() && desc.GetAlignment() == alignment);
}

void KVFolioCmdHandler::SingleSpace() {
    SetParagraphField(kSpacingUndo, "Spacing 1", KVParagraphDesc::MakeSpacing(kSingleSpacing));
}
void KVFolioCmdHandler::OneAndOneHalfSpace() {
    SetParagraphField(kSpacingUndo, "Spacing 1.5", KVParagraphDesc::MakeSpacing(kOneAndOneHalfSpacing));
}
void KVFolioCmdHandler::DoubleSpace() {
    SetParagraphField(kSpacingUndo, "Spacing 2", KVParagraphDesc::MakeSpacing(kDoubleSpacing));
}
void KVFolioCmdHandler::UpdateSpacingUI(KVCommandUIObject& item, std::int32_t spacing) {
    const KVParagraphDesc desc = GetSelectionParagraphDesc();
    EnableAndCheck(item, desc.IsSpacingValid() && desc.GetSpacing() == spacing);
}

void KVFolioCmdHandler::VeryTightLeading() {
    SetParagraphField(kLeadingUndo, "Leading Very Tight", KVParagraphDesc::MakeLeading(kVeryTightLeading));
}
void KVFolioCmdHandler::TightLeading() {
    SetParagraphField(kLeadingUndo, "Leading Tight", KVParagraphDesc::MakeLeading(kTightLeading));
}
void KVFolioCmdHandler::RegularLeading() {
    SetParagraphField(kLeadingUndo, "Leading Regular", KVParagraphDesc::MakeLeading(kRegularLeading));
}
void KVFolioCmdHandler::LooseLeading() {
    SetParagraphField(kLeadingUndo, "Leading Loose", KVParagraphDesc::MakeLeading(kLooseLeading));
}
void KVFolioCmdHandler::UpdateLeadingUI(KVCommandUIObject& item, int leading) {
    const KVParagraphDesc desc = GetSelectionParagraphDesc();
    EnableAndCheck(item, desc.IsLeadingValid() && desc.GetLeading() == leading);
}

// The flag of the paragraph at the selection start is set to the opposite of the selection's.
void KVFolioCmdHandler::TogglePageBreak() {
    KVFolioText* text = GetText();
    if (!text) return;
    KVSelectionFormat::Report("Page Break");
    {
        const KVUndoScope undo(text->GetUndoable(), kPageBreakUndo);
        // The flag is read over the whole selection but written through a spec for the selection's
        // start, so with several paragraphs selected just one of them changes. The services are
        // told while the undo scope is still open, and scrolling waits until it has closed.
        const bool newPage = GetSelectionParagraphDesc().GetNewPage();
        text->SetParagraphDesc(KVParagraphDesc::MakeNewPage(!newPage), KVRangeSpecStartOrEnd());
        KVFolioCmdHandlerServices::GetInstance().PageBreakChanged(*text);
    }
    text->ScrollToSelection();
}

void KVFolioCmdHandler::UpdatePageBreakUI(KVCommandUIObject& item) {
    const KVParagraphDesc desc = GetSelectionParagraphDesc();
    EnableAndCheck(item, desc.IsNewPageValid() && desc.GetNewPage());
}

// On false the output is left untouched, so callers set it to 0 beforehand. The stored space is
// turned into lines by the text's style sheet paragraphs, which also get the selection.
bool KVFolioCmdHandler::GetSpaceBeforeLines(int& lines) const {
    KVFolioText* text = GetText();
    if (!text) return false;
    const KVParagraphDesc desc = text->GetParagraphDesc(KVSelectionRangeSpec());
    if (!desc.IsSpaceBeforeValid()) return false;
    lines = text->GetStyleSheetParagraphs().SpaceBeforeInLines(desc.GetSpaceBefore(), KVSelectionRangeSpec());
    return true;
}

void KVFolioCmdHandler::SetSpaceBefore(int lines) {
    if (KVFolioText* text = GetText()) KVSelectionFormat::SetSpaceBefore(*text, lines);
}

void KVFolioCmdHandler::UpdateSpaceBeforeUI(KVCommandUIObject& item, int lines) {
    int current = 0;
    EnableAndCheck(item, GetSpaceBeforeLines(current) && current == lines);
}

void KVFolioCmdHandler::SpaceBeforeOther() {
    if (!GetText()) return;
    KVSelectionFormat::Report("Space Before Other");
    int current = 0;
    KVStringQuestion question;
    question.prompt = Localized("41022", "Lines of space before:");
    question.title = Localized("41023", "Space Before");
    // When the selection has no common value the field starts empty, so that no number is shown
    // that holds for just a part of it.
    question.initialValue =
        GetSpaceBeforeLines(current) ? KVString::FromInt(current).StdString() : std::string();
    question.filter = KVNumberRangeFilter(0, kMaxSpaceBeforeLines);
    const std::optional<std::string> entry = KVDialogUtils::AskForString(question);
    if (!entry) return;
    // The entry is clamped even though the question carries a range filter: 45 becomes 30 and -2
    // becomes 0, both of which SetSpaceBefore accepts.
    SetSpaceBefore(ClampedEntry(*entry, kMaxSpaceBeforeLines));
}

void KVFolioCmdHandler::UpdateSpaceBeforeOtherUI(KVCommandUIObject& item) {
    int current = 0;
    const bool same = GetSpaceBeforeLines(current);
    // Checked for a mixed selection or for more than 3 lines: 4 lines check it, 3 do not. The test
    // for a text is needed because a null text also makes GetSpaceBeforeLines answer false, which
    // would otherwise pass for a mixed selection.
    EnableAndCheck(item, GetText() && (!same || current > 3));
}

// ---- Character formats -------------------------------------------------------------------

KVFontDesc KVFolioCmdHandler::GetSelectionFontDesc() const {
    KVFolioText* text = GetText();
    return text ? KVSelectionFormat::GetFontDesc(*text) : KVFontDesc();
}

void KVFolioCmdHandler::UpdateFontUI(KVCommandUIObject& item, const std::string& fontName) {
    item.SetEnabled(!IsReadOnly());
    const KVFontDesc desc = GetSelectionFontDesc();
    item.SetState(GetText() && desc.IsFontValid() && desc.GetName() == fontName
                      ? KVCommandUIObjectImp::kStateOn
                      : KVCommandUIObjectImp::kStateOff);
}

// The dialog applies a confirmed choice itself where the platform's dialog does; a description
// handed back is applied here.
void KVFolioCmdHandler::ShowFontDialog() {
    KVFolioText* text = GetText();
    if (!text) return;
    KVSelectionFormat::Report("Font Dialog");
    // The description is read straight from the text over the whole selection, not through
    // GetSelectionFontDesc with its limit of 10,000 characters. An unchanged result returns before
    // the undo scope is opened and drawing is suspended.
    const KVFontDialogResult result(text->GetFontDesc(KVSelectionRangeSpec()), true);
    if (!result.WasChanged()) return;
    const KVUndoScope undo(text->GetUndoable(), kFontUndo);
    text->SuspendDrawing();
    text->SetFontDesc(result.GetFontDesc(), KVSelectionRangeSpec(), KVFolioText::UndoRecording::kRecord);
    text->ResumeDrawing(KVFolioText::Redraw::kNo);
}

void KVFolioCmdHandler::UpdateSizeUI(KVCommandUIObject& item, int size) {
    item.SetEnabled(!IsReadOnly());
    const KVFontDesc desc = GetSelectionFontDesc();
    item.SetState(GetText() && desc.IsSizeValid() && desc.GetSize() == size
                      ? KVCommandUIObjectImp::kStateOn
                      : KVCommandUIObjectImp::kStateOff);
}

void KVFolioCmdHandler::SetSize(const std::string& sizeText) {
    KVFolioText* text = GetText();
    const int size = KVString(sizeText).ToInt();
    // The size is checked before the usage event is reported, so a refused size such as 0 or 201
    // leaves no trace at all.
    if (!text || !IsValidSize(size)) return;
    KVSelectionFormat::Report("Size");
    KVSelectionFormat::ApplyFontDesc(*text, kSizeUndo, KVFontDesc::MakeSize(size));
}

void KVFolioCmdHandler::SetOtherSize() {
    if (!GetText()) return;
    const KVFontDesc desc = GetSelectionFontDesc();
    KVStringQuestion question;
    question.prompt = std::string("&").append(SizeLabel()).append(":");
    question.title = SizeLabel();
    question.initialValue =
        desc.IsSizeValid() ? KVString::FromInt(desc.GetSize()).StdString() : std::string();
    question.filter = KVNumberRangeFilter(kMinOtherSize, kMaxOtherSize);
    const std::optional<std::string> entry = KVDialogUtils::AskForString(question);
    if (!entry) return;
    // The clamped number goes back through SetSize as text, so both ways of setting a size share
    // one check. An entry of 500 becomes 200 and is applied; 0 passes the clamp but is refused
    // there.
    SetSize(KVString::FromInt(ClampedEntry(*entry, kMaxOtherSize)).StdString());
}

void KVFolioCmdHandler::UpdateTextColorUI(KVCommandUIObject& item, const KVColor& color) {
    // No colour stands for the default, black for text and white for the highlight below, so the
    // item for "none" is checked when the selection has that default colour.
    const KVColor wanted = color == KVColor::None ? KVColor::Black : color;
    const KVFontDesc desc = GetSelectionFontDesc();
    EnableAndCheck(item, GetText() && desc.IsTextColorValid() && desc.GetTextColor() == wanted);
}

void KVFolioCmdHandler::UpdateHighlightColorUI(KVCommandUIObject& item, const KVColor& color) {
    const KVColor wanted = color == KVColor::None ? KVColor::White : color;
    const KVFontDesc desc = GetSelectionFontDesc();
    EnableAndCheck(item, GetText() && desc.IsBackgroundColorValid() && desc.GetBackgroundColor() == wanted);
}

void KVFolioCmdHandler::ApplyTextColor(const KVColor& color) {
    KVColorMenuCommand(GetText(), color).Execute();
}

void KVFolioCmdHandler::ApplyHighlightColor(const KVColor& color) {
    KVHiliteColorMenuCommand(GetText(), color).Execute();
}

void KVFolioCmdHandler::UpdateStyleUI(KVCommandUIObject& item, std::int32_t styleBits) {
    if (IsReadOnly()) {
        item.SetEnabled(false);
        return;
    }
    const KVFontDesc desc = GetSelectionFontDesc();
    // For a mask of several bits, one valid and one set bit within it are enough. The plain item,
    // with bits 0, needs an empty style word and every style valid; a partly bold selection has no
    // valid bold bit and so does not count as plain.
    const bool checked = styleBits != 0
                             ? (desc.GetValidStyles() & styleBits) != 0 && (desc.GetStyle() & styleBits) != 0
                             : desc.GetStyle() == 0 && desc.GetValidStyles() == KVFontDesc::kAllStylesMask;
    EnableAndCheck(item, checked);
}

// Only the style word of the selection's first 10,000 characters decides, not its validity.
void KVFolioCmdHandler::ToggleStyle(std::int32_t styleBits) {
    KVFolioText* text = GetText();
    if (!text) return;
    // The three cases are: 0 clears all styles, a bit already in the style word removes the bits,
    // otherwise they are added. Because validity is ignored here but not in UpdateStyleUI, an item
    // can be unchecked and still remove its style.
    KVSelectionFormat::Report(KVFolioCommandTables::StyleEventName(styleBits));
    const KVFontDesc current = GetSelectionFontDesc();
    KVFontDesc change;
    if (styleBits == 0)
        change = KVFontDesc::MakeAllStyles(0);
    else if ((current.GetStyle() & styleBits) != 0)
        change = KVFontDesc::MakeRemoveStyles(styleBits);
    else
        change = KVFontDesc::MakeStyles(styleBits);
    KVSelectionFormat::ApplyFontDesc(*text, kStyleUndo, change);
}

// The formats are applied to themselves first, so that the undo step holds them; the swapped copy
// is then pasted over the selection, which stays selected.
void KVFolioCmdHandler::ToggleCase() {
    KVFolioText* text = GetText();
    if (!text) return;
    const Range selection = text->GetSelection();
    if (selection.IsEmpty()) return;
    KVSelectionFormat::Report("tOGGLE cASE");
    // Drawing stays suspended over the whole replacement and resumes after the undo scope has
    // closed, so the steps in between are not drawn. The empty selection has already returned,
    // which keeps the suspend and resume calls paired.
    text->SuspendDrawing();
    {
        const KVUndoScope undo(text->GetUndoable(), kToggleCaseUndo);
        text->SetFontDesc(text->GetFontDesc(KVSelectionRangeSpec()), KVSelectionRangeSpec(),
                          KVFolioText::UndoRecording::kRecord);
        // The letters are swapped in a separate text, so the many small insertions and removals
        // touch the copy, and the original sees a single paste.
        std::unique_ptr<KVFolioText> copy = text->CopyRangeToNewText(KVSelectionRangeSpec());
        SwapLetterCases(*copy);
        const Range pasted = text->PasteText(*copy, KVSelectionRangeSpec());
        text->SetSelection(KVRangeSpec(pasted), KVFolioText::CaretDisplay::kHidden);
    }
    text->ResumeDrawing(KVFolioText::Redraw::kYes);
}

// ---- Images ------------------------------------------------------------------------------

// A text not held by a shared pointer is lent to the command without being owned by it.
void KVFolioCmdHandler::InsertImage() {
    KVFolioText* text = GetText();
    if (!text) return;
    std::shared_ptr<KVFolioText> shared = text->weak_from_this().lock();
    // The aliasing constructor makes a pointer that yields the text but has no control block, so
    // releasing it never deletes the text. The caller must therefore keep the text alive for as
    // long as the command uses it.
    if (!shared) shared = std::shared_ptr<KVFolioText>(std::shared_ptr<void>(), text);
    KVFolioCmdHandlerServices::GetInstance().MakeInsertImageCommand(shared).Execute();
}

// ---- The handler of texts that take images -----------------------------------------------

void KVFolioCmdHandlerWithImages::UpdatePasteUI(KVCommandUIObject& item) {
    item.SetEnabled(GetText() != nullptr);
}

// Styled scraps and file lists go to the paste command, which also takes image files, tagged text
// and board items; the answer is then the selection after the paste.
KVGenericRange<int> KVFolioCmdHandlerWithImages::Paste() {
    KVFolioText* text = GetText();
    if (!text) return kNothingPasted;
    if (KVClipboard::HasData(ScrapType()) ||
        KVClipboard::HasData(KVClipboardType(KVString(kFileNamesType)))) {
        // An empty command means that nobody supplies a paste command; control then leaves both
        // blocks and the base paste handles the scrap or the plain text. The undo scope is opened
        // after this test, so the base paste is not nested in it.
        const KVCommand command = KVFolioCmdHandlerServices::GetInstance().MakePasteCommand(*text);
        if (!command.IsEmpty()) {
            const KVUndoScope undo(text->GetUndoable(), kPasteUndo);
            command.Execute();
            return text->GetSelection();
        }
    }
    return KVFolioCmdHandler::Paste();
}

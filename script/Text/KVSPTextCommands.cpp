// The screenplay text's edits and display settings as commands its command delegate may refuse.

#include "script/Text/KVSPText.h"
#include "script/Typing/KVSmartTypeHooks.h"

#include <algorithm>
#include <memory>
#include <string>

#include "Common/Core/KVException.h"
#include "Common/Events/KVKey.h"
#include "Common/Events/KVKeyEvent.h"
#include "Common/Graphics/KVTheme.h"
#include "Common/Graphics/KVThemes.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Undo/KVUndoScope.h"
#include "Common/Undo/KVUndoable.h"
#include "FolioText/Display/KVFolioScrapText.h"
#include "FolioText/Display/KVFolioUndo.h"
#include "FolioText/Text/KVFolioTextClipboard.h"
#include "FolioText/Utils/KVFolioCharacters.h"
#include "script/Scrap/KVSPScrapPaste.h"
#include "script/Script/KVScript.h"
#include "script/Script/KVScriptScenes.h"
#include "script/Tokens/KVSPTextCommands.h"
#include "script/Tokens/KVSetTextCommand.h"
#include "script/Undo/KVScriptActions.h"

namespace Commands = KVSPTextCommands;

namespace {

using Range = KVGenericRange<int>;
using Grouping = KVBaseToken::Grouping;

// The undo group of a replacement, whose format is put back inside the same step.
constexpr int kTypingAction = 1;
// The undo group of a paste: a paste made outside a command (a drop, a plug-in) is one step
// of its own, as the Paste command's is.
constexpr int kPasteAction = KVScriptAction::kPaste;

constexpr unsigned kTrailingClasses = KVFolioUtils::kClassSpace | KVFolioUtils::kClassWhiteSpace;

// Stores the colour under the file theme's key of the text and offers the command with the
// colour the theme then answers (`shown`, which a file theme not current differs from). A
// refused command must leave the text as it was, so the theme gets its former colour back.
template <class Command>
bool OfferThemeColor(KVSPText& text, const char* key, const Command& command, const KVColor& color,
                     KVColor& shown) {
    KVThemes& themes = KVThemes::GetThemes();
    const KVColor previous = themes.GetFileModeColor(&text, key);
    themes.SetThemeColor(&text, KVThemes::kFileMode, key, color);
    shown = themes.GetColor(&text, key);
    auto token = Commands::Make(&text, command, shown);
    if (token.ShouldPerform()) return true;
    themes.SetThemeColor(&text, KVThemes::kFileMode, key, previous);
    return false;
}

// The end of the paragraph before its break (the text's end for the last paragraph).
int ContentEndOfParagraph(KVSPText& text, int offset) {
    const Range paragraph = text.GetParagraphRange(offset);
    if (paragraph.end > paragraph.start && text.GetCharacterAt(paragraph.end - 1) == u'\r')
        return paragraph.end - 1;
    return paragraph.end;
}

// Keys with Command or Option, Tab, and a Return that ends its paragraph or replaces a
// selection issue commands of their own; every other key nests what it issues.
Grouping GroupingOfKey(KVSPText& text, const KVKeyEvent& event) {
    if (event.IsCommandDown() || event.IsOptionDown()) return Grouping::kSingle;
    const KVKey key = event.GetKey();
    if (key.GetKeyCode() == KVKey::kTab) return Grouping::kSingle;
    if (key != KVKey(KVKey::kEnter)) return Grouping::kClaimsNested;
    const Range selection = text.GetSelection();
    const bool splits =
        selection.IsEmpty() && selection.start != ContentEndOfParagraph(text, selection.start);
    return splits ? Grouping::kClaimsNested : Grouping::kSingle;
}

// The length the text keeps once its trailing white space is gone; a text of one white-space
// character keeps it.
int LengthWithoutTrailingWhiteSpace(KVFolioText& text) {
    int length = text.GetTextLength();
    while (length >= 2 && KVFolioUtils::IsCharacterOfClass(text.GetEngineRef(), length - 1, kTrailingClasses))
        --length;
    return length;
}

}  // namespace

// ---- Replacing, typing and deleting ------------------------------------------------------

void KVSPText::SetText(const KVString& text, const KVRangeSpec& range) {
    SetText(text, range, KeepStyle::kNo);
}

// What is performed is what the command carries: the copies it is relayed to get the same text.
void KVSPText::SetText(const KVString& text, const KVRangeSpec& range, KeepStyle keepStyle) {
    const auto smartQuotes =
        GetSmartQuotes() ? KVSetTextCommand::SmartQuotes::kOn : KVSetTextCommand::SmartQuotes::kOff;
    KVSetTextCommand command(this, text, ResolveRange(range), keepStyle == KeepStyle::kYes, smartQuotes);
    if (command.ShouldPerform()) ReplaceText(command.GetText(), range, keepStyle);
}

// The base replacement deletes through DeleteText; the kept format goes back through
// SetFontDesc: both are commands nested in the replacement.
void KVSPText::ReplaceText(const KVString& text, const KVRangeSpec& range, KeepStyle keepStyle) {
    const KVUndoScope group(GetUndoable(), kTypingAction);
    const Range resolved = ResolveRange(range);
    KVFontDesc kept;
    if (keepStyle == KeepStyle::kYes && !resolved.IsEmpty()) kept = GetFontDesc(KVRangeSpec(resolved));
    KVMultiPageText::SetText(text, range);
    if (keepStyle == KeepStyle::kNo || text.IsEmpty() || resolved.IsUnresolved()) return;
    const int length = static_cast<int>(text.ToUTF16().size());
    SetFontDesc(kept, KVRangeSpec(resolved.start, resolved.start + length), UndoRecording::kRecord);
}

void KVSPText::TypeText(const KVString& text) {
    const std::string typed = text.ToStdString();
    auto token = Commands::Make(this, Commands::kTypeText, typed);
    if (token.ShouldPerform()) KVMultiPageText::TypeText(text);
}

void KVSPText::DeleteText(const KVRangeSpec& range) {
    auto token = Commands::Make(this, Commands::kDeleteText, ResolveRange(range));
    if (token.ShouldPerform()) KVMultiPageText::DeleteText(range);
}

// ---- Formats -----------------------------------------------------------------------------

void KVSPText::SetFontDesc(const KVFontDesc& desc, const KVRangeSpec& range, UndoRecording undo) {
    const bool recordUndo = undo == UndoRecording::kRecord;
    auto token = Commands::Make(this, Commands::kFontDesc, desc, ResolveRange(range), recordUndo);
    if (token.ShouldPerform()) KVMultiPageText::SetFontDesc(desc, range, undo);
}

void KVSPText::SetParagraphDesc(const KVParagraphDesc& desc, const KVRangeSpec& range) {
    auto token = Commands::Make(this, Commands::kParagraphDesc, desc, ResolveRange(range));
    if (token.ShouldPerform()) KVMultiPageText::SetParagraphDesc(desc, range);
}

void KVSPText::SetStyleSheetID(const KVStyleSheetID& id, const KVRangeSpec& range) {
    auto token = Commands::Make(this, Commands::kSetStyleSheetID, id, ResolveRange(range));
    if (!token.ShouldPerform()) return;
    const KVGenericRange<int> restyled = ResolveRange(range);
    const KVScriptScenes::RestyleScope restyling(mScript ? &mScript->GetSceneList() : nullptr, restyled, id);
    // The script hears of a paragraph style before it takes effect, while the caret paragraph
    // still has its old element (a heading turned into another element hands its cast on). Only a
    // restyle of the caret paragraph does: the paragraphs a paste or an import restyles elsewhere
    // leave the caret's heading as it is.
    if (KVScript* script = GetScript();
        script && id.GetParagraphStyleID() != 0 && RestylesCaretParagraph(restyled))
        script->OnParagraphStyleChanged(id.GetParagraphStyleID());
    KVMultiPageText::SetStyleSheetID(id, range);
    ++mEditGeneration;
}

bool KVSPText::RestylesCaretParagraph(const KVGenericRange<int>& restyled) {
    // The caret paragraph from its start to after its break (an empty last paragraph holds its
    // start); a restyle of one place is the paragraph that holds it.
    const KVGenericRange<int> caret = GetParagraphRange(GetSelection().start);
    const int caretEnd = std::max(caret.end, caret.start + 1);
    const int restyledEnd = std::max(restyled.end, restyled.start + 1);
    return restyled.start < caretEnd && restyledEnd > caret.start;
}

// ---- Display settings --------------------------------------------------------------------

void KVSPText::SetShowInvisibles(bool show) {
    auto token = Commands::Make(this, Commands::kShowInvisibles, show);
    if (token.ShouldPerform()) KVMultiPageText::SetShowInvisibles(show);
}

void KVSPText::SetSmartQuotes(bool smart) {
    auto token = Commands::Make(this, Commands::kSmartQuotes, smart);
    if (token.ShouldPerform()) KVMultiPageText::SetSmartQuotes(smart);
}

void KVSPText::SetInvisiblesColor(const KVColor& color) {
    auto token = Commands::Make(this, Commands::kInvisiblesColor, color);
    if (token.ShouldPerform()) KVMultiPageText::SetInvisiblesColor(color);
}

void KVSPText::SetBackgroundColor(const KVColor& color) {
    KVColor shown;
    if (OfferThemeColor(*this, KVThemeKeys::kPageColor, Commands::kBackgroundColor, color, shown))
        KVMultiPageText::SetBackgroundColor(shown);
}

void KVSPText::SetForegroundColor(const KVColor& color) {
    KVColor shown;
    if (OfferThemeColor(*this, KVThemeKeys::kTextColor, Commands::kForegroundColor, color, shown))
        KVMultiPageText::SetForegroundColor(shown);
}

// ---- Pasting -----------------------------------------------------------------------------

KVGenericRange<int> KVSPText::PasteText(KVFolioText& source, const KVRangeSpec& range) {
    return PasteText(source, range, TrailingWhiteSpace::kStrip);
}

// The white space is cut from a copy: the source may be a text that lives on (another
// document, a scrap pasted again).
KVGenericRange<int> KVSPText::PasteText(KVFolioText& source, const KVRangeSpec& range,
                                        TrailingWhiteSpace trailing) {
    const Range resolved = ResolveRange(range);
    auto token = Commands::Make(this, Commands::kPasteText, source, resolved);
    if (!token.ShouldPerform()) return resolved;
    const KVUndoScope group(GetUndoable(), kPasteAction);
    // Kept white space needs no copy: the source itself is pasted.
    if (trailing == TrailingWhiteSpace::kKeep) return KVMultiPageText::PasteText(source, range);
    const auto copy = std::make_shared<KVFolioText>(source);
    const int length = copy->GetTextLength();
    const int kept = LengthWithoutTrailingWhiteSpace(*copy);
    if (kept < length) copy->RemoveRange(KVRangeSpec(kept, length));
    return KVMultiPageText::PasteText(*copy, range);
}

// Performed or refused, the scrap's text is pasted as a text, which is offered once more. A scrap
// of paste mode 2 goes in as paragraphs of their own: a break is typed at the paste offset and the
// text pasted after it.
KVGenericRange<int> KVSPText::PasteScrapText(KVFolioScrapText& scrap, const KVRangeSpec& range) {
    const Range resolved = ResolveRange(range);
    if (!scrap.GetText() || resolved.IsUnresolved()) return resolved;
    KVFolioText& pasted = *scrap.GetText();
    {
        auto token = Commands::Make(this, Commands::kPasteText, pasted, resolved);
        token.ShouldPerform();
    }
    if (scrap.GetPasteMode() != KVFolioScrapText::kParagraphsPasteMode)
        return PasteText(pasted, range, TrailingWhiteSpace::kStrip);
    SetText(KVString("\r"), KVRangeSpec(resolved));
    return PasteText(pasted, KVRangeSpec(resolved.start + 1), TrailingWhiteSpace::kStrip);
}

// Whatever ends the paste, posting resumes and the paste's state is dropped.
KVGenericRange<int> KVSPText::PasteScrap(KVFolioScrapText& scrap, const KVRangeSpec& range) {
    const Range resolved = ResolveRange(range);
    if (!scrap.GetText()) return resolved;
    if (!mScrapPaste->CanPasteScrap(scrap)) return KVSPScrapPaste::RefusePaste(resolved);
    auto token = Commands::Make(this, Commands::kScrapPaste, scrap, resolved);
    if (!token.ShouldPerform()) return resolved;
    if (mScript) mScript->GetSceneList().OnWholeChange();
    const KVUndoScope group(GetUndoable(), kPasteAction);
    struct PasteEnd {
        KVSPScrapPaste& paste;
        ~PasteEnd() { paste.EndPaste(); }
    } end{*mScrapPaste};
    const Range pasted = KVMultiPageText::PasteScrap(scrap, range);
    // The runs and notes the paste gave its paragraphs once their text was in are kept as they
    // stand at its end, for its redo to give back.
    GetUndoable()->PrepareUndo(KVFolioUndo::kSideDataChange, &pasted);
    return pasted;
}

// A block that does not read as a scrap is refused before it is offered.
KVGenericRange<int> KVSPText::PasteScrapMemory(KVMemObject& block, const KVRangeSpec& range) {
    const Range resolved = ResolveRange(range);
    std::unique_ptr<KVFolioScrapText> scrap;
    try {
        scrap = GetClipboard().ReadScrapMemory(block);
    } catch (const KVException&) {
        return KVSPScrapPaste::RefusePaste(resolved);
    }
    if (!mScrapPaste->CanPasteScrap(*scrap)) return KVSPScrapPaste::RefusePaste(resolved);
    auto token = Commands::Make(this, Commands::kScrapMemoryPaste, block, resolved);
    if (!token.ShouldPerform()) return resolved;
    return PasteScrap(*scrap, range);
}

// ---- Keys, scrolling and smart typing ----------------------------------------------------

void KVSPText::CharTyped(KVKeyEvent& event) {
    const Grouping grouping = GroupingOfKey(*this, event);
    const Range selection = GetSelection();
    KVFontDesc font = GetFontDesc(KVRangeSpec(selection.end, selection.end));
    auto token =
        Commands::Make(this, grouping, Commands::kCharTyped, event.IsCommandDown(), event.IsOptionDown(),
                       event.IsShiftDown(), KVString(event.GetKey().GetName()), std::move(font));
    if (token.ShouldPerform()) KVMultiPageText::CharTyped(event);
}

void KVSPText::ScrollTo(const KVString& selectedText, const KVRangeSpec& range) {
    const std::string selected = selectedText.ToStdString();
    auto token = Commands::Make(this, Commands::kScrollTo, selected, ResolveRange(range));
    token.ShouldPerform();
}

// The switches belong to the smart typing of the writing aids, which this text has not yet:
// the command is offered, and nothing is enabled.
bool KVSPText::IsSmartTypeEnabled(KVElementTypeID type) {
    auto token = Commands::Make(this, Commands::kSmartTypeEnabled);
    if (!token.ShouldPerform() || IsReadOnly()) return false;
    return KVSmartTypeHooks::GetInstance().IsEnabledFor(type);
}

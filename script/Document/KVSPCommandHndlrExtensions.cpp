// The character extension commands of the screenplay document.
#include <algorithm>
#include <array>
#include <string>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Fonts/KVFontSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/UI/KVCommandUIObject.h"
#include "Common/UI/KVCommandUIObjectImp.h"
#include "Common/Undo/KVUndoScope.h"
#include "script/Document/KVSPCommandHndlr.h"
#include "script/Document/KVSPDocument.h"
#include "script/Pages/KVMoreContinued.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"

namespace {

// The extensions a cue may carry besides the CONT'D marker, in the order they are stripped.
const std::array<std::string, 4>& KnownExtensions() {
    // Both letter cases are listed because the search that uses them compares exact characters.
    static const std::array<std::string, 4> kExtensions = {"O.S.", "o.s.", "V.O.", "v.o."};
    return kExtensions;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// Cuts from the first match to the end of the cue, so whatever follows the match goes too. A cue
// without the candidate is left as it is.
void CutBefore(std::string& cue, const std::string& candidate) {
    const std::size_t at = cue.find(candidate);
    if (at != std::string::npos) cue.resize(at);
}

// The range of the caret's paragraph without its carriage return.
KVGenericRange<int> CaretParagraphTextRange(KVSPText& text) {
    KVGenericRange<int> paragraph = text.GetParagraphRange(text.GetSelection().start);
    // The start check keeps an empty paragraph from reading the character before it. The test for
    // the return is needed because a paragraph may end without one.
    if (paragraph.end > paragraph.start && text.GetCharacterAt(paragraph.end - 1) == u'\r') --paragraph.end;
    return paragraph;
}

}  // namespace

std::string KVSPCommandHndlr::GetCaretParagraphText() const {
    KVSPText& text = *mDocument.GetText();
    return text
        .GetText(KVRangeSpec(CaretParagraphTextRange(text)), KVFolioText::CaseMapping::kAsStored,
                 KVFolioText::EmbeddedMarks::kKeep)
        .ToStdString();
}

// The paragraph's return lies outside the replaced range, so the cue stays separate from the
// paragraph below it.
void KVSPCommandHndlr::ReplaceCaretParagraphText(const std::string& replacement) {
    KVSPText& text = *mDocument.GetText();
    text.SetText(KVString(replacement), KVRangeSpec(CaretParagraphTextRange(text)));
}

// Works on its own copy and leaves the document alone. Each extension is matched only inside its
// parentheses: "JOHN (V.O.)" is cut to "JOHN " and then trimmed to "JOHN", while "JOHN V.O." stays
// whole.
std::string KVSPCommandHndlr::StripExtensions(std::string cue) const {
    for (const std::string& extension : KnownExtensions()) CutBefore(cue, "(" + extension + ")");
    CutBefore(cue, mDocument.GetScript()->GetMoreContinued().GetDialogueTop());
    // The search runs backwards to the last character that is not blank, and base() gives the
    // position just after it. A cue of blanks alone becomes empty.
    cue.erase(std::find_if_not(cue.rbegin(), cue.rend(), IsBlank).base(), cue.end());
    return cue;
}

// Removes the extension if the cue holds it, otherwise puts it in place of those already there:
// "O.S." turns "JOHN (V.O.)" into "JOHN (O.S.)", and a second call gives "JOHN". Returns whether
// the text was changed, which decides the modified flag in RunExtensionCommand.
bool KVSPCommandHndlr::ToggleExtension(const std::string& extension, LetterCase letterCase) {
    if (extension.empty()) return false;
    KVSPText& text = *mDocument.GetText();
    const std::string cue = GetCaretParagraphText();
    const bool found = cue.find(extension) != std::string::npos;
    const std::string stripped = StripExtensions(cue);
    // The extension is there but not in a form StripExtensions cuts, as in "JOHN O.S.". This
    // return must stay ahead of SuspendDrawing, which needs its matching ResumeDrawing.
    if (found && stripped == cue) return false;
    text.SuspendDrawing();
    if (found) {
        ReplaceCaretParagraphText(stripped);
    } else {
        // Groups the stripping, the insertion and the style change under one undo action.
        const KVUndoScope group(text.GetUndoable(), kExtensionAction);
        if (stripped != cue) ReplaceCaretParagraphText(stripped);
        // Measured only now, because the stripping may have shortened the paragraph.
        const int end = CaretParagraphTextRange(text).end;
        // An extension that brings its own parenthesis gets just the space before it; a bare
        // "O.S." becomes " (O.S.)".
        const std::string addition = extension.front() == '(' ? " " + extension : " (" + extension + ")";
        text.SetText(KVString(addition), KVRangeSpec(end));
        const int addedEnd = CaretParagraphTextRange(text).end;
        // Takes the upper-case style off the added characters only, so that "o.s." shows in small
        // letters while the name keeps its styling.
        if (letterCase == LetterCase::kKeepLower) {
            text.SetFontDesc(KVFontDesc::MakeRemoveStyles(KVFontSpec::kUpperCase), KVRangeSpec(end, addedEnd),
                             KVFolioText::UndoRecording::kRecord);
        }
        text.SetSelection(KVRangeSpec(addedEnd), KVFolioText::CaretDisplay::kShown);
    }
    text.ResumeDrawing(KVFolioText::Redraw::kYes);
    return true;
}

void KVSPCommandHndlr::UpdateExtensionCommand(KVCommandUIObject& item, const std::string& extension) {
    item.SetEnabled(true);
    // An empty extension would be found in every cue, so it is ruled out first. The match is
    // exact, so a cue with "o.s." does not switch on the item for "O.S.".
    const bool holds = !extension.empty() && GetCaretParagraphText().find(extension) != std::string::npos;
    item.SetState(holds ? KVCommandUIObjectImp::kStateOn : KVCommandUIObjectImp::kStateOff);
}

std::string KVSPCommandHndlr::GetContdExtension() const {
    return mDocument.GetScript()->GetMoreContinued().GetDialogueTop();
}

void KVSPCommandHndlr::RunExtensionCommand(const std::string& extension, LetterCase letterCase) {
    if (RefuseWhenNotEditable()) return;
    if (ToggleExtension(extension, letterCase)) mDocument.SetModified(true);
}

void KVSPCommandHndlr::AddContdExtension() {
    RunExtensionCommand(GetContdExtension(), LetterCase::kKeepLower);
}

void KVSPCommandHndlr::AddOSExtension() {
    RunExtensionCommand("O.S.", LetterCase::kAsStyled);
}

void KVSPCommandHndlr::AddLowerOSExtension() {
    RunExtensionCommand("o.s.", LetterCase::kKeepLower);
}

void KVSPCommandHndlr::AddVOExtension() {
    RunExtensionCommand("V.O.", LetterCase::kAsStyled);
}

void KVSPCommandHndlr::AddLowerVOExtension() {
    RunExtensionCommand("v.o.", LetterCase::kKeepLower);
}

void KVSPCommandHndlr::UpdateContdExtensionCommand(KVCommandUIObject& item) {
    UpdateExtensionCommand(item, GetContdExtension());
}

void KVSPCommandHndlr::UpdateOSExtensionCommand(KVCommandUIObject& item) {
    UpdateExtensionCommand(item, "O.S.");
}

void KVSPCommandHndlr::UpdateLowerOSExtensionCommand(KVCommandUIObject& item) {
    UpdateExtensionCommand(item, "o.s.");
}

void KVSPCommandHndlr::UpdateVOExtensionCommand(KVCommandUIObject& item) {
    UpdateExtensionCommand(item, "V.O.");
}

void KVSPCommandHndlr::UpdateLowerVOExtensionCommand(KVCommandUIObject& item) {
    UpdateExtensionCommand(item, "v.o.");
}

/*
 * Works on the paragraph around the selection of whichever text display the finder last answered.
 * That paragraph is never stored: queries and edits look it up again from the selection, so moving
 * the selection is what moves the run along. The two edits change the text inside an undo scope
 * and then place the caret through PutCaret. Ignored ranges are held by rule name, apart from the
 * bound display.
 */
#include "script/FormatAssistant/KVProofreaderContext.h"

#include <algorithm>

#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "Common/Undo/KVUndoScope.h"
#include "FolioText/Display/KVTextDisplay.h"
#include "FolioText/Text/KVFolioText.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Script/KVElementOptions.h"
#include "script/Text/KVSPText.h"

namespace {

constexpr char16_t kReturn = 13;

bool EndsWithReturn(KVFolioText& text, const KVGenericRange<int>& range) {
    // The empty test comes first, as an empty range at 0 would otherwise read the character at -1.
    return !range.IsEmpty() && text.GetCharacterAt(range.end - 1) == kReturn;
}

}  // namespace

KVProofreaderContext::KVProofreaderContext(DisplayFinder finder) : mFinder(std::move(finder)) {
    // An empty std::function throws when called, so a missing finder counts as no display.
    mDisplay = mFinder ? mFinder() : nullptr;
}

bool KVProofreaderContext::UpdateDisplay() {
    KVTextDisplay* before = mDisplay;
    mDisplay = mFinder ? mFinder() : nullptr;
    return mDisplay != nullptr && mDisplay != before;
}

KVFolioText* KVProofreaderContext::GetText() const {
    // The cast gives null for any other kind of text, so callers need only the one null test.
    return mDisplay ? dynamic_cast<KVFolioText*>(mDisplay->GetTextInterface()) : nullptr;
}

int KVProofreaderContext::GetTextLength() const {
    KVFolioText* text = GetText();
    return text ? text->GetTextSize() : 0;
}

int KVProofreaderContext::GetElementTypeAtSelection() const {
    // Casting a null text gives null too, so this also covers having no display.
    auto* script = dynamic_cast<KVSPText*>(GetText());
    if (!script) return 0;
    return script->GetElementTypeAt(KVRangeSpec(script->GetSelection().start));
}

KVProofreaderContext::Range KVProofreaderContext::ParagraphAround(int offset) const {
    KVFolioText* text = GetText();
    if (!text) return {};
    return text->GetRange(KVParagraphRangeSpec(KVParagraphRangeSpec::kWholeParagraph, KVRangeSpec(offset)));
}

KVProofreaderContext::Range KVProofreaderContext::GetCurrentParagraph() const {
    KVFolioText* text = GetText();
    if (!text) return {};
    return ParagraphAround(text->GetSelection().start);
}

std::unique_ptr<KVFolioText> KVProofreaderContext::CopyCurrentParagraph() const {
    KVFolioText* text = GetText();
    if (!text) return nullptr;
    const Range paragraph = GetCurrentParagraph();
    // Such a paragraph has no characters and no return to copy. An empty paragraph elsewhere still
    // holds its return, so its range is not empty.
    if (paragraph.IsEmpty() && paragraph.end >= text->GetTextSize()) return nullptr;
    return text->CopyRangeToNewText(KVRangeSpec(paragraph));
}

// Callers must have found a text already. The clamp lets them pass start - 1 without a test: -1
// becomes 0.
void KVProofreaderContext::PutCaret(int offset) {
    KVFolioText* text = GetText();
    const int caret = std::clamp(offset, 0, text->GetTextSize());
    text->SetSelection(KVRangeSpec(caret), KVFolioText::CaretDisplay::kShown);
    mDisplay->SetSelection(KVRangeSpec(caret), true);
}

void KVProofreaderContext::ReplaceCurrentParagraph(KVFolioText& replacement) {
    KVFolioText* text = GetText();
    if (!text) return;
    const Range paragraph = GetCurrentParagraph();
    if (paragraph.IsUnresolved()) return;
    const Range whole{0, replacement.GetTextSize()};
    const bool ownReturn = EndsWithReturn(*text, paragraph);
    const bool givenReturn = EndsWithReturn(replacement, whole);
    // The paragraph's characters before its return take the replacement's before its own: the
    // paragraph break stays whether or not the replacement brings one (a pasted text's closing
    // return does not survive the paste), and the last paragraph gains none. The paragraph keeps
    // its element, which its return carries.
    Range replaced = paragraph;
    // With the paragraph at 10 to 16 and its return at 15, a replacement of 4 characters ending in
    // a return gives replaced 10 to 15 and source 0 to 3. The return at 15 is left untouched.
    Range source = whole;
    if (ownReturn) replaced.end -= 1;
    if (givenReturn) source.end -= 1;
    {
        const KVUndoScope step(text->GetUndoable(), kReplaceAction);
        // A copy is made only when a trailing return was cut off; otherwise the replacement itself
        // is pasted.
        std::unique_ptr<KVFolioText> content =
            source == whole ? nullptr : replacement.CopyRangeToNewText(KVRangeSpec(source));
        auto* script = dynamic_cast<KVSPText*>(text);
        // Read before the paste, which may change the paragraph's element; the check afterwards
        // puts back this one.
        const KVElementTypeID element = script ? script->GetElementTypeAt(KVRangeSpec(paragraph.start)) : 0;
        text->PasteText(content ? *content : replacement, KVRangeSpec(replaced));
        if (script && script->GetElementTypeAt(KVRangeSpec(paragraph.start)) != element)
            script->ApplyElementType(element, KVRangeSpec(paragraph.start), KVElementFixups::kNone,
                                     KVElementRestyle::kYes);
    }
    // One before where the selection starts now; never before the text's start.
    PutCaret(text->GetSelection().start - 1);
}

void KVProofreaderContext::DeleteCurrentParagraph() {
    KVFolioText* text = GetText();
    if (!text) return;
    const Range paragraph = GetCurrentParagraph();
    if (paragraph.IsUnresolved()) return;
    {
        const KVUndoScope step(text->GetUndoable(), kDeleteAction);
        text->DeleteText(KVRangeSpec(paragraph));
    }
    // The selection is read after the deletion, since the offsets from before it no longer fit the
    // text. A start of 10 puts the caret at 9.
    const int start = text->GetSelection().start;
    PutCaret(start == 0 ? 0 : start - 1);
}

KVProofreaderContext::Range KVProofreaderContext::SelectCurrentParagraph() {
    KVFolioText* text = GetText();
    if (!text) return {};
    const Range paragraph = GetCurrentParagraph();
    text->SetSelection(KVRangeSpec(paragraph), KVFolioText::CaretDisplay::kShown);
    return paragraph;
}

KVProofreaderContext::Range KVProofreaderContext::SelectAdjacentParagraph(bool forward) {
    KVFolioText* text = GetText();
    if (!text) return {};
    const Range current = GetCurrentParagraph();
    const int length = text->GetTextSize();
    Range target;
    if (forward) {
        // The end is exclusive, so it is already the next paragraph's first offset. For a
        // paragraph at 10 to 16, forward looks up 16 and backward looks up 9, the return of the
        // paragraph before.
        target = ParagraphAround(current.end >= length ? 0 : current.end);
    } else {
        target = ParagraphAround(current.start <= 0 ? length : current.start - 1);
    }
    text->SetSelection(KVRangeSpec(target), KVFolioText::CaretDisplay::kShown);
    return target;
}

void KVProofreaderContext::SelectRange(const Range& range) {
    if (mDisplay) mDisplay->SetSelection(KVRangeSpec(range), true);
}

void KVProofreaderContext::BeginUpdate() {
    KVFolioText* text = GetText();
    if (!text) return;
    // The display must refresh while the text can still draw, so this comes before the suspension.
    mDisplay->UpdateDisplay();
    text->SuspendDrawing();
}

void KVProofreaderContext::EndUpdate() {
    KVFolioText* text = GetText();
    if (!text) return;
    text->ResumeDrawing(KVFolioText::RedrawMode::kYes);
    // Drawing may still be suspended by another caller, in which case the scroll is left out.
    if (!text->IsDrawingSuspended()) mDisplay->ScrollCaretIntoView();
}

void KVProofreaderContext::IgnoreRuleAt(const std::string& rule, const Range& range) {
    auto found = mIgnored.find(rule);
    if (found == mIgnored.end()) found = mIgnored.emplace(rule, KVSmartRanges<Range>(false)).first;
    found->second.Add(range);
}

bool KVProofreaderContext::IsRuleIgnoredAt(const std::string& rule, const Range& range) const {
    const auto found = mIgnored.find(rule);
    if (found == mIgnored.end()) return false;
    // A single stored range must hold the whole range. With 10 to 20 ignored, 12 to 20 matches but
    // 12 to 21 does not.
    return std::any_of(found->second.begin(), found->second.end(), [&range](const Range& ignored) {
        return ignored.start <= range.start && range.end <= ignored.end;
    });
}

/*
 * Goes through a screenplay paragraph by paragraph, tests each against format rules that can be
 * switched off, and repairs some of the problems. FindNext decides where to start, lets
 * FindProblem read and test, then selects the paragraph found and keeps it as the current problem,
 * on which Fix and Ignore act. A fix sets the resume offset and the selection together, so that
 * the next FindNext goes on from there. In between, TextEdited moves the stored offsets along with
 * edits of the text. FindFirstProblem does a single search and selects nothing.
 */
#include "script/FormatAssistant/KVProofreader.h"

#include <algorithm>
#include <iterator>

#include "Common/Prefs/KVPreferences.h"
#include "Common/Prefs/KVPreferencesFactory.h"
#include "Common/Strings/KVString.h"
#include "Common/Strings/KVStringIDs.h"
#include "Common/Strings/KVStringUtils.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "Common/Text/KVTextUpdateScope.h"
#include "Common/Undo/KVUndoScope.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Script/KVElementOptions.h"
#include "script/Text/KVSPText.h"

namespace {

// The undo step of a fix: the text's screenplay edit ("Edit").
constexpr int kFixUndoAction = 16;

// Only the plain space and the tab count; any other character makes a paragraph non-empty.
bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t';
}

}  // namespace

// One paragraph as the rules read it.
struct KVProofreader::Paragraph {
    int start = 0;
    // Its characters without the return, and the start of the next paragraph (-1: none).
    KVGenericRange<int> text;
    int next = -1;
    KVElementTypeID type = KVElementTypes::kInvalid;
    std::u16string characters;
    // An embedded block (dual dialogue) sits in the paragraph.
    bool holdsBlock = false;
    bool exists = false;
};

// ---- Rules and texts ----------------------------------------------------------------------------

namespace {

// A rule's preference key, the text that names its problem and the text of its fix (null: the
// rule offers none).
struct RuleTexts {
    const char* key;
    const KVStringID* problem;
    const KVStringID* correction;
};

// The rule's row, in the order of the rules; a value outside the rules has no texts.
const RuleTexts& TextsOf(KVProofreader::Rule rule) {
    using namespace KVStrings::Korvel;
    // The rule's value is the index into this table, so the rows must follow the order of the
    // enumeration. The assertion below checks their number, not their order.
    static const RuleTexts kRows[] = {
        {"noInitialSpace", &kProofInitialSpace, &kProofRemoveInitialSpace},
        {"noEmptyElement", &kProofEmptyElement, &kProofRemoveEmptyElement},
        {"charHaveDlg", &kProofCharacterWithoutDialogue, &kProofAddDialogue},
        {"noConsecDlg", &kProofConsecutiveDialogue, nullptr},
        {"charPrecedeDlg", &kProofDialogueWithoutCharacter, nullptr},
    };
    static_assert(std::size(kRows) == KVProofreader::kRuleCount);
    static const RuleTexts kNone = {"", nullptr, nullptr};
    const auto index = static_cast<std::size_t>(rule);
    return index < std::size(kRows) ? kRows[index] : kNone;
}

}  // namespace

const char* KVProofreader::GetRuleKey(Rule rule) {
    return TextsOf(rule).key;
}

std::string KVProofreader::GetProblemText(Rule rule) {
    const KVStringID* problem = TextsOf(rule).problem;
    return problem ? problem->GetString() : std::string();
}

std::string KVProofreader::GetCorrectionText(Rule rule) {
    const KVStringID* correction = TextsOf(rule).correction;
    return correction ? correction->GetString() : GetNoCorrectionText();
}

std::string KVProofreader::GetNoCorrectionText() {
    return KVStrings::Korvel::kProofNoCorrection.GetString();
}

std::string KVProofreader::GetEndText() {
    return KVStrings::Korvel::kProofNoMoreProblems.GetString();
}

KVProofreader::Rules KVProofreader::Rules::Load() {
    Rules rules;
    if (!KVPreferencesFactory::TryGetInstance()) return rules;
    const KVPreferences preferences;
    // The first rule's key missing: nothing was ever stored, and every rule is on.
    if (!preferences.HasValue(GetRuleKey(Rule::kNoInitialSpace))) return rules;
    for (const Rule rule : kCheckOrder) {
        bool on = true;
        preferences.GetBool(GetRuleKey(rule), on);
        rules.Set(rule, on);
    }
    return rules;
}

// Load takes a stored noInitialSpace as the sign that rules were saved at all, so storing the
// other keys without it would leave every rule on at the next load.
void KVProofreader::Rules::Save() const {
    if (!KVPreferencesFactory::TryGetInstance()) return;
    KVPreferences preferences;
    for (const Rule rule : kCheckOrder) preferences.SetBool(GetRuleKey(rule), IsOn(rule));
}

// ---- The walk -----------------------------------------------------------------------------------

KVProofreader::KVProofreader(KVSPText& text) : mText(text) {
    // The publisher knows this object from here on, so the destructor has to take it off again
    // before the object goes.
    mText.GetEditPublisher().Subscribe(*this, KVSPTextEditPublisher::Stage::kPositions);
}

KVProofreader::~KVProofreader() {
    mText.GetEditPublisher().Unsubscribe(*this);
}

// The offset may lie anywhere in the paragraph. One outside the text, such as the -1 of a missing
// neighbour, answers a paragraph whose exists is false, so callers can chain reads without testing
// the offset first.
KVProofreader::Paragraph KVProofreader::Read(int start) {
    Paragraph paragraph;
    const int length = mText.GetTextLength();
    if (start < 0 || start > length) return paragraph;
    const KVGenericRange<int> whole = mText.GetParagraphRange(start);
    paragraph.start = whole.start;
    paragraph.text = mText.ResolveRange(
        KVParagraphRangeSpec(KVParagraphRangeSpec::kParagraphText, KVRangeSpec(whole.start)));
    // The empty paragraph after a final return exists; past a last paragraph without one, none.
    if (whole.start == length && (length == 0 || mText.GetCharacterAt(length - 1) != u'\r')) return paragraph;
    paragraph.exists = true;
    // In "AB", return, "CD" the first paragraph has next 3, and the second, ending at length 5
    // without a return, has -1. In "AB" and a return, next is 3, the length, because an empty last
    // paragraph starts there; that one has no extent and answers -1, which ends the walk.
    paragraph.next = whole.end > whole.start && whole.end <= length &&
                             (whole.end < length || mText.GetCharacterAt(length - 1) == u'\r')
                         ? whole.end
                         : -1;
    paragraph.type = mText.GetElementTypeAt(KVRangeSpec(whole.start));
    const KVRangeSpec characters(paragraph.text);
    paragraph.characters = mText.GetUnicodeText(characters, KVFolioText::CaseMapping::kAsStored,
                                                KVFolioText::EmbeddedMarks::kStrip);
    // Read once without and once with embedded marks: a difference in length means at least one
    // mark, whatever kind of object it stands for.
    paragraph.holdsBlock = mText
                               .GetUnicodeText(characters, KVFolioText::CaseMapping::kAsStored,
                                               KVFolioText::EmbeddedMarks::kKeep)
                               .size() != paragraph.characters.size();
    return paragraph;
}

// The character before a paragraph's start is the return that ends the one above, so its range
// gives that paragraph's start. The first paragraph has -1.
int KVProofreader::PreviousStart(int start) {
    if (start <= 0) return -1;
    return mText.GetParagraphRange(start - 1).start;
}

// Tests the rule alone, without asking whether it is switched on or ignored here; FindProblem does
// that. Neighbours are read afresh, so the answer fits the text as it is now.
bool KVProofreader::Breaks(Rule rule, const Paragraph& paragraph) {
    if (paragraph.holdsBlock) return false;
    const std::u16string& characters = paragraph.characters;
    switch (rule) {
        case Rule::kNoEmptyElement:
            // True for no characters at all as well as for nothing but blanks.
            return std::all_of(characters.begin(), characters.end(), IsBlank);
        case Rule::kNoInitialSpace:
            // A leading tab does not count, in step with RemoveInitialSpaces, which deletes spaces
            // only.
            return !characters.empty() && characters.front() == u' ';
        case Rule::kCharHaveDlg: {
            if (paragraph.type != KVElementTypes::kCharacter) return false;
            // One parenthetical may stand between the name and the dialogue. After a second one in
            // a row the type is still not dialogue, and the name counts as having none.
            Paragraph next = Read(paragraph.next);
            if (next.exists && !next.holdsBlock && next.type == KVElementTypes::kParenthetical)
                next = Read(next.next);
            return !next.exists || next.holdsBlock || next.type != KVElementTypes::kDialogue;
        }
        case Rule::kNoConsecDlg: {
            if (paragraph.type != KVElementTypes::kCharacter) return false;
            // Looks upwards for dialogue, at most one parenthetical, then a character. With ANNA,
            // "Hello." and Anna, the second name breaks the rule, as case is ignored. With ANNA,
            // dialogue, parenthetical, dialogue and Anna it does not, because the step above the
            // parenthetical meets dialogue, not a character.
            Paragraph above = Read(PreviousStart(paragraph.start));
            if (!above.exists || above.holdsBlock || above.type != KVElementTypes::kDialogue) return false;
            above = Read(PreviousStart(above.start));
            if (above.exists && !above.holdsBlock && above.type == KVElementTypes::kParenthetical)
                above = Read(PreviousStart(above.start));
            if (!above.exists || above.holdsBlock || above.type != KVElementTypes::kCharacter) return false;
            // Parentheses are stripped from both names, so that an addition in them does not make
            // one speaker look like two.
            const KVString name(
                KVStringUtils::StripParentheses(KVString::FromUTF16(characters).ToStdString()));
            const std::string before =
                KVStringUtils::StripParentheses(KVString::FromUTF16(above.characters).ToStdString());
            // Two names that are empty once stripped are not taken for the same speaker.
            return !name.IsEmpty() && name.EqualsNoCase(KVString(before));
        }
        case Rule::kCharPrecedeDlg: {
            // A parenthetical directly above is enough; what stands above it is not looked at.
            // Dialogue straight after dialogue breaks the rule.
            if (paragraph.type != KVElementTypes::kDialogue) return false;
            const Paragraph above = Read(PreviousStart(paragraph.start));
            return !above.exists || above.holdsBlock ||
                   (above.type != KVElementTypes::kCharacter && above.type != KVElementTypes::kParenthetical);
        }
    }
    return false;
}

// Rule and start must both match, so ignoring one problem leaves the paragraph's other rules in
// force.
bool KVProofreader::IsIgnored(Rule rule, int paragraphStart) const {
    return std::any_of(mIgnored.begin(), mIgnored.end(), [&](const Ignored& ignored) {
        return ignored.rule == rule && ignored.paragraphStart == paragraphStart;
    });
}

std::optional<KVProofreader::Problem> KVProofreader::FindProblem(int offset) {
    if (offset < 0) offset = 0;
    // An empty text has no problems, although its one empty paragraph would break the
    // empty-element rule.
    if (mText.GetTextLength() == 0) return std::nullopt;
    for (Paragraph paragraph = Read(offset); paragraph.exists; paragraph = Read(paragraph.next)) {
        // The order of the rules decides which problem is reported when a paragraph has several,
        // such as one made of spaces only. The neighbour-reading test comes last, after the two
        // cheap ones.
        for (const Rule rule : kCheckOrder)
            if (mRules.IsOn(rule) && !IsIgnored(rule, paragraph.start) && Breaks(rule, paragraph))
                return Problem{rule, paragraph.text};
        if (paragraph.next < 0) break;
    }
    return std::nullopt;
}

int KVProofreader::WalkStart() {
    const KVGenericRange<int> selection = mText.GetSelection();
    // An unchanged selection means the user has not moved since the last step, so the walk
    // resumes. Otherwise it starts with the paragraph the selection now begins in.
    if (mLeftSelection && *mLeftSelection == selection) return mResume;
    return mText.GetParagraphRange(std::clamp(selection.start, 0, mText.GetTextLength())).start;
}

void KVProofreader::Select(const KVGenericRange<int>& range) {
    mText.SetSelection(KVRangeSpec(range), KVFolioText::CaretDisplay::kShown);
    // The selection is read back instead of keeping the range asked for, because WalkStart
    // compares it with what GetSelection answers.
    mLeftSelection = mText.GetSelection();
}

std::string KVProofreader::FindNext() {
    const int start = WalkStart();
    // The resume offset is -1 after a problem in the last paragraph. FindProblem would take that
    // as 0 and begin at the top again, so the end is reported here.
    mCurrent = start < 0 ? std::nullopt : FindProblem(start);
    if (!mCurrent) {
        // The next walk starts from the top.
        mResume = 0;
        // Noted so that an unmoved selection makes the next call use the resume offset just set.
        mLeftSelection = mText.GetSelection();
        return GetEndText();
    }
    const Paragraph paragraph = Read(mCurrent->paragraph.start);
    mResume = paragraph.next;
    Select(mCurrent->paragraph);
    return GetProblemText(mCurrent->rule);
}

std::string KVProofreader::GetCorrection() const {
    return mCurrent ? GetCorrectionText(mCurrent->rule) : GetNoCorrectionText();
}

// These are the rules with a correction text in the table and a case of their own in Fix; all
// three places have to agree when a rule gains a fix.
bool KVProofreader::HasFix(Rule rule) {
    return rule == Rule::kNoInitialSpace || rule == Rule::kNoEmptyElement || rule == Rule::kCharHaveDlg;
}

bool KVProofreader::CanFix() const {
    return mCurrent && HasFix(mCurrent->rule);
}

void KVProofreader::Ignore() {
    if (!mCurrent) return;
    mIgnored.push_back({mCurrent->rule, mCurrent->paragraph.start});
    mCurrent.reset();
}

// ---- Fixes --------------------------------------------------------------------------------------

bool KVProofreader::Fix() {
    if (!mCurrent) return false;
    // The paragraph is read again: the problem must still be there.
    const Rule rule = mCurrent->rule;
    const Paragraph paragraph = Read(mCurrent->paragraph.start);
    // Cleared before the attempt, so whatever its outcome CanFix is false until FindNext finds
    // another problem.
    mCurrent.reset();
    if (!paragraph.exists || !Breaks(rule, paragraph)) return false;
    // Built from the fresh reading, because TextEdited may have shrunk the stored range to its
    // start alone.
    const Problem problem{rule, paragraph.text};
    switch (rule) {
        case Rule::kNoInitialSpace:
            return RemoveInitialSpaces(problem);
        case Rule::kNoEmptyElement:
            return DeleteParagraph(problem);
        case Rule::kCharHaveDlg:
            return AddDialogue(problem);
        case Rule::kNoConsecDlg:
        case Rule::kCharPrecedeDlg:
            break;
    }
    return false;
}

bool KVProofreader::RemoveInitialSpaces(const Problem& problem) {
    const int start = problem.paragraph.start;
    int end = start;
    while (end < problem.paragraph.end && mText.GetCharacterAt(end) == u' ') ++end;
    {
        const KVUndoScope step(mText.GetUndoable(), kFixUndoAction);
        mText.DeleteText(KVRangeSpec(start, end));
    }
    // Set after the deletion, replacing whatever TextEdited made of it. The walk resumes on this
    // same paragraph, which may break another rule.
    mResume = start;
    Select(KVGenericRange<int>(start, start));
    return true;
}

bool KVProofreader::DeleteParagraph(const Problem& problem) {
    const int start = problem.paragraph.start;
    const Paragraph paragraph = Read(start);
    // Below the top the return above goes with the paragraph's blanks, so that the paragraph
    // above keeps its element; at the top the paragraph's own return goes, and the paragraph
    // below, now the first, keeps its element.
    KVGenericRange<int> removed{start - 1, problem.paragraph.end};
    // For two blanks from 20 to 22, characters 19 to 22 go: the return above and the blanks. The
    // paragraph's own return then ends the paragraph above, whose start has not moved.
    int survivor = PreviousStart(start);
    if (start == 0) {
        if (paragraph.next < 0) {
            removed = problem.paragraph;
        } else {
            removed = {0, paragraph.next};
        }
        survivor = paragraph.next < 0 ? -1 : paragraph.next;
    }
    if (removed.IsEmpty()) return false;
    // Read before the deletion, while the survivor's offset still fits the text.
    const KVElementTypeID survivorType =
        survivor < 0 ? KVElementTypes::kInvalid : mText.GetElementTypeAt(KVRangeSpec(survivor));
    {
        const KVUndoScope step(mText.GetUndoable(), kFixUndoAction);
        const KVTextUpdateScope drawing(mText, true);
        mText.DeleteText(KVRangeSpec(removed));
        const int survivorNow = start == 0 ? 0 : survivor;
        // The element is applied again only if joining the paragraphs changed it, and within the
        // same undo step, so one undo brings everything back.
        if (survivor >= 0 && mText.GetElementTypeAt(KVRangeSpec(survivorNow)) != survivorType)
            mText.ApplyElementType(survivorType, KVRangeSpec(survivorNow), KVElementFixups::kNone,
                                   KVElementRestyle::kYes);
    }
    // The paragraph that followed now starts where the deleted one did.
    const int length = mText.GetTextLength();
    // In the example above the next paragraph moves from 23 to 20, the old start. With none
    // following, one past the length is an offset Read finds no paragraph at, so the next walk
    // reports the end.
    mResume = paragraph.next >= 0 ? start : length + 1;
    // Once the last paragraph is gone its start can lie past the end: start 20 with 19 characters
    // left puts the caret at 19.
    const int caret = std::min(start, length);
    Select(KVGenericRange<int>(caret, caret));
    return true;
}

bool KVProofreader::AddDialogue(const Problem& problem) {
    Paragraph anchor = Read(problem.paragraph.start);
    if (const Paragraph next = Read(anchor.next);
        next.exists && !next.holdsBlock && next.type == KVElementTypes::kParenthetical)
        anchor = next;
    const int at = anchor.text.end;
    {
        const KVUndoScope step(mText.GetUndoable(), kFixUndoAction);
        const KVTextUpdateScope drawing(mText, true);
        // With the anchor's text ending at 30, the return goes in at 30 and the new empty
        // paragraph starts at 31, ended by the return that used to end the anchor, if it had one.
        mText.SetText(KVString("\r"), KVRangeSpec(at, at));
        mText.ApplyElementType(KVElementTypes::kDialogue, KVRangeSpec(at + 1), KVElementFixups::kNone,
                               KVElementRestyle::kYes);
    }
    // The walk goes on after the new Dialogue, which the writer is to fill in.
    const Paragraph added = Read(at + 1);
    Select(KVGenericRange<int>(at + 1, at + 1));
    // Resuming on the new paragraph would report it at once as an empty element.
    mResume = added.next < 0 ? mText.GetTextLength() + 1 : added.next;
    return true;
}

// ---- Following edits ----------------------------------------------------------------------------

std::optional<int> KVProofreader::Follow(int start, const KVSPTextEdit& edit) {
    // Expects the text to hold the edit already, since the last inserted character is read from
    // it. With 5 characters inserted at 20, a start at 50 becomes 55; a start at 20 becomes 25 if
    // they end in a return, and otherwise stays, as they belong to that paragraph.
    if (edit.delta > 0) {
        if (start > edit.position) return start + edit.delta;
        // Inserted at the paragraph's start: whole paragraphs put before it move it on.
        if (start == edit.position && mText.GetCharacterAt(edit.position + edit.delta - 1) == u'\r')
            return start + edit.delta;
        return start;
    }
    // With 20 to 25 removed, a start at 20 stays, one at 22 is lost, 25 becomes 20 and 50 becomes
    // 45.
    if (start <= edit.position) return start;
    if (start < edit.GetRemovedEnd()) return std::nullopt;
    return start + edit.delta;
}

// The selection remembered for WalkStart is not moved here, so an edit that shifts the selection
// makes the next walk start from it.
void KVProofreader::TextEdited(const KVSPTextEdit& edit) {
    // The test also updates: it moves each entry that survives and drops one whose paragraph start
    // was removed.
    std::erase_if(mIgnored, [&](Ignored& ignored) {
        const std::optional<int> moved = Follow(ignored.paragraphStart, edit);
        if (moved) ignored.paragraphStart = *moved;
        return !moved;
    });
    if (const std::optional<int> resume = Follow(mResume, edit)) {
        mResume = *resume;
    } else {
        // The place to resume was cut out, so the walk goes on where the cut was made.
        mResume = edit.position;
    }
    // The problem shown follows its paragraph; gone with it, there is nothing left to fix.
    if (mCurrent) {
        if (const std::optional<int> moved = Follow(mCurrent->paragraph.start, edit)) {
            // Only the start is kept. Fix reads the paragraph again from it and Ignore needs
            // nothing more.
            mCurrent->paragraph = {*moved, *moved};
        } else {
            mCurrent.reset();
        }
    }
}

// ---- The print check ----------------------------------------------------------------------------

int KVProofreader::FindFirstProblem(KVSPText& text, int offset) {
    // A proofreader of its own has no ignored problems, so one passed over in the format
    // assistant's walk still counts here.
    KVProofreader proofreader(text);
    proofreader.SetRules(Rules::Load());
    const std::optional<Problem> problem = proofreader.FindProblem(offset);
    return problem ? problem->paragraph.start : -1;
}

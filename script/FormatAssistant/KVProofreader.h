#pragma once
// KVProofreader: the format assistant's checks of a screenplay's paragraphs, one problem at a time.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "Common/Text/KVGenericRange.h"
#include "script/Text/KVSPTextEdits.h"

class KVSPText;

// Walks the paragraphs of a screenplay text from the caret's paragraph, stopping at the first
// one that breaks a rule that is on:
// - no empty element: the paragraph's text, blanks and tabs trimmed, is empty (fix: the paragraph
//   is deleted);
// - no initial space: the paragraph starts with a space (fix: its leading spaces are removed);
// - character has dialogue: a Character is not followed by Dialogue, one Parenthetical between
//   allowed (fix: an empty Dialogue goes after the cue, or after its Parenthetical, with the caret
//   in it);
// - no consecutive dialogue: a Character names, parentheses stripped and case ignored, the same
//   character as the Character before the Dialogue (and optional Parenthetical) just above it;
// - character precedes dialogue: a Dialogue follows neither a Character nor a Parenthetical.
// The last two have no fix. A paragraph holding an embedded block (dual dialogue) is never a
// problem itself. Each fix is one undo step. Ignored problems are kept by their paragraph, which
// they follow through edits, for the proofreader's life. The text (borrowed) outlives the
// proofreader. Main thread only.
class KVProofreader : private KVSPTextEditSubscriber {
public:
    enum class Rule { kNoInitialSpace, kNoEmptyElement, kCharHaveDlg, kNoConsecDlg, kCharPrecedeDlg };
    static constexpr int kRuleCount = 5;
    // The rules in the order a paragraph is checked.
    static constexpr std::array<Rule, kRuleCount> kCheckOrder = {Rule::kNoEmptyElement, Rule::kNoInitialSpace,
                                                                 Rule::kCharHaveDlg, Rule::kNoConsecDlg,
                                                                 Rule::kCharPrecedeDlg};

    // The five switches; kept in the preferences under the rules' keys.
    class Rules {
    public:
        // Every rule on.
        Rules() { mOn.fill(true); }
        bool IsOn(Rule rule) const { return mOn[static_cast<int>(rule)]; }
        void Set(Rule rule, bool on) { mOn[static_cast<int>(rule)] = on; }
        // The stored switches; nothing stored (or no preferences installed): every rule on.
        static Rules Load();
        // Stores the switches; nothing without preferences.
        void Save() const;
        bool operator==(const Rules&) const = default;

    private:
        std::array<bool, kRuleCount> mOn;
    };

    // A rule broken by one paragraph: the paragraph's characters without its return.
    struct Problem {
        Rule rule = Rule::kNoEmptyElement;
        KVGenericRange<int> paragraph;
        bool operator==(const Problem&) const = default;
    };

    // "noInitialSpace", "noEmptyElement", "charHaveDlg", "noConsecDlg", "charPrecedeDlg".
    static const char* GetRuleKey(Rule rule);
    // The problem's description and its proposed correction (the no-correction text for the
    // rules without a fix).
    static std::string GetProblemText(Rule rule);
    static std::string GetCorrectionText(Rule rule);
    static std::string GetNoCorrectionText();
    // Whether the rule's problems have a fix.
    static bool HasFix(Rule rule);
    static std::string GetEndText();

    explicit KVProofreader(KVSPText& text);
    ~KVProofreader();
    KVProofreader(const KVProofreader&) = delete;
    KVProofreader& operator=(const KVProofreader&) = delete;

    void SetRules(const Rules& rules) { mRules = rules; }
    const Rules& GetRules() const { return mRules; }
    void SetRule(Rule rule, bool on) { mRules.Set(rule, on); }

    // The first problem that is not ignored, from the paragraph holding the offset (UTF-16) to
    // the end of the text; none past the end.
    std::optional<Problem> FindProblem(int offset);

    // Goes to the next problem and selects its paragraph; answers its description, or the end
    // text when none is left (the walk after that starts again from the top). The walk goes on
    // after the problem shown last unless the writer has moved the selection since, when it starts
    // at the selection's paragraph.
    std::string FindNext();
    // The problem FindNext shows; none before the first, after the end, after a fix or an ignore.
    const std::optional<Problem>& GetCurrentProblem() const { return mCurrent; }
    // The correction of the problem shown; the no-correction text when there is none or none
    // applies.
    std::string GetCorrection() const;
    bool CanFix() const;
    // Applies the correction of the problem shown, as one undo step; false (nothing changed) when
    // none applies. The walk then goes on at the paragraph fixed (after an added Dialogue).
    bool Fix();
    // The problem shown is skipped by every later walk of this proofreader.
    void Ignore();

    // The print check: the offset of the first problem at or after the offset under the stored
    // rules; -1 for none.
    static int FindFirstProblem(KVSPText& text, int offset);

private:
    struct Ignored {
        Rule rule;
        int paragraphStart;
    };
    struct Paragraph;

    void TextEdited(const KVSPTextEdit& edit) override;
    // Where the offset of a paragraph start goes after the edit; nullopt when the edit took it out.
    std::optional<int> Follow(int start, const KVSPTextEdit& edit);

    Paragraph Read(int start);
    // The start of the paragraph before the one at `start`; -1 at the top.
    int PreviousStart(int start);
    bool Breaks(Rule rule, const Paragraph& paragraph);
    bool IsIgnored(Rule rule, int paragraphStart) const;
    int WalkStart();
    void Select(const KVGenericRange<int>& range);

    bool RemoveInitialSpaces(const Problem& problem);
    bool DeleteParagraph(const Problem& problem);
    bool AddDialogue(const Problem& problem);

    KVSPText& mText;
    Rules mRules;
    std::optional<Problem> mCurrent;
    std::vector<Ignored> mIgnored;
    // Where the walk goes on, and the selection it left there (when the writer has not moved it).
    int mResume = 0;
    std::optional<KVGenericRange<int>> mLeftSelection;
};

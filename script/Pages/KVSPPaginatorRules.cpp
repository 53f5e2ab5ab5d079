// The screenplay paginator's page-break rules: which lines around a page boundary must go to the next page
// so that scene headings, cues, speeches, action and transitions keep together.

#include "script/Pages/KVSPPaginator.h"

#include "script/Elements/KVElementTypeID.h"
#include "script/Pages/KVPaginationWindow.h"

namespace Types = KVElementTypes;
using Choice = KVPageBreakChoice;

namespace {

bool IsSpeech(KVElementTypeID type) {
    return type == Types::kParenthetical || type == Types::kDialogue;
}

// A break before line k, or before the scene heading on the line above it.
Choice BeforeUnlessHeading(KVPaginationWindow& w, int k) {
    return w.LineType(k - 1) == Types::kSceneHeading ? Choice::ParagraphOf(k - 1) : Choice::BeforeLine(k);
}

// A break before the paragraph of line k, or before the scene heading on the line above it.
Choice ParagraphUnlessHeading(KVPaginationWindow& w, int k) {
    return w.LineType(k - 1) == Types::kSceneHeading ? Choice::ParagraphOf(k - 1) : Choice::ParagraphOf(k);
}

}  // namespace

Choice KVSPPaginator::SceneHeadingRule(KVPaginationWindow& w) {
    if (w.LineType(4) != Types::kSceneHeading) return Choice::None();
    if (w.StartsParagraph(5) && w.LineType(5) == Types::kSceneHeading) return Choice::None();
    return Choice::ParagraphOf(4);
}

Choice KVSPPaginator::ActionRule(KVPaginationWindow& w) {
    const auto startsAction = [&w](int k) { return w.LineType(k) == Types::kAction && w.StartsParagraph(k); };
    // The paragraph's last line alone on the next page.
    if (w.LineType(5) == Types::kAction && !w.StartsParagraph(5) && w.StartsParagraph(6)) {
        if (startsAction(4)) return BeforeUnlessHeading(w, 4);
        if (startsAction(3)) return BeforeUnlessHeading(w, 3);
        return Choice::BeforeLine(4);
    }
    // Its first line alone at the foot.
    if (startsAction(4) && !w.StartsParagraph(5)) return BeforeUnlessHeading(w, 4);
    return Choice::None();
}

Choice KVSPPaginator::CharacterRule(KVPaginationWindow& w) {
    if (w.LineType(4) != Types::kCharacter) return Choice::None();
    if (w.StartsParagraph(5) && !IsSpeech(w.LineType(5))) return Choice::None();
    return ParagraphUnlessHeading(w, 4);
}

Choice KVSPPaginator::CueWithoutDialogueRule(KVPaginationWindow& w) {
    // The speech goes on past the boundary, and the lines above it back to its cue are all
    // parentheticals: no line of its dialogue would stand on the page before its "(MORE)".
    if (!IsSpeech(w.LineType(KVPaginationWindow::kFirstAfter))) return Choice::None();
    for (int k = KVPaginationWindow::kLastBefore; k >= 0; --k) {
        const KVElementTypeID type = w.LineType(k);
        if (type == Types::kCharacter)
            return k == 0 ? Choice::ParagraphOfFirstLine() : ParagraphUnlessHeading(w, k);
        if (type != Types::kParenthetical) return Choice::None();
    }
    return Choice::None();
}

Choice KVSPPaginator::SpeechRule(KVPaginationWindow& w) {
    // The speech's last line alone on the next page.
    if (IsSpeech(w.LineType(5)) && !IsSpeech(w.LineType(6))) {
        if (w.LineType(4) == Types::kCharacter) return ParagraphUnlessHeading(w, 4);
        if (w.LineType(3) == Types::kCharacter) return ParagraphUnlessHeading(w, 3);
        if (w.LineType(2) != Types::kCharacter) return Choice::BeforeLine(4);
        return ParagraphUnlessHeading(w, 2);
    }
    // The cue and one line of its speech at the foot, the speech going on.
    if (w.LineType(3) == Types::kCharacter && IsSpeech(w.LineType(4)) && IsSpeech(w.LineType(5)))
        return ParagraphUnlessHeading(w, 3);
    return Choice::None();
}

Choice KVSPPaginator::TransitionRule(KVPaginationWindow& w) {
    if (w.LineType(5) != Types::kTransition) return Choice::None();
    const KVElementTypeID before = w.LineType(4);
    if (before == Types::kAction) {
        for (int k = 4; k >= 2; --k) {
            if (w.StartsParagraph(k)) return BeforeUnlessHeading(w, k);
        }
        return Choice::BeforeLine(3);
    }
    if (!IsSpeech(before)) return Choice::BeforeLine(4);
    if (w.LineType(3) == Types::kCharacter) return ParagraphUnlessHeading(w, 3);
    if (w.LineType(2) == Types::kCharacter) return ParagraphUnlessHeading(w, 2);
    if (w.LineType(1) != Types::kCharacter) return Choice::BeforeLine(3);
    return ParagraphUnlessHeading(w, 1);
}

Choice KVSPPaginator::FirstApplyingRule(KVPaginationWindow& w) {
    using Rule = Choice (*)(KVPaginationWindow&);
    static constexpr Rule kRules[] = {SceneHeadingRule,       ActionRule, CharacterRule,
                                      CueWithoutDialogueRule, SpeechRule, TransitionRule};
    for (const Rule rule : kRules) {
        const Choice choice = rule(w);
        if (choice.kind != Choice::Kind::kNone) return choice;
    }
    return Choice::None();
}

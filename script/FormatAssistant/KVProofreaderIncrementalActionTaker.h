#pragma once
// KVProofreaderIncrementalActionTaker: the format check run over a screenplay before it prints.

#include <functional>

class KVSPText;

// Looks for formatting problems from the start of the text. Nothing found: printing may go on.
// A problem found: the caret goes to the start of the text, the format assistant window is
// brought up at the first problem, and printing should not go on. The screenplay checks plug
// in as the problem finder (the program installs the proofreader's); without one every script
// may print. Main thread only.
class KVProofreaderIncrementalActionTaker {
public:
    // Answers the offset (UTF-16) of the first problem at or after the offset; -1 for none.
    using ProblemFinder = std::function<int(KVSPText& text, int offset)>;

    // The text (borrowed) outlives the object.
    explicit KVProofreaderIncrementalActionTaker(KVSPText& text) : mText(text) {}
    KVProofreaderIncrementalActionTaker(const KVProofreaderIncrementalActionTaker&) = delete;
    KVProofreaderIncrementalActionTaker& operator=(const KVProofreaderIncrementalActionTaker&) = delete;

    // True when printing may go on.
    bool Run();

    // Installs the checks (empty: none) and answers the previous ones.
    static ProblemFinder SetProblemFinder(ProblemFinder finder);

private:
    KVSPText& mText;
};

// Replace All over a screenplay, against fresh computation: after seeded random replace-alls
// (words of the text by shorter, longer and empty texts, with and without case and whole words,
// some elements switched off), the pages equal a fresh layout of the same text, and undoing every
// replacement gives back the text exactly, one undo step each; redoing them gives the end again.

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Common/Core/KVSet.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "tests/aids/find/AFFindFixture.h"
#include "tests/script/support/SCPageLines.h"
#include "tests/script/support/SCReferenceScript.h"

namespace {

using Case = KVFindReplace::Case;
using Words = KVFindReplace::Words;
using ScriptTesting::SCParagraph;
using ScriptTesting::SCPlacedLine;

constexpr int kScenes = 8;
constexpr int kRunsPerSeed = 6;
constexpr unsigned kSeeds = 3;

const char* const kReplacements[] = {"", "x", "MARA", "a much longer phrase", "don\u2019t", "rug"};
const char* const kSwitchable[] = {"Action", "Dialogue", "Character", "Scene Heading"};

struct ReplaceRun {
    std::string find;
    std::string replacement;
    Case matchCase;
    Words words;
    std::string switchedOff;  // empty: every element searched
};

class KVReplaceAllUndoTest : public FindTesting::AFFindFixture {
protected:
    void SetUp() override {
        AFFindFixture::SetUp();
        Fill(ScriptTesting::ReferenceScriptParagraphs(kScenes));
    }

    // A word of the text around a random offset, written as it stands, upper-cased or lower-cased.
    std::string RandomWord(std::mt19937& random) {
        const std::string content = Content();
        std::size_t at = std::uniform_int_distribution<std::size_t>(0, content.size() - 1)(random);
        while (at < content.size() && !std::isalpha(static_cast<unsigned char>(content[at]))) ++at;
        if (at == content.size()) return "the";
        std::size_t start = at, end = at;
        while (start > 0 && std::isalpha(static_cast<unsigned char>(content[start - 1]))) --start;
        while (end < content.size() && std::isalpha(static_cast<unsigned char>(content[end]))) ++end;
        std::string word = content.substr(start, end - start);
        const int form = std::uniform_int_distribution<int>(0, 2)(random);
        for (char& c : word)
            if (form == 1)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            else if (form == 2)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return word;
    }

    ReplaceRun RandomRun(std::mt19937& random) {
        ReplaceRun run;
        run.find = RandomWord(random);
        run.replacement =
            kReplacements[std::uniform_int_distribution<int>(0, std::size(kReplacements) - 1)(random)];
        run.matchCase = std::bernoulli_distribution(0.5)(random) ? Case::kMatch : Case::kIgnore;
        run.words = std::bernoulli_distribution(0.5)(random) ? Words::kWhole : Words::kAnywhere;
        if (std::bernoulli_distribution(0.3)(random))
            run.switchedOff =
                kSwitchable[std::uniform_int_distribution<int>(0, std::size(kSwitchable) - 1)(random)];
        return run;
    }

    int Play(const ReplaceRun& run, std::mt19937& random) {
        KVSet& elements = mText->GetTextData().GetStringSet();
        for (const char* name : kSwitchable) elements.SetActive(KVString(name), run.switchedOff != name);
        const int caret = std::uniform_int_distribution<int>(0, mText->GetTextLength())(random);
        Select(caret, caret);
        mEngine->Reset();
        mEngine->UpdateExcludedElements();
        const int count =
            mEngine->ReplaceAll(KVString(run.find), KVString(run.replacement), run.matchCase, run.words);
        KVNotificationCenter::GetInstance().Perform();
        return count;
    }

    // The lines of a copy of the text read back and laid out afresh.
    std::vector<SCPlacedLine> FreshLines() {
        std::unique_ptr<KVScript> copy = ReadBackInNewScript(*mText);
        FolioTesting::FTTestPane pane(copy->GetText());
        pane.Activate();
        return ScriptTesting::PlacedLinesOf(*copy->GetText());
    }

    static std::string Describe(const ReplaceRun& run) {
        return "\"" + run.find + "\" -> \"" + run.replacement + "\"" +
               (run.matchCase == Case::kMatch ? " case" : "") + (run.words == Words::kWhole ? " words" : "") +
               (run.switchedOff.empty() ? "" : " without " + run.switchedOff);
    }
};

}  // namespace

TEST_F(KVReplaceAllUndoTest, PagesEqualAFreshLayoutAndUndoingEveryReplacementGivesBackTheText) {
    for (unsigned seed = 1; seed <= kSeeds; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        // Each seed edits the text as the one before left it, with a fresh history.
        mDocument->ClearAll();
        const std::string start = Content();
        const std::vector<SCParagraph> startParagraphs = ScriptTesting::ParagraphsOf(*mScript);
        int steps = 0;
        std::string runs;
        for (int i = 0; i < kRunsPerSeed; ++i) {
            const ReplaceRun run = RandomRun(random);
            const int count = Play(run, random);
            runs += "\n  " + Describe(run) + ": " + std::to_string(count);
            steps += count;
            ASSERT_EQ(ScriptTesting::PlacedLinesOf(*mText), FreshLines()) << "after" << runs;
        }
        const std::string end = Content();
        int undone = 0;
        while (mDocument->CanUndo()) {
            mDocument->Undo();
            ++undone;
        }
        KVNotificationCenter::GetInstance().Perform();
        EXPECT_EQ(undone, steps) << runs;
        EXPECT_EQ(Content(), start) << runs;
        EXPECT_EQ(ScriptTesting::ParagraphsOf(*mScript), startParagraphs) << runs;
        EXPECT_EQ(ScriptTesting::PlacedLinesOf(*mText), FreshLines()) << "undone" << runs;
        while (mDocument->CanRedo()) mDocument->Redo();
        KVNotificationCenter::GetInstance().Perform();
        EXPECT_EQ(Content(), end) << runs;
    }
}

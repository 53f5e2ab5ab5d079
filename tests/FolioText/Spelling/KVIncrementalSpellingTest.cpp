// The background checker of a text re-checks only what each edit touched: after any sequence of
// edits and idle passes its marks are those of a fresh check of the whole text, and the fresh
// check's sentence openings are those the text's own sentence ranges give.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <iterator>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "Common/Spelling/KVAutoSpellChecker.h"
#include "Common/Spelling/KVIgnoreUncapPolicy.h"
#include "Common/Spelling/KVSpellCheckDocData.h"
#include "Common/Spelling/KVSpellCheckEngine.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecStatics.h"
#include "Common/Text/KVRangeSpecs.h"
#include "Common/Text/KVTextProcessorRegistry.h"
#include "Common/Text/KVWordSeparators.h"
#include "FolioText/Spelling/KVFolioTextSpellMgr.h"
#include "FolioText/Text/KVFolioText.h"
#include "tests/FolioText/support/FTTextFixture.h"

namespace {

using Range = KVGenericRange<int>;
using Mark = KVFolioTextSpellMgr::Mark;
using Finding = KVFolioTextSpellMgr::Finding;
using Marks = std::vector<Mark>;

// A text whose edits reach the processors registered for it, as the program's texts do.
class ProcessedText : public KVFolioText {
public:
    void OnTextChanged(int position, int delta) override {
        KVFolioText::OnTextChanged(position, delta);
        KVTextProcessorRegistry::GetInstance().TextChanged(*this, position, delta);
    }
};

// No capital is asked for in a paragraph that opens with "(", as in a script's parentheticals.
class ExceptInParentheses : public KVIgnoreUncapPolicy {
public:
    explicit ExceptInParentheses(KVFolioText& text) : mText(text) {}
    bool ShouldIgnore(int offset) const override {
        const Range paragraph =
            mText.GetRange(KVParagraphRangeSpec(KVParagraphRangeSpec::kWholeParagraph, KVRangeSpec(offset)));
        return !paragraph.IsEmpty() &&
               mText.GetText(KVRangeSpec(paragraph.start, paragraph.start + 1), false, false).StdString() ==
                   "(";
    }

private:
    KVFolioText& mText;
};

const std::vector<std::string> kWords = {"the", "The",  "cat",  "Cat", "sat", "dgo",  "Dgo",
                                         "mat", "it's", "'tis", "ran", "zzq", "Mara", "mara",
                                         "A",   "a",    "on",   "teh", "x",   "-",    "1984"};
const std::vector<std::string> kGaps = {" ",  " ",  " ",   "  ",  ". ", ".  ", "! ", "? ", "... ",
                                        ", ", ": ", ".\"", "\" ", ".",  " (",  ") ", "\r", "\r("};

std::shared_ptr<KVSpellCheckEngineImp> Dictionary() {
    return std::make_shared<KVWordListSpellCheckEngine>(
        std::set<std::string>{"the", "cat", "sat", "on", "mat", "a", "ran", "it's", "tis", "x"});
}

class KVIncrementalSpellingTest : public FolioTesting::FTTextFixture {
protected:
    void TearDown() override {
        mChecker.reset();
        mManager.reset();
        mText.reset();
        FTTextFixture::TearDown();
    }
    void Open(const std::string& text) {
        mText = std::make_shared<ProcessedText>();
        mText->SetText(KVString(text), KVDocumentRangeSpec());
        mManager = std::make_shared<KVFolioTextSpellMgr>(mText, std::make_unique<ExceptInParentheses>(*mText),
                                                         Dictionary());
        mManager->SetDocumentWords({"Mara"});
        mText->GetMarkedRanges().AddIgnoredWord("zzq");
        mChecker = std::make_shared<KVAutoSpellChecker>(*mText, mManager);
        mChecker->SetVisibleOnly(false);
        Drain();
    }
    void Drain() {
        for (int pass = 0; pass < 10000 && !mChecker->GetPendingRegion().empty(); ++pass)
            mChecker->Process(mChecker->GetChunkSize());
        ASSERT_TRUE(mChecker->GetPendingRegion().empty());
    }
    // A check of the whole text by a manager of its own.
    Marks Fresh() const {
        KVFolioTextSpellMgr fresh(mText, std::make_unique<ExceptInParentheses>(*mText), Dictionary());
        fresh.SetDocumentWords({"Mara"});
        return fresh.FindMarks({0, mText->GetTextLength()});
    }
    std::string Text() const {
        return mText->GetText(KVRangeSpec(0, mText->GetTextLength()), false, false).StdString();
    }

    std::shared_ptr<ProcessedText> mText;
    std::shared_ptr<KVFolioTextSpellMgr> mManager;
    std::shared_ptr<KVAutoSpellChecker> mChecker;
};

std::string RandomText(std::mt19937& random, int words) {
    const auto pick = [&random](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
    };
    std::string text;
    for (int i = 0; i < words; ++i) text += kWords[pick(kWords.size())] + kGaps[pick(kGaps.size())];
    return text;
}

// The marks of the whole text as the text's own sentence ranges place the openings: a word is
// looked up, and a lower-case word that is right is marked when nothing but punctuation lies
// between its sentence's start and it, one look-up of the text per word.
Marks MarksByLookUp(KVFolioText& text, const KVFolioTextSpellMgr& manager,
                    const KVSpellCheckEngineImp& words) {
    Marks marks;
    const std::u16string units =
        text.GetUnicodeText(KVRangeSpec(0, text.GetTextLength()), KVFolioText::CaseMapping::kAsStored,
                            KVFolioText::EmbeddedMarks::kKeep);
    const auto unit = [&units](int i) { return units[static_cast<std::size_t>(i)]; };
    const auto endsWord = [](char16_t c) {
        return c == u'\r' || c == u':' ||
               KVWordSeparators::IsSeparator(c, KVWordSeparators::Punctuation::kSeparating);
    };
    const auto trimmed = [](char16_t c) {
        return c == u'\'' || c == 0x2018 || c == 0x2019 || c == u'-' || c == u'_';
    };
    const int n = static_cast<int>(units.size());
    int previousFirst = -1;
    int previousLast = -1;
    bool previousBare = false;
    for (int i = 0; i < n;) {
        if (endsWord(unit(i))) {
            ++i;
            continue;
        }
        const int raw = i;
        int first = i;
        int last = i;
        while (last < n && !endsWord(unit(last))) ++last;
        i = last;
        const int rawEnd = last;
        while (first < last && trimmed(unit(first))) ++first;
        while (last > first && trimmed(unit(last - 1))) --last;
        if (first == last) {
            previousBare = false;
            continue;
        }
        // The same word again after nothing but spaces, in the same paragraph.
        bool doubled = previousBare && first == raw && previousLast < raw;
        for (int k = previousLast; doubled && k < raw; ++k) doubled = unit(k) == u' ' || unit(k) == u'\t';
        doubled = doubled && KVString::FromUTF16(units.substr(static_cast<std::size_t>(first),
                                                              static_cast<std::size_t>(last - first)))
                                 .EqualsNoCase(KVString::FromUTF16(
                                     units.substr(static_cast<std::size_t>(previousFirst),
                                                  static_cast<std::size_t>(previousLast - previousFirst))));
        previousFirst = first;
        previousLast = last;
        previousBare = last == rawEnd;
        const KVString spelling = KVString::FromUTF16(
            units.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(last - first)));
        const bool ownWord = text.GetMarkedRanges().GetIgnoredWords().contains(spelling.StdString()) ||
                             manager.IsDocumentWord(spelling.StdString());
        if (!ownWord && !words.IsCorrect(spelling)) {
            marks.push_back({{first, last}, Finding::kMisspelled});
            continue;
        }
        if (doubled) {
            marks.push_back({{first, last}, Finding::kDoubled});
            continue;
        }
        if (KVString::ToUpperChar(unit(first)) == unit(first) || manager.GetPolicy().ShouldIgnore(first))
            continue;
        // A word right after "(" is not taken for a sentence start.
        if (first > 0 && unit(first - 1) == u'(') continue;
        const Range sentence = text.GetRange(KVSentenceRangeSpec(KVRangeSpec(first + 1)));
        bool opens = true;
        for (int k = std::max(sentence.start, 0); k < first && opens; ++k)
            opens = endsWord(unit(k)) || trimmed(unit(k));
        // Nor one after an ellipsis: the sentence runs on.
        int before = std::max(sentence.start, 0) - 1;
        while (before >= 0 && unit(before) == u' ') --before;
        if (before >= 1 && unit(before) == u'.' && unit(before - 1) == u'.' && sentence.start > 0)
            opens = false;
        if (opens) marks.push_back({{first, last}, Finding::kUncapitalised});
    }
    return marks;
}

// The fresh check finds its sentence openings where the text's sentence ranges put them.
TEST_F(KVIncrementalSpellingTest, FreshCheckOpensSentencesWhereTheSentenceRangesDo) {
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        Open(RandomText(random, 150));
        const Marks fresh = Fresh();
        EXPECT_EQ(MarksByLookUp(*mText, *mManager, *Dictionary()), fresh) << Text();
        EXPECT_TRUE(
            std::ranges::any_of(fresh, [](const Mark& m) { return m.finding == Finding::kUncapitalised; }));
        EXPECT_EQ(fresh, mManager->GetMarks());
    }
}

// One edit of a random kind at a random place; answers what it did, for the failure's trace.
std::string RandomEdit(std::mt19937& random, KVFolioText& text) {
    const auto pick = [&random](int n) {
        return std::uniform_int_distribution<int>(0, std::max(n, 1) - 1)(random);
    };
    const int length = text.GetTextLength();
    const int at = pick(length + 1);
    const auto replace = [&](Range range, const std::string& with) {
        text.SetText(KVString(with), KVRangeSpec(range));
        return "[" + std::to_string(range.start) + "," + std::to_string(range.end) + ") <- \"" + with + "\"";
    };
    switch (pick(8)) {
        case 0: {  // a character
            const std::string characters = "abtx .!?'-\"(";
            return replace({at, at}, std::string(1, characters[static_cast<std::size_t>(pick(12))]));
        }
        case 1:  // a few characters deleted
            return replace({at, std::min(length, at + 1 + pick(4))}, "");
        case 2:  // a word
            return replace({at, at},
                           kWords[static_cast<std::size_t>(pick(static_cast<int>(kWords.size())))] + " ");
        case 3: {  // a word deleted
            const Range word = text.GetRange(KVWordRangeSpec(KVRangeSpec(at), false));
            return replace(word.IsUnresolved() ? Range(at, at) : word, "");
        }
        case 4:  // a paragraph break, or one taken away
            if (at < length && text.GetText(KVRangeSpec(at, at + 1), false, false).StdString() == "\r")
                return replace({at, at + 1}, "");
            return replace({at, at}, "\r");
        case 5: {  // the case of a sentence's first letter changed
            const Range sentence = text.GetRange(KVSentenceRangeSpec(KVRangeSpec(at)));
            if (sentence.IsUnresolved() || sentence.IsEmpty()) return "nothing";
            const std::string c =
                text.GetText(KVRangeSpec(sentence.start, sentence.start + 1), false, false).StdString();
            if (c.size() != 1 || !std::isalpha(static_cast<unsigned char>(c[0]))) return "nothing";
            const char other = std::isupper(static_cast<unsigned char>(c[0]))
                                   ? static_cast<char>(std::tolower(static_cast<unsigned char>(c[0])))
                                   : static_cast<char>(std::toupper(static_cast<unsigned char>(c[0])));
            return replace({sentence.start, sentence.start + 1}, std::string(1, other));
        }
        case 6: {  // a range of the text pasted elsewhere
            const int from = pick(length + 1);
            const int to = std::min(length, from + pick(40));
            const std::string copied = text.GetText(KVRangeSpec(from, to), false, false).StdString();
            const int over = std::min(length, at + pick(3));
            return replace({at, over}, copied);
        }
        default:  // a sentence's end put in or taken out
            if (at > 0 && text.GetText(KVRangeSpec(at - 1, at), false, false).StdString() == ".")
                return replace({at - 1, at}, "");
            return replace({at, at}, ". ");
    }
}

// Edits of every kind, drained after each or after several, always leave the marks a fresh check
// of the whole text finds.
TEST_F(KVIncrementalSpellingTest, MarksAfterRandomEditsEqualAFreshCheck) {
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        Open(RandomText(random, 80));
        std::vector<std::string> done;
        for (int step = 0; step < 60; ++step) {
            done.push_back(RandomEdit(random, *mText));
            if (std::uniform_int_distribution<int>(0, 2)(random) != 0) continue;
            Drain();
            const Marks fresh = Fresh();
            if (fresh != mManager->GetMarks()) {
                std::string trace;
                for (const std::string& edit : done) trace += edit + "\n";
                ADD_FAILURE() << "after\n" << trace << "in \"" << Text() << "\"";
                break;
            }
        }
        Drain();
        EXPECT_EQ(Fresh(), mManager->GetMarks());
    }
}

// Typing within a word leaves its check to the idle passes; the character that takes the caret
// out of the word (a space, a paragraph break) checks it at once, and so does a caret put
// elsewhere. Before, nothing was checked before the next pass.
TEST_F(KVIncrementalSpellingTest, TheCaretLeavingAWordChecksItAtOnce) {
    Open("The cat sat. ");
    const auto type = [this](const std::string& characters) {
        std::vector<bool> checked;
        for (const char c : characters) {
            const int at = mText->GetSelection().start;
            mText->SetText(KVString(std::string(1, c)), KVRangeSpec(at, at));
            mText->SetSelection(KVRangeSpec(at + 1, at + 1), KVFolioText::CaretDisplay::kHidden);
            checked.push_back(mChecker->FollowCaret());
        }
        return checked;
    };
    const int start = mText->GetTextLength();
    mText->SetSelection(KVRangeSpec(start, start), KVFolioText::CaretDisplay::kHidden);
    EXPECT_EQ((std::vector<bool>{false, false, false}), type("Teh"));
    EXPECT_EQ(Marks{}, mManager->GetMarks());
    EXPECT_EQ(std::vector<bool>{true}, type("\r"));
    EXPECT_EQ((Marks{{{start, start + 3}, Finding::kMisspelled}}), mManager->GetMarks());
    EXPECT_TRUE(mChecker->GetPriorityRegion().empty());
    // Typed into the word again, then the caret put at the text's start.
    mText->SetSelection(KVRangeSpec(start + 1, start + 1), KVFolioText::CaretDisplay::kHidden);
    EXPECT_EQ(std::vector<bool>{false}, type("o"));
    EXPECT_EQ((Marks{{{start, start + 4}, Finding::kMisspelled}}), mManager->GetMarks());
    mText->SetSelection(KVRangeSpec(0, 0), KVFolioText::CaretDisplay::kHidden);
    EXPECT_TRUE(mChecker->FollowCaret());
    EXPECT_EQ(Fresh(), mManager->GetMarks());
    EXPECT_FALSE(mChecker->FollowCaret()) << "nothing is left to check";
    // More than a pass's chunk waits for the passes.
    mChecker->SetChunkSize(8);
    mChecker->AddRange({0, mText->GetTextLength()}, KVTextProcessor::Priority::kPriority);
    EXPECT_FALSE(mChecker->FollowCaret());
    EXPECT_FALSE(mChecker->GetPriorityRegion().empty());
}

// Edits with the caret anywhere, each followed by the caret's check and some by idle passes, leave
// the marks a fresh check of the whole text finds.
TEST_F(KVIncrementalSpellingTest, MarksAfterEditsAndTheCaretsChecksEqualAFreshCheck) {
    for (unsigned seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        Open(RandomText(random, 60));
        const auto pick = [&random](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
        std::vector<std::string> done;
        for (int step = 0; step < 80; ++step) {
            done.push_back(RandomEdit(random, *mText));
            const int caret = pick(mText->GetTextLength() + 1);
            mText->SetSelection(KVRangeSpec(caret, caret), KVFolioText::CaretDisplay::kHidden);
            done.push_back("caret at " + std::to_string(caret));
            mChecker->FollowCaret();
            if (pick(4) == 0) mChecker->Process(mChecker->GetChunkSize());
            if (pick(5) != 0) continue;
            Drain();
            if (Fresh() != mManager->GetMarks()) {
                std::string trace;
                for (const std::string& edit : done) trace += edit + "\n";
                ADD_FAILURE() << "after\n" << trace << "in \"" << Text() << "\"";
                break;
            }
        }
        Drain();
        EXPECT_EQ(Fresh(), mManager->GetMarks());
    }
}

}  // namespace

/*
 * Turns a plain text screenplay into typed paragraphs, guessing a line's element from its shape
 * and its neighbours. DoStep drives a state machine on mPass: a pass ends by setting the next one
 * and putting mPosition back to 0, and that 0 makes the following step rewind. Learning and import
 * slide a window of previous, current and next line over the lines that are not blank. What
 * learning gathers is closed to ClassifyLine until mLearning is off, so the same rules can decide
 * differently in the import. Paragraphs collect in mParagraphs until the last step.
 */
#include "interchange/Import/KVTextImportObject.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <utility>

#include "Common/Streams/KVIStream.h"
#include "Common/Strings/KVByteScan.h"
#include "Common/Strings/KVString.h"
#include "interchange/Import/KVTextDecoder.h"
#include "script/Text/KVSPText.h"

namespace {

using namespace KVElementTypes;

// Compared with the whole text of a one-word line, not as prefixes, so MORE inside a longer line
// does not drop that line.
constexpr const char* kPageMarkers[] = {"(CONTINUED)", "CONTINUED:", "CONTINUED", "MORE)", "MORE"};
constexpr const char16_t* kHeadingPrefixes[] = {u"INT", u"EXT", u"I/E"};
constexpr const char16_t* kTransitionPrefixes[] = {u"FADE", u"CUT", u"JUMP", u"DISSOLVE)", u"BACK"};
// This limit is exclusive and the one for dialogue inclusive: a longest line of 90 bytes still
// counts as short, and so does dialogue of at most 60.
constexpr int kShortLineLimit = 91;
constexpr int kShortDialogueLimit = 60;
constexpr int kManyBlankLinesPercent = 40;
constexpr int kLengthTolerance = 10;

bool IsLineEnd(char c) {
    return c == '\r' || c == '\n';
}

// An empty line counts as blank too, since all_of holds for an empty range.
bool IsBlankLine(std::string_view line) {
    // The indentation of a printout goes eight spaces at a time.
    const std::size_t at = KVByteScan::SkipByte(line, 0, ' ');
    return std::all_of(line.begin() + static_cast<std::ptrdiff_t>(at), line.end(),
                       [](char c) { return c == ' ' || c == '\t'; });
}

// A backward search from position 0 tries that one place, so a long line is not scanned.
bool StartsWith(const std::u16string& text, const char16_t* prefix) {
    return text.rfind(prefix, 0) == 0;
}

// Looks at the last unit alone: a full stop followed by a closing quote or parenthesis does not
// count.
bool EndsSentence(const std::u16string& text) {
    if (text.empty()) return false;
    const char16_t last = text.back();
    return last == u'.' || last == u'!' || last == u'?';
}

bool IsBlankByte(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

}  // namespace

KVTextImportObject::KVTextImportObject(KVSPText* text, KVIStream* stream, const std::string& name)
    : KVImportObject(text, stream, name), mScriptText(text) {}

KVTextImportObject::~KVTextImportObject() = default;

// The survey and the learning pass share the first half of the range, the import has the second.
// Before the first step mTotal is still 0, so the stream is asked for its size.
std::int32_t KVTextImportObject::GetStepCount() {
    return 2 * (mTotal ? mTotal : GetStream().GetSize());
}

int KVTextImportObject::ReadPosition() const {
    return mReplayingLines ? mReplayPosition : GetStream().GetPosition();
}

bool KVTextImportObject::AtEnd() const {
    return ReadPosition() >= mTotal;
}

// Starts a pass at the first byte after the signature. The decoder is reset so that nothing of a
// sequence cut in the pass before carries over. For a kept file the learning pass turns keeping
// into replaying here, and the import finds replaying already on.
void KVTextImportObject::Rewind() {
    GetStream().SetPosition(mStart);
    mReplayPosition = mStart;
    if (mDecoder) mDecoder->Reset();
    // After the first pass the lines it kept are read back instead of decoded again.
    if (mPass != Pass::kSurvey && mKeepingLines) {
        mKeepingLines = false;
        mReplayingLines = true;
    }
    mNextKeptLine = 0;
}

// On entry `blanks` holds the blank lines before this line, on return those after it. The entry
// value is saved first because it belongs to the record, while the parameter is overwritten before
// the record is filled.
std::string_view KVTextImportObject::ReadLine(KVTextImportLine* record, int& blanks) {
    const int entry = blanks;
    if (mReplayingLines) {
        blanks = 0;
        if (mNextKeptLine >= mKeptLines.size()) {
            return std::string_view();
        }
        KeptLine& kept = mKeptLines[mNextKeptLine++];
        blanks = kept.blanks;
        mReadBlank = kept.blank;
        mReplayPosition = kept.after;
        const std::string_view text =
            std::string_view(kept.inFile ? mBytes : mKeptText)
                .substr(static_cast<std::size_t>(kept.start), static_cast<std::size_t>(kept.length));
        // The survey passes no record. Learning analyses the line and notes whether its facts
        // could be kept; the import restores them where they were, and analyses the line again
        // where they were not.
        if (record) {
            if (kept.factsKept)
                record->Restore(text, entry, kept.facts);
            else if (mPass == Pass::kLearn)
                kept.factsKept = record->AnalyseKeepingFacts(text, entry, kept.facts);
            else
                record->Analyse(text, entry);
        }
        return text;
    }
    DecodeLine(blanks);
    if (record) record->Analyse(mLineView, entry);
    if (!mKeepingLines) return mLineView;
    const int length = static_cast<int>(mLineView.size());
    const int after = GetStream().GetPosition();
    KeptLine kept;
    kept.length = length;
    kept.blanks = blanks;
    kept.after = after;
    kept.inFile = mLineInFile;
    if (mLineInFile) {
        kept.start = static_cast<int>(mLineView.data() - mBytes.data());
    } else {
        // An offset, not a pointer: mKeptText grows with later lines and may move its buffer.
        kept.start = static_cast<int>(mKeptText.size());
        mKeptText += mLineView;
    }
    mKeptLines.push_back(kept);
    return mLineView;
}

// Takes one window from the stream's position, cuts the line at the first line end and sets the
// stream behind the run of line ends that follows. At the end of the file it leaves an empty line
// and no blanks.
void KVTextImportObject::DecodeLine(int& blanks) {
    blanks = 0;
    mLine.clear();
    mLineView = mLine;
    mLineInFile = false;
    KVIStream& stream = GetStream();
    const int p = stream.GetPosition();
    const int n = std::min(mTotal - p, kWindowLength);
    if (n <= 0) return;
    // The window: a view of the file read whole, or read from the stream.
    std::string_view window;
    if (!mBytes.empty()) {
        window = std::string_view(mBytes).substr(static_cast<std::size_t>(p), static_cast<std::size_t>(n));
    } else {
        mWindow.resize(static_cast<std::size_t>(n));
        stream.ReadBytes(mWindow.data(), n);
        window = mWindow;
    }
    // The first line end: the first line feed, or a carriage return before it.
    std::size_t lineEnd = window.size();
    if (const void* feed = std::memchr(window.data(), '\n', window.size()))
        lineEnd = static_cast<std::size_t>(static_cast<const char*>(feed) - window.data());
    // The search stops at the line feed already found. In "AB\r\nCD" the feed is at 3 and the
    // carriage return at 2, so the line is "AB" and its end starts at 2.
    if (const void* cr = std::memchr(window.data(), '\r', lineEnd))
        lineEnd = static_cast<std::size_t>(static_cast<const char*>(cr) - window.data());
    // A line of 3000 bytes comes out as pieces of 1024 and 1024 bytes and then the rest. The last
    // line of a file without a closing line end also passes here, if it has any bytes, and is
    // decoded as final.
    if (lineEnd == window.size()) {
        // No line end in the window: the window is a line of its own, and a sequence it cuts
        // goes on in the next one.
        const int after = p + n;
        stream.SetPosition(after);
        mDecoder->Decode(window, after >= mTotal, mLine);
        mLineView = mLine;
        return;
    }
    const std::string_view line = window.substr(0, lineEnd);
    if (!mBytes.empty() && mDecoder->PassesThrough()) {
        // The bytes before a line end of a file that is UTF-8 throughout are the line's text.
        mLineView = line;
        mLineInFile = true;
    } else {
        mDecoder->Decode(line, true, mLine);
        mLineView = mLine;
    }
    // The first line end closes the line itself and the others are blank lines: "A\n\n\nB" has
    // three ends after A, so two blanks. A run that goes on past the window is read as an empty
    // line next time, and ReadNonEmptyLine adds the counts up.
    std::size_t j = lineEnd;
    int ends = 0;
    while (j < window.size() && IsLineEnd(window[j])) {
        // A CR LF pair is one line end.
        j += (window[j] == '\r' && j + 1 < window.size() && window[j + 1] == '\n') ? 2 : 1;
        ++ends;
    }
    int after = p + static_cast<int>(j);
    // The window may cut a CR LF pair in two. Without this look at the next byte the line feed
    // would start the next window and count as a blank line.
    if (j == window.size() && window.back() == '\r' && after < mTotal) {
        char next = 0;
        if (!mBytes.empty()) {
            next = mBytes[static_cast<std::size_t>(after)];
        } else {
            stream.SetPosition(after);
            stream.ReadBytes(&next, 1);
        }
        if (next == '\n') ++after;
    }
    blanks += ends - 1;
    // Set outright, because reading the window or the extra byte has moved the stream elsewhere.
    stream.SetPosition(after);
}

// Gathers blank lines into the count for the next line with text. With 2 blanks pending, a line of
// spaces and 1 blank after it, the next line gets 1 + 2 + 1 = 4. Both sliding passes read through
// here.
void KVTextImportObject::ReadNonEmptyLine(KVTextImportLine& record, int& blanks, LineText& text) {
    for (;;) {
        if (AtEnd()) {
            // The empty view is the sign of the end: LearnStep and ImportStep finish their pass
            // when the current line's view is empty.
            record.Analyse(std::string(), blanks);
            text.view = std::string_view();
            return;
        }
        const std::string_view line = ReadLine(&record, blanks);
        if (!(mReplayingLines ? mReadBlank : IsBlankLine(line))) {
            // A line read back stays where it is; one decoded anew is overwritten by the next.
            if (mReplayingLines) {
                text.view = line;
            } else {
                text.owned.assign(line);
                text.view = text.owned;
            }
            return;
        }
        // A blank line adds itself to the blank lines before the next one.
        blanks += record.blankLinesBefore + 1;
        record.Analyse(std::string(), 0);
    }
}

// Answers true while there is more to do and false from the final step, which fills the script.
// The first call also measures the file and chooses the decoder. An empty file still goes through
// the passes, one call for each, before the final step.
bool KVTextImportObject::DoStep(std::int32_t& progress) {
    if (!mDecoder) {
        KVIStream& stream = GetStream();
        mTotal = stream.GetSize();
        stream.SetPosition(0);
        mKeepingLines = mTotal <= mKeptLinesLimit;
        if (mKeepingLines && mTotal > 0) {
            // A file whose lines are kept is read whole once: the character set is decided on
            // its bytes and the windows are views of them.
            mBytes.resize(static_cast<std::size_t>(mTotal));
            stream.ReadBytes(mBytes.data(), mTotal);
            mDecoder = std::make_unique<KVTextDecoder>(std::string_view(mBytes));
            // Roughly one line in 40 bytes, the lines of a printout saved as text.
            mKeptLines.reserve(static_cast<std::size_t>(mTotal / 40));
        } else {
            mDecoder = std::make_unique<KVTextDecoder>(stream);
        }
        // Rewind returns to this place in each pass, so the signature is not read as text.
        mStart = mDecoder->GetSignatureLength();
        stream.SetPosition(mStart);
    }
    // Lines of up to kStepBytes of the file a step, within one pass: a step per line would
    // spend more on reporting progress than on the line.
    const Pass pass = mPass;
    const int begin = mPosition;
    // The pass is compared with the copy taken before the loop: a change of mPass ends the step,
    // so one step does not mix two passes and the progress below is worked out for the pass that
    // ran.
    do {
        switch (pass) {
            case Pass::kSurvey:
                SurveyStep();
                break;
            case Pass::kLearn:
                LearnStep();
                break;
            case Pass::kImport:
                ImportStep();
                break;
            case Pass::kDone:
                break;
        }
    } while (mPass == pass && pass != Pass::kDone && mPosition - begin < kStepBytes);
    // Lines read back move the stream once a step, to where they have read.
    if (mReplayingLines) GetStream().SetPosition(mReplayPosition);
    // For a file of 1000 bytes, standing at byte 600 reports 300 in the survey, 800 in the
    // learning pass and 1600 in the import.
    switch (pass) {
        case Pass::kSurvey:
            progress = mPosition / 2;
            break;
        case Pass::kLearn:
            progress = (mTotal + mPosition) / 2;
            break;
        case Pass::kImport:
            progress = mTotal + mPosition;
            break;
        case Pass::kDone:
            break;
    }
    // The paragraphs go into the script in a step of their own, after the reading.
    if (pass == Pass::kDone) {
        progress = GetStepCount();
        // The stream was read to its end: the import pass is complete.
        GetStream().SetPosition(mTotal);
        if (mScriptText) mParagraphs.FillScript(*mScriptText);
    }
    return pass != Pass::kDone;
}

// Reads one line, or at the end of the file turns the counts into mShortLines and mBlankPercent,
// which the later passes rely on.
void KVTextImportObject::SurveyStep() {
    if (mPosition == 0) Rewind();
    if (AtEnd()) {
        // True when no line reaches 91 bytes, which is taken as a sign that the text was wrapped
        // by hard line ends. A file without lines gets 0 percent instead of a division by zero.
        mShortLines = mLongestLine < kShortLineLimit;
        mBlankPercent =
            mLineCount ? static_cast<int>(static_cast<double>(mBlankLines) * 100.0 / mLineCount) : 0;
        mPass = Pass::kLearn;
        mPosition = 0;
        return;
    }
    int blanks = 0;
    const std::string_view line = ReadLine(nullptr, blanks);
    // Blank lines inside a run of line ends are lines too.
    mLineCount += 1 + blanks;
    mBlankLines += blanks;
    // Leading control bytes, tabs among them, do not count towards the line's length; leading
    // spaces do.
    std::size_t lead = 0;
    while (lead < line.size() && static_cast<unsigned char>(line[lead]) < 0x20) ++lead;
    const bool blank = IsBlankLine(line);
    // ReadLine has just appended this line, so the last entry is the right one. The stored flag is
    // the plain IsBlankLine answer; a line of control bytes alone raises the blank count below
    // without being marked blank.
    if (mKeepingLines) mKeptLines.back().blank = blank;
    if (lead == line.size() || blank) ++mBlankLines;
    mLongestLine = std::max(mLongestLine, static_cast<int>(line.size() - lead));
    mPosition = ReadPosition();
}

void KVTextImportObject::MoveOnALine() {
    // The records move on a line: the next one is analysed afresh at the next step, in the room
    // the one before the previous leaves. They stay where they are; only the roles turn.
    KVTextImportLine* const before = mPrevious;
    mPrevious = mCurrent;
    mCurrent = mNext;
    mNext = before;
    // Two texts serve three records because the raw text of the previous line is not needed again.
    std::swap(mCurrentText, mNextText);
}

// Classifies the current line with the next one already read, then moves the window on. mLearning
// stays on for the whole pass, so lengths and indentations gathered so far do not influence the
// lines still to come.
void KVTextImportObject::LearnStep() {
    if (mPosition == 0) {
        mUpperActionCount = mMixedActionCount = mSpacedDialogueCount = mUnspacedDialogueCount = 0;
        mActionUpper = mDialogueSpaced = false;
        mLearning = true;
        mMultiCamera = false;
        Rewind();
        int blanks = 0;
        ReadNonEmptyLine(*mCurrent, blanks, *mCurrentText);
    }
    // Cleared before reading, since at the end of the file nothing is read into them and what an
    // older line left there would be taken for one more line.
    mNextText->view = std::string_view();
    mNext->Analyse(std::string(), 0);
    if (!AtEnd()) ReadNonEmptyLine(*mNext, mPendingBlankLines, *mNextText);
    // A page marker is neither classified nor counted, but it still takes its turn as a neighbour
    // in the window.
    if (!mCurrentText->view.empty() && !IsPageMarkerLine(*mCurrent)) {
        const bool firm = ClassifyLine(*mCurrent, *mNext, *mPrevious);
        RecordStatistics(firm, *mCurrent, *mPrevious);
    }
    MoveOnALine();
    if (mCurrentText->view.empty()) {
        // The averages and flags are worked out before the import's first line is classified,
        // because that pass reads them.
        FinishLearning();
        mPass = Pass::kImport;
        mLearning = false;
        mPosition = 0;
        return;
    }
    mPosition = ReadPosition();
}

// Same window as in LearnStep, but the decisions now draw on the statistics, and the line goes
// into mParagraphs.
void KVTextImportObject::ImportStep() {
    if (mPosition == 0) {
        Rewind();
        ReadNonEmptyLine(*mCurrent, mPendingBlankLines, *mCurrentText);
    }
    mNextText->view = std::string_view();
    mNext->Analyse(std::string(), 0);
    if (!AtEnd()) ReadNonEmptyLine(*mNext, mPendingBlankLines, *mNextText);
    if (!mCurrentText->view.empty() && !IsPageMarkerLine(*mCurrent)) {
        ClassifyLine(*mCurrent, *mNext, *mPrevious);
        // Where lines are long, a line is a paragraph of its own. Where they are short, a line of
        // the same element as the one before may be its continuation. In a file with long lines
        // but short dialogue, just the dialogue is joined.
        bool newParagraph = true;
        if (mShortLines) {
            if (mCurrent->elementType == mPrevious->elementType) newParagraph = StartsNewParagraph(*mCurrent);
        } else if (mShortDialogue && mCurrent->elementType == kDialogue) {
            if (mPrevious->elementType == kDialogue) newParagraph = StartsNewParagraph(*mCurrent);
        }
        AppendLine(mCurrentText->view, *mCurrent, newParagraph);
    }
    MoveOnALine();
    if (mCurrentText->view.empty()) {
        mPass = Pass::kDone;
        mPosition = 0;
        return;
    }
    mPosition = ReadPosition();
}

// Finds lines that belong to the printed page. "Page 12." passes the first test: two words, at
// most ten units and a digit right after the blank.
bool KVTextImportObject::IsPageMarkerLine(const KVTextImportLine& line) {
    const std::u16string& units = line.Units();
    if (line.wordCount == 2 && units.size() <= 10 && StartsWith(units, u"Page ") && units.size() > 5 &&
        u_isdigit(units[5]))
        return true;
    if (line.wordCount != 1) return false;
    for (const char* marker : kPageMarkers)
        if (line.text == marker) return true;
    // A bare number counts as a page number below 500: "45." is dropped, while "1999" goes on to
    // be classified.
    return units.size() <= 5 && !units.empty() && u_isdigit(units[0]) && std::atoi(line.text.c_str()) < 500;
}

// The first rule that fits decides, so their order matters: what the previous line demands, then
// lines not in upper case, then upper-case shapes from telling to vague. `previous` must already
// have its element. The answer says how far to trust the decision; RecordStatistics learns lengths
// and indentations from firm ones alone.
bool KVTextImportObject::ClassifyLine(KVTextImportLine& current, const KVTextImportLine& next,
                                      const KVTextImportLine& previous) {
    auto decide = [&current](KVElementTypeID type, bool firm) {
        current.elementType = type;
        return firm;
    };
    const KVElementTypeID upperKind = mActionUpper ? kAction : kSceneHeading;
    const std::u16string& units = current.Units();
    const int length = static_cast<int>(units.size());
    if (previous.elementType == kParenthetical) {
        if (current.hasCloseParen) return decide(kParenthetical, true);
        if (ElementForIndent(current.indent) == kParenthetical) return decide(kParenthetical, true);
    } else if (previous.elementType == kCharacter) {
        // After a character name comes speech, whatever its case, so a shouted "STOP!" does not
        // become a heading.
        return decide(current.HasParentheticalShape() ? kParenthetical : kDialogue, true);
    }
    if (!current.upperCase) {
        switch (previous.elementType) {
            case kSceneHeading:
            case kTransition:
                return decide(kAction, true);
            case kAction:
                return decide(kAction, false);
            case kParenthetical:
                if (current.HasParentheticalShape()) return decide(kParenthetical, true);
                // A parenthetical stays open over several lines until one has the closing
                // parenthesis; after that the text is dialogue again.
                if (previous.hasCloseParen) return decide(kDialogue, false);
                return decide(kParenthetical, true);
            case kDialogue: {
                if (current.HasParentheticalShape()) return decide(kParenthetical, true);
                // Dialogue ends at a blank line, after a line clearly shorter than the average, as
                // the last line of a wrapped speech is, or at a line longer than the dialogue
                // learnt. With an average of 35 and a maximum of 45, a previous line of 12 or a
                // current one of 50 makes this action. While learning, the blank line alone
                // decides.
                const bool action = (!mShortLines && !mShortDialogue) || current.blankLinesBefore > 0 ||
                                    CompareWithElementLength(previous.Length(), kDialogue) == 1 ||
                                    CompareWithElementLength(length, kDialogue) == 2;
                return decide(action ? kAction : kDialogue, false);
            }
            default:
                return decide(kAction, false);
        }
    }
    if (current.startsWithDigit || current.numberRepeated) return decide(kSceneHeading, false);
    if (current.wordCount >= 1 && current.wordCount <= 6) {
        // A closing colon is firm evidence, as in "CUT TO:"; "CUT TO BLACK" is found by its prefix
        // and is not firm.
        if (!units.empty() && units.back() == u':') return decide(kTransition, true);
        for (const char16_t* prefix : kTransitionPrefixes)
            if (StartsWith(units, prefix)) return decide(kTransition, false);
    }
    // The unit at index 4 tells the abbreviation from a longer word: it is the blank in "INT.
    // HOUSE" but the R in "INTERIOR". The length test comes first so that a bare "INT." does not
    // read past its end.
    for (const char16_t* prefix : kHeadingPrefixes) {
        if (StartsWith(units, prefix) && (length < 5 || KVTextImportLine::IsSeparator(units[4])))
            return decide(kSceneHeading, true);
    }
    // A hyphen after a blank marks a heading such as "KITCHEN - DAY"; the one in "JEAN-LUC"
    // follows a letter and does not.
    for (std::size_t i = 1; i < units.size(); ++i)
        if (units[i] == u'-' && units[i - 1] < 0x21) return decide(kSceneHeading, false);
    if (mMultiCamera && StartsWith(units, u"ACT ")) return decide(kAct, true);
    if (!EndsSentence(units)) {
        bool candidate = false;
        // AppendLine fills this set during the import, so the test finds nothing while learning. A
        // known name is still taken as action when the next line is too long for dialogue.
        if (mCharacterNames.count(current.text)) {
            if (next.letterToUpper) return decide(kCharacter, true);
            if (CompareWithElementLength(next.Length(), kDialogue) == 2) return decide(kAction, false);
            return decide(kCharacter, true);
        }
        if (next.upperCase) {
            candidate = false;
        } else if (next.HasParentheticalShape()) {
            candidate = true;
        } else if (current.wordCount <= 4 && current.hasOpenParen && !current.startsWithParen &&
                   current.endsWithParen) {
            candidate = true;
        } else {
            candidate = ElementForIndent(current.indent) == kCharacter;
        }
        if (candidate) return decide(kCharacter, true);
    }
    // An upper-case action line that broke off without ending its sentence is taken to go on here.
    const std::u16string& previousUnits = previous.Units();
    if (previous.elementType == kAction && previous.endsUpper && !EndsSentence(previousUnits))
        return decide(kAction, false);
    if (next.upperCase || previous.elementType == kTransition || current.wordCount > 2)
        return decide(upperKind, false);
    if (!next.letterToUpper && CompareWithElementLength(next.Length(), kDialogue) == 2)
        return decide(kAction, false);
    if (EndsSentence(units)) return decide(upperKind, false);
    // What is left is at most two words without a closing sentence mark before a line not in upper
    // case: "JOHN" ends here as a character, while "BANG!" took the upper-case default above.
    return decide(kCharacter, false);
}

// Keeps what the import will compare with. Decisions that are not firm add nothing but the case of
// a line that follows a scene heading, unless that line was taken for a character.
void KVTextImportObject::RecordStatistics(bool firm, const KVTextImportLine& current,
                                          const KVTextImportLine& previous) {
    const KVElementTypeID type = current.elementType;
    if (firm) {
        // Indentation 0 is left out, so ElementForIndent has no answer for a line at the margin.
        if (current.indent != 0 && (type == kCharacter || type == kParenthetical || type == kDialogue)) {
            auto found = std::find_if(mIndentStats.begin(), mIndentStats.end(), [&](const IndentStat& stat) {
                return stat.indent == current.indent && stat.type == type;
            });
            if (found != mIndentStats.end())
                ++found->count;
            else
                mIndentStats.push_back({1, current.indent, type});
        }
        const int bytes = static_cast<int>(current.text.size());
        auto found = std::find_if(mElementStats.begin(), mElementStats.end(),
                                  [&](const ElementStat& stat) { return stat.type == type; });
        if (found != mElementStats.end()) {
            ++found->count;
            found->totalBytes += bytes;
            found->maxBytes = std::max(found->maxBytes, bytes);
        } else {
            mElementStats.push_back({1, bytes, bytes, 0, type});
        }
        if (type == kDialogue) {
            ++(current.blankLinesBefore > 0 ? mSpacedDialogueCount : mUnspacedDialogueCount);
            return;
        }
        if (type != kAction) return;
    } else if (previous.elementType != kSceneHeading || type == kCharacter) {
        return;
    }
    // Reached by firm action lines and by lines counted for their place after a heading. While
    // learning, upper-case lines fall back to Scene Heading, so the place has to speak for them.
    ++(current.upperCase ? mUpperActionCount : mMixedActionCount);
}

// The division is sound because an entry starts with a count of 1. A tie leaves both flags false:
// five upper-case and five mixed action lines mean mixed.
void KVTextImportObject::FinishLearning() {
    for (ElementStat& stat : mElementStats) stat.averageBytes = stat.totalBytes / stat.count;
    mActionUpper = mUpperActionCount > mMixedActionCount;
    mDialogueSpaced = mSpacedDialogueCount > mUnspacedDialogueCount;
    mMultiCamera = mActionUpper && mDialogueSpaced;
    auto dialogue = std::find_if(mElementStats.begin(), mElementStats.end(),
                                 [](const ElementStat& stat) { return stat.type == kDialogue; });
    mShortDialogue = dialogue != mElementStats.end() && dialogue->maxBytes <= kShortDialogueLimit;
    // Points into mElementStats, so no entry may be added after this; RecordStatistics is called
    // by the learning pass alone.
    mDialogueStat = dialogue != mElementStats.end() ? &*dialogue : nullptr;
}

// Answers 0 for about the average, 1 for clearly shorter, 2 for longer than the longest learnt,
// and -1 when nothing can be said. With an average of 35 and a maximum of 48, a length of 40 gives
// 0, 20 gives 1, 55 gives 2, and 47 gives -1.
int KVTextImportObject::CompareWithElementLength(int length, KVElementTypeID type) const {
    if (mLearning) return -1;
    if (!mShortLines && !(type == kDialogue && mShortDialogue)) return -1;
    // The statistics stand still once learnt: Dialogue's, asked for on most lines, is found once.
    const ElementStat* found = type == kDialogue ? mDialogueStat : nullptr;
    if (type != kDialogue) {
        const auto at = std::find_if(mElementStats.begin(), mElementStats.end(),
                                     [type](const ElementStat& stat) { return stat.type == type; });
        if (at != mElementStats.end()) found = &*at;
    }
    if (!found) return -1;
    if (std::abs(length - found->averageBytes) < kLengthTolerance) return 0;
    if (found->averageBytes > length) return 1;
    if (length > found->maxBytes) return 2;
    return -1;
}

// The element first recorded at this indentation answers; 0 means that nothing is known.
KVElementTypeID KVTextImportObject::ElementForIndent(int indent) const {
    if (mLearning) return 0;
    for (const IndentStat& stat : mIndentStats)
        if (stat.indent == indent) return stat.type;
    return 0;
}

// ImportStep asks this for a line of the same element as the one before. Action needs a blank line
// between, or two where blanks make up 40 percent or more of the file, as in double-spaced text.
// Elements not named here join whatever the blanks.
bool KVTextImportObject::StartsNewParagraph(const KVTextImportLine& current) const {
    if (current.elementType == kSceneHeading || current.elementType == kTransition) return true;
    if (current.elementType != kAction) return false;
    return current.blankLinesBefore >= (mBlankPercent >= kManyBlankLinesPercent ? 2 : 1);
}

// Takes the name into mCharacterNames first, so that ClassifyLine knows it when it comes again.
void KVTextImportObject::AppendLine(std::string_view raw, const KVTextImportLine& record, bool newParagraph) {
    if (record.elementType == kCharacter) mCharacterNames.insert(record.text);
    // The first line has no paragraph to join, so it is added whatever was decided.
    const bool add = newParagraph || mParagraphs.IsEmpty();
    if (record.sceneNumber.empty()) {
        // Without a scene number taken the record holds the line trimmed of its blanks, and its
        // units.
        const std::u16string& units = record.Units();
        add ? mParagraphs.AddUnits(units, record.elementType)
            : mParagraphs.JoinUnits(units, record.elementType);
        return;
    }
    // The leading scene number taken from the line is left out of its text.
    std::size_t first = 0;
    while (first < raw.size() && IsBlankByte(raw[first])) ++first;
    while (first < raw.size() && static_cast<unsigned char>(raw[first]) >= 0x21) ++first;
    while (first < raw.size() && static_cast<unsigned char>(raw[first]) < 0x21) ++first;
    std::size_t last = raw.size();
    while (last > first && IsBlankByte(raw[last - 1])) --last;
    // For "  12  INT. HOUSE - DAY" the loops pass the indentation, the run "12" and the blanks
    // after it, which leaves "INT. HOUSE - DAY".
    const std::string_view text = raw.substr(first, last - first);
    add ? mParagraphs.Add(text, record.elementType) : mParagraphs.Join(text, record.elementType);
    // Set after the line is in, because the number goes to the last paragraph.
    mParagraphs.SetLastSceneNumber(record.sceneNumber);
}

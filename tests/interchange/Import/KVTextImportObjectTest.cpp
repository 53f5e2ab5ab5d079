// A screenplay kept as plain text read into a script: elements found, scene numbers taken, page
// numbers and CONTINUED lines dropped, hard-wrapped lines joined, and the same file in other line
// ends and character sets read alike.
#include "interchange/Import/KVTextImportObject.h"

#include <gtest/gtest.h>

#include <random>
#include <tuple>
#include <utility>
#include <vector>

#include "Common/Text/KVPositionSpec.h"
#include "script/Numbers/KVSceneNumberMgr.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "tests/interchange/support/ICFixture.h"

namespace {

using namespace ScriptTesting::ElementShorthands;
using InterchangeTesting::ICFixture;
using ScriptTesting::SCParagraph;

// Elements with blank lines between them, a parenthetical, an extension, a transition and a
// numbered scene heading.
const std::string kSpacedScript =
    "INT. KITCHEN - DAY\n"
    "\n"
    "Anna pours coffee.\n"
    "\n"
    "ANNA\n"
    "Good morning.\n"
    "\n"
    "BOB (V.O.)\n"
    "(sleepy)\n"
    "Morning.\n"
    "\n"
    "CUT TO:\n"
    "\n"
    "12 EXT. GARDEN - NIGHT 12\n"
    "\n"
    "Rain falls.\n";

// What kSpacedScript must become. Blank lines leave no paragraph, and the number before the garden
// heading is not part of its text; it is looked up separately by position in the script.
const std::vector<SCParagraph> kSpacedParagraphs{
    {"INT. KITCHEN - DAY", SH},
    {"Anna pours coffee.", A},
    {"ANNA", C},
    {"Good morning.", D},
    {"BOB (V.O.)", C},
    {"(sleepy)", P},
    {"Morning.", D},
    {"CUT TO:", T},
    {"EXT. GARDEN - NIGHT 12", SH},
    {"Rain falls.", A},
};

// The search goes on behind the text just put in, so a replacement may contain what it replaces.
// For "a\nb" with "\n" made "\r\n", the match at 1 is replaced and the search resumes at 3;
// resuming at 1 would find the same line feed without end. from must not be empty, since an empty
// string is found at every position.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

class KVTextImportObjectTest : public ICFixture {
protected:
    // Gives back whether the import was complete and asserts nothing, because a cancelled import
    // is expected to answer false. Several tests import one file after another into the same mText
    // and compare the whole text each time, so they count on an import replacing what was there.
    bool Import(const std::string& bytes) {
        KVMemObject block = BlockOf(bytes);
        KVIStream stream(block);
        KVTextImportObject importer(mText, &stream, "Pilot.txt");
        importer.RunImport();
        return importer.IsComplete();
    }
    std::string SceneNumberAt(int offset) {
        return mText->GetTextData().GetSceneNumberMgr()->GetSceneNumberAt(KVPositionSpec(offset));
    }
};

TEST_F(KVTextImportObjectTest, ASpacedScriptGetsItsElementsAndItsSceneNumber) {
    ASSERT_TRUE(Import(kSpacedScript));
    EXPECT_EQ(kSpacedParagraphs, Paragraphs());
    // Script positions count UTF-16 units, so the heading is searched for in the converted text
    // and not in the UTF-8 bytes.
    const std::u16string all = KVString(ScriptTesting::ContentOf(*mText)).ToUTF16();
    EXPECT_EQ("12", SceneNumberAt(static_cast<int>(all.find(u"EXT. GARDEN"))));
}

TEST_F(KVTextImportObjectTest, HardWrappedLinesAreJoinedAndPageMarkersDropped) {
    // The lone page number, CONTINUED: and Page 3 stand between two action lines. They must vanish
    // without gluing "Bob enters." to the sentence before them, while the wrapped line above is
    // joined with one space.
    const std::string printout =
        "INT. HOUSE - DAY\n"
        "Anna walks to the window and\n"
        "looks out at the rain.\n"
        "                                   2.\n"
        "CONTINUED:\n"
        "Page 3\n"
        "Bob enters.\n";
    ASSERT_TRUE(Import(printout));
    EXPECT_EQ((std::vector<SCParagraph>{{"INT. HOUSE - DAY", SH},
                                        {"Anna walks to the window and looks out at the rain.", A},
                                        {"Bob enters.", A}}),
              Paragraphs());
}

TEST_F(KVTextImportObjectTest, LinesAreClassifiedByTheRules) {
    // ClassifyLine is called directly and RunImport never runs, so the stream can be empty.
    KVMemObject block = BlockOf(std::string());
    KVIStream stream(block);
    KVTextImportObject importer(mText, &stream, "t.txt");
    struct Case {
        const char* previous;
        KVElementTypeID previousType;
        const char* line;
        const char* next;
        KVElementTypeID type;
        bool firm;
    };
    // Pairs that differ in one point show the rules: "(beat)" after a character name is a
    // parenthetical, but with words after the bracket it is dialogue. CUT TO: is a firm transition
    // and FADE OUT. is not. A heading that opens with INT. is firm, while one that begins with a
    // digit is a heading without being firm, even where, as in "1ST FLOOR LANDING", the digit is
    // no scene number.
    const std::vector<Case> cases{
        {"", A, "INT. KITCHEN - DAY", "", SH, true},
        {"", A, "CUT TO:", "", T, true},
        {"", A, "FADE OUT.", "", T, false},
        {"", A, "JOHN (V.O.)", "He speaks.", C, true},
        {"", C, "(beat)", "", P, true},
        {"", C, "(beat) He turns.", "", D, true},
        {"", SH, "She sits.", "", A, true},
        {"", A, "12 INT. HOUSE - DAY 12", "", SH, false},
        {"", A, "1ST FLOOR LANDING", "", SH, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        KVTextImportLine previous, current, next;
        previous.Analyse(c.previous, 0);
        // Set after Analyse, which resets the element type along with the rest of the record.
        previous.elementType = c.previousType;
        current.Analyse(c.line, 0);
        next.Analyse(c.next, 0);
        // The arguments are not in reading order: the line itself, the one after it, then the one
        // before it. The element found is written into current, and the return value only says
        // whether the choice is firm.
        const bool firm = importer.ClassifyLine(current, next, previous);
        EXPECT_EQ(c.type, current.elementType);
        EXPECT_EQ(c.firm, firm);
    }
}

TEST_F(KVTextImportObjectTest, PageNumbersAndMarkersAreRecognised) {
    struct Case {
        const char* line;
        bool marker;
    };
    // A bare number passes with or without a full stop, but 500 is too high to be taken for a
    // page. Page needs digits after it. Brackets matter for one word and not for the other: MORE
    // is a marker and (MORE) is not, while CONTINUED counts both ways.
    for (const Case& c : {Case{"Page 12", true}, Case{"34", true}, Case{"12.", true}, Case{"500", false},
                          Case{"(MORE)", false}, Case{"MORE", true}, Case{"CONTINUED:", true},
                          Case{"(CONTINUED)", true}, Case{"Page twelve", false}}) {
        SCOPED_TRACE(c.line);
        KVTextImportLine line;
        line.Analyse(c.line, 0);
        EXPECT_EQ(c.marker, KVTextImportObject::IsPageMarkerLine(line));
    }
}

TEST_F(KVTextImportObjectTest, TheLeadingSceneNumberIsTakenOnlyWhenItIsOne) {
    struct Case {
        const char* line;
        const char* text;
        const char* number;
        bool repeated;
    };
    // A number is taken only when a scene heading follows it, and it may carry a letter, as in 7A.
    // numberRepeated tells that the same number also closes the line. Where the number is not
    // taken, the text keeps it and sceneNumber stays empty.
    for (const Case& c : {Case{"12 INT. HOUSE - DAY 12", "INT. HOUSE - DAY", "12", true},
                          Case{"7A EXT. ROAD", "EXT. ROAD", "7A", false},
                          Case{"1ST FLOOR LANDING", "1ST FLOOR LANDING", "", false},
                          Case{"3 men enter.", "3 men enter.", "", false}}) {
        SCOPED_TRACE(c.line);
        KVTextImportLine line;
        line.Analyse(c.line, 0);
        EXPECT_EQ(c.text, line.text);
        EXPECT_EQ(c.number, line.sceneNumber);
        EXPECT_EQ(c.repeated, line.numberRepeated);
        // The flag describes the line as it came in, so it is true even where the number has been
        // cut off and the text now begins with a letter.
        EXPECT_TRUE(line.startsWithDigit);
    }
}

// Before, a number at the start of a line that was not taken as a scene number (a count, an
// ordinal) was cut from the imported text.
TEST_F(KVTextImportObjectTest, ANumberThatIsNoSceneNumberStaysInTheText) {
    ASSERT_TRUE(Import("INT. HOUSE - DAY\n\n3 men enter.\n"));
    EXPECT_EQ((std::vector<SCParagraph>{{"INT. HOUSE - DAY", SH}, {"3 men enter.", A}}), Paragraphs());
}

// Before, CR LF ends counted a blank line before every line, the character set was guessed
// anew for every 1024-byte window, and a sequence cut by a window's end was lost.
TEST_F(KVTextImportObjectTest, OtherLineEndsAndCharacterSetsReadAsTheLFUTF8FileDoes) {
    const std::string utf8 =
        Replaced(kSpacedScript, "Anna pours coffee.", "Anna pours caf\xC3\xA9 \xE2\x80\x9Cnoir\xE2\x80\x9D.");
    ASSERT_TRUE(Import(utf8));
    const std::vector<SCParagraph> reference = Paragraphs();
    // The changed sentence keeps the reference from equalling kSpacedParagraphs, so only the
    // number of paragraphs is checked here.
    ASSERT_EQ(kSpacedParagraphs.size(), reference.size());
    // Windows-1252 writes the accented letter and the two quotes as single bytes. In these places
    // they are not valid UTF-8, which is what tells the two character sets apart.
    std::string windows1252 = Replaced(utf8, "\xC3\xA9", "\xE9");
    windows1252 = Replaced(windows1252, "\xE2\x80\x9C", "\x93");
    windows1252 = Replaced(windows1252, "\xE2\x80\x9D", "\x94");
    struct Case {
        const char* name;
        std::string bytes;
    };
    const std::vector<Case> cases{
        {"CR LF", Replaced(utf8, "\n", "\r\n")},
        {"CR", Replaced(utf8, "\n", "\r")},
        {"byte-order mark", "\xEF\xBB\xBF" + utf8},
        {"Windows-1252", windows1252},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Import(c.bytes));
        EXPECT_EQ(reference, Paragraphs());
    }
}

TEST_F(KVTextImportObjectTest, ACharacterAcrossTheWindowsEndIsReadWhole) {
    std::string line = "INT. HOUSE - DAY\n\n";
    const std::size_t start = line.size();
    // The euro sign starts on the last byte of the window that begins with its line: one of its
    // three bytes lies inside and two outside. The assertion on the position of " and" fails if a
    // change to the line moves it off that edge.
    line += std::string(KVTextImportObject::kWindowLength - 1, 'a');
    line += "\xE2\x82\xAC and more.\n";
    ASSERT_EQ(start + KVTextImportObject::kWindowLength + 2, line.find(" and"));
    ASSERT_TRUE(Import(line));
    const std::string content = ScriptTesting::ContentOf(*mText);
    EXPECT_NE(std::string::npos, content.find("\xE2\x82\xAC")) << "the euro sign is whole";
    EXPECT_EQ(std::string::npos, content.find("\xEF\xBF\xBD")) << "no replacement character";
}

TEST_F(KVTextImportObjectTest, OutsideDataNeverStopsTheImport) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    std::string noCharset;
    // 37 is odd, so any 256 values of i in a row give every byte value once. The 4096 bytes hold
    // each value 16 times and are the same on every run.
    for (int i = 0; i < 4096; ++i) noCharset += static_cast<char>((i * 37 + 11) % 256);
    const std::vector<Case> cases{
        {"empty", ""},
        {"blank lines", std::string(10000, '\n')},
        {"one long line", std::string(200000, 'x')},
        {"bytes of no character set", noCharset},
        {"NUL bytes", std::string(3000, '\0')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(Import(c.bytes));
    }
}

// The lines of a file read whole once and those read again from the stream in each pass give the
// same paragraphs, elements and scene numbers, whatever the line ends, character set and length.
TEST_F(KVTextImportObjectTest, AFileReadWholeGivesWhatTheStreamReadPassByPassGives) {
    const std::string utf8 =
        Replaced(kSpacedScript, "Anna pours coffee.", "Anna pours caf\xC3\xA9 \xE2\x80\x9Cnoir\xE2\x80\x9D.");
    std::string noCharset;
    for (int i = 0; i < 4096; ++i) noCharset += static_cast<char>((i * 37 + 11) % 256);
    std::string longLines = kSpacedScript;
    // The first line is longer than a window and ends in CR LF. The second has one space less than
    // a window, so its CR is the window's last byte and its LF the first byte beyond. The file
    // then ends on a lone CR.
    longLines += std::string(KVTextImportObject::kWindowLength + 7, 'w') + "\r\n\r\n";
    longLines += std::string(KVTextImportObject::kWindowLength - 1, ' ') + "\r\nBOB\r";
    const std::vector<std::pair<const char*, std::string>> cases{
        {"spaced", kSpacedScript},
        {"UTF-8", utf8},
        {"CR LF", Replaced(utf8, "\n", "\r\n")},
        {"Windows-1252", Replaced(Replaced(utf8, "\xC3\xA9", "\xE9"), "\xE2\x80\x9C", "\x93")},
        {"long lines", longLines},
        {"blank lines", std::string(3000, '\n') + "INT. A - DAY\n"},
        {"byte-order mark", "\xEF\xBB\xBF" + utf8},
        {"only a byte-order mark", "\xEF\xBB\xBF"},
        {"UTF-8 cut at the end", utf8 + "\xE2\x82"},
        // A character the window cuts is carried; the lines after it are the file's bytes again.
        {"UTF-8 character across the window", std::string(KVTextImportObject::kWindowLength - 1, 'w') +
                                                  "\xC3\xA9tail\n\nANNA\nCaf\xC3\xA9.\n" + utf8},
        {"bytes of no character set", noCharset},
    };
    // Without a script the importer only collects its paragraphs, so the two readings can be
    // compared directly. The limit has to be set before RunImport. A limit of 0 keeps no lines, so
    // each pass reads the stream again.
    const auto read = [](const std::string& bytes, int limit) {
        KVMemObject block = BlockOf(bytes);
        KVIStream stream(block);
        KVTextImportObject importer(nullptr, &stream, "Pilot.txt");
        importer.SetKeptLinesLimit(limit);
        importer.RunImport();
        EXPECT_TRUE(importer.IsComplete());
        std::vector<std::tuple<std::string, KVElementTypeID, std::string>> paragraphs;
        for (const KVImportedParagraphs::Paragraph& p : importer.GetParagraphs().GetParagraphs())
            paragraphs.emplace_back(p.text, p.type, p.sceneNumber.value_or("-"));
        return paragraphs;
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(read(bytes, 0), read(bytes, KVTextImportObject::kKeptLinesLimit));
    }
}

// Every field of a line's record.
auto FieldsOf(const KVTextImportLine& l) {
    // The tests below compare records through this tuple alone, so a field added to
    // KVTextImportLine has to be added here too, or a difference in it would pass unseen.
    return std::make_tuple(l.text, l.indent, l.wordCount, l.upperCase, l.hasOpenParen, l.startsWithParen,
                           l.hasCloseParen, l.endsWithParen, l.endsSentence, l.letterToUpper, l.endsUpper,
                           l.startsWithDigit, l.numberRepeated, l.sceneNumber, l.blankLinesBefore,
                           l.elementType, l.units);
}

// ASCII lines analysed by their short road give the record the general road gives, and so do the
// facts kept of such a line: seeded random lines of the characters the rules look at, and lines
// of a script.
TEST_F(KVTextImportObjectTest, AnASCIILineAnalysedTheShortWayEqualsTheGeneralWay) {
    // Few characters, chosen so that brackets, full stops, colons, blanks, digits and the letters
    // of INT and cut meet often in short lines.
    const std::string alphabet = std::string("  \t\r\x01\x7F(().!?:-#\"/aZbY19 ") + "INT" + "cut";
    std::vector<std::string> lines{"INT. KITCHEN - DAY",
                                   "   Anna pours coffee.",
                                   "BOB (V.O.)",
                                   "(sleepy)",
                                   "JOHN (cont'd)",
                                   "\t  CUT TO:  ",
                                   "Page 12",
                                   "((x)",
                                   "a)",
                                   ")",
                                   "(",
                                   " ",
                                   "12 EXT. GARDEN - NIGHT 12",
                                   "1ST DAY",
                                   "x (beat) (quietly)"};
    std::mt19937 random(7);
    for (int i = 0; i < 20000; ++i) {
        std::string line(random() % 24, ' ');
        for (char& c : line) c = alphabet[random() % alphabet.size()];
        lines.push_back(line);
    }
    // Longer lines of every ASCII byte but the line ends, and of letters between separators.
    for (int i = 0; i < 4000; ++i) {
        std::string line(random() % 70, ' ');
        for (char& c : line) {
            c = static_cast<char>(1 + random() % 127);
            // In every second line about two characters in three come from this small set, so
            // those lines look like words with stray characters between them; the others stay
            // almost wholly random.
            if (c == '\n' || (i % 2 == 0 && random() % 3 != 0)) c = "ab Z9"[random() % 5];
        }
        if (!line.empty() && line[0] >= '0' && line[0] <= '9') line[0] = 'x';
        lines.push_back(line);
    }
    // The four records are declared outside the loop and serve all the lines, so anything left
    // over from the line before would show up as a difference.
    KVTextImportLine shortWay;
    KVTextImportLine generalWay;
    KVTextImportLine keeping;
    KVTextImportLine restored;
    int failures = 0;
    int restores = 0;
    for (const std::string& line : lines) {
        shortWay.Analyse(line, 1);
        generalWay.AnalyseAnyText(line, 1);
        KVTextImportLine::Facts facts;
        // Told of two blank lines where the others are told of one; blankLinesBefore is set to 1
        // further down so that this alone may differ. The record has to be complete even when no
        // facts are kept, since it is compared in both cases.
        if (keeping.AnalyseKeepingFacts(line, 2, facts)) {
            // The facts kept give the record again, whatever the blank lines before it.
            restored.Analyse("OTHER (LINE)", 3);
            // Restore gets the same line again beside the facts, and must overwrite everything the
            // other line left in the record.
            restored.Restore(line, 1, facts);
            ++restores;
        } else {
            restored.Analyse(line, 1);
        }
        keeping.blankLinesBefore = 1;
        const bool same = FieldsOf(shortWay) == FieldsOf(generalWay) &&
                          FieldsOf(keeping) == FieldsOf(generalWay) &&
                          FieldsOf(restored) == FieldsOf(generalWay);
        // Counts every failing line but prints the first ten, so that one broken rule does not
        // flood the output.
        if (!same && ++failures <= 10) ADD_FAILURE() << "line \"" << line << "\"";
    }
    EXPECT_EQ(0, failures);
    // Makes sure that facts were really kept for a good part of the 24,015 lines; were they
    // refused each time, the comparison of the restored records would prove nothing.
    EXPECT_GT(restores, 10000);
}

// A line's record analysed after another line equals one analysed fresh.
TEST_F(KVTextImportObjectTest, AReusedLineRecordEqualsAFreshOne) {
    const std::vector<std::string> lines{
        "12 EXT. GARDEN - NIGHT 12",
        "   Anna pours caf\xC3\xA9.",
        "(sleepy)",
        "",
        "1ST DAY",
        "BOB (V.O.)",
        "\t  CUT TO:  ",
        "Page 12",
        "5",
        "\xE2\x80\x9CQuoted\xE2\x80\x9D words here.",
    };
    KVTextImportLine reused;
    for (const std::string& before : lines) {
        // Every line follows every other and itself, 100 pairs in all, so fields set by one kind
        // of line meet each kind that should clear them.
        for (const std::string& line : lines) {
            SCOPED_TRACE(before + " | " + line);
            reused.Analyse(before, 2);
            // Stands for the type a classified line would carry; the next Analyse has to clear it.
            reused.elementType = KVElementTypes::kDialogue;
            reused.Analyse(line, 1);
            KVTextImportLine fresh;
            fresh.Analyse(line, 1);
            EXPECT_TRUE(FieldsOf(reused) == FieldsOf(fresh));
        }
    }
}

TEST_F(KVTextImportObjectTest, ACancelledImportStopsShortOfTheEnd) {
    // The fixture's dialogs report a cancel during the import. The import then ends early and
    // shows it only through IsComplete.
    mDialogs->cancelAfter = 2;
    EXPECT_FALSE(Import(kSpacedScript));
}

}  // namespace

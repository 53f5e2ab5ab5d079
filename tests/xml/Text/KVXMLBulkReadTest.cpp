// A screenplay's plain paragraphs, scene headings among them, are put in in one insertion, in formats kept
// from the first paragraphs of their kinds: a file opened so must hold exactly what it holds read paragraph
// by paragraph (text, runs, paragraph formats and style sheets, lines, pages and the caret), and both must
// save to the same bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "Common/Files/KVFile.h"
#include "Common/Files/KVFileSpec.h"
#include "Common/Fonts/KVFontDesc.h"
#include "Common/Graphics/KVColor.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Text/KVStyleRunIterator.h"
#include "engine/format/TERunWalker.h"
#include "engine/format/TEStyleSetUp.h"
#include "script/Document/KVSPDocument.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Notes/KVScriptNote.h"
#include "script/Notes/KVScriptNoteMgr.h"
#include "script/Paragraphs/KVSPParagraphRun.h"
#include "script/Paragraphs/KVSubordinateTo.h"
#include "script/Scenes/KVScene.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCPageLines.h"
#include "tests/script/support/SCReferenceScript.h"
#include "tests/xml/Document/XMLDocumentFixture.h"
#include "tests/xml/support/XMLOpenedText.h"
#include "xml/Document/KVFolioXMLFile.h"
#include "xml/Text/KVXMLText.h"

namespace {

using xmltest::ParagraphByParagraph;
using xmltest::StateOf;

// The UTF-16 ranges of the paragraphs of a script's text.
std::vector<KVGenericRange<int>> ParagraphRanges(KVSPText& text) {
    const std::u16string units =
        text.GetUnicodeText(KVRangeSpec(0, text.GetTextLength()), KVFolioText::CaseMapping::kAsStored,
                            KVFolioText::EmbeddedMarks::kKeep);
    std::vector<KVGenericRange<int>> ranges;
    for (std::size_t start = 0;;) {
        std::size_t end = units.find(u'\r', start);
        if (end == std::u16string::npos) end = units.size();
        ranges.push_back({static_cast<int>(start), static_cast<int>(end)});
        if (end == units.size()) break;
        start = end + 1;
    }
    return ranges;
}

void Tag(KVSPText& text, KVGenericRange<int> range, int number) {
    text.ApplyFontDesc(KVFontDesc::MakeTagNumber(number), KVRangeSpec(range.start, range.end),
                       KVFolioText::UndoRecording::kNone);
}

// Tags as a writer's tagging leaves them: most cues' names (the part before a blank) each under a
// number of its own, as tagging every speaker gives; and, at random, words of other paragraphs,
// whole paragraphs, stretches over paragraph breaks and numbers given twice.
void TagAtRandom(KVSPText& text, std::mt19937& random) {
    int number = 1;
    const std::vector<KVGenericRange<int>> paragraphs = ParagraphRanges(text);
    for (const KVGenericRange<int>& paragraph : paragraphs) {
        if (paragraph.end <= paragraph.start) continue;
        const unsigned draw = random() % 10;
        if (text.GetElementTypeAt(KVRangeSpec(paragraph.start)) == KVElementTypes::kCharacter) {
            if (draw < 8)
                Tag(text, {paragraph.start, std::min(paragraph.end, paragraph.start + 4)}, number++);
        } else if (draw == 0) {
            Tag(text, paragraph, number++);
        } else if (draw == 1) {
            Tag(text, {paragraph.start, paragraph.start + 1}, number++);
        } else if (draw == 2) {
            Tag(text, {std::max(0, paragraph.start - 2), std::min(text.GetTextLength(), paragraph.end + 2)},
                number++);
        } else if (draw == 3 && number > 1) {
            Tag(text, {paragraph.start, paragraph.end}, number - 1);
        }
    }
}

// Script notes anchored at random paragraphs.
void AddNotesAtRandom(KVSPText& text, std::mt19937& random, int count) {
    const std::vector<KVGenericRange<int>> paragraphs = ParagraphRanges(text);
    KVScriptNoteMgr& notes = text.GetScriptNoteMgr();
    for (int n = 0; n < count; ++n) {
        const int at = paragraphs[random() % paragraphs.size()].start;
        const std::int32_t id =
            notes.CreateNote(KVScriptNoteMgr::Anchoring::kAnchored, KVScriptNoteMgr::kNewID, at);
        if (KVScriptNote* note = notes.GetNote(id)) note->text = "Note " + std::to_string(n) + ".";
    }
}

// The screenplays among the golden files.
std::vector<std::string> GoldenScreenplays() {
    std::vector<std::string> files;
    for (const char* folder : {KORVEL_TEST_DATA_DIR, KORVEL_TEST_DATA_DIR "/native-file-corpus"}) {
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path().extension() != ".kvx") continue;
            std::ifstream file(entry.path(), std::ios::binary);
            std::string head(512, '\0');
            file.read(head.data(), static_cast<std::streamsize>(head.size()));
            if (head.find("DocumentType=\"Script\"") != std::string::npos)
                files.push_back(entry.path().string());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

class KVXMLBulkReadTest : public xmltest::XMLDocumentFixture {
protected:
    // The file opened in bulk and paragraph by paragraph; null when either does not open.
    std::pair<KVSPDocument*, KVSPDocument*> OpenBothWays(const std::string& path) {
        KVSPDocument& bulk = MakeScreenplay();
        if (!KVFolioXMLFile::OpenXMLFile(bulk, KVFile(KVFileSpec(path)))) return {};
        const ParagraphByParagraph oneByOne;
        KVSPDocument& single = MakeScreenplay();
        if (!KVFolioXMLFile::OpenXMLFile(single, KVFile(KVFileSpec(path)))) return {};
        return {&bulk, &single};
    }

    // Opens the file in bulk and paragraph by paragraph, expects the two texts alike and both
    // saved again to the same bytes.
    void ExpectBothReadsAlike(const std::string& path, const std::string& name) {
        const auto [opened, single] = OpenBothWays(path);
        ASSERT_TRUE(opened && single);
        KVSPDocument& bulk = *opened;
        xmltest::ExpectSameState(StateOf(*bulk.GetText()), StateOf(*single->GetText()));

        const std::string bulkSaved = PathOf(name + "-bulk.kvx");
        const std::string singleSaved = PathOf(name + "-single.kvx");
        KVFolioXMLFile::WriteXMLFile(bulk, KVFileSpec(bulkSaved));
        KVFolioXMLFile::WriteXMLFile(*single, KVFileSpec(singleSaved));
        // Compared whole and reported short: a file is too long to be printed.
        EXPECT_TRUE(ReadFile(bulkSaved) == ReadFile(singleSaved))
            << "read in bulk, " << name << " saves other bytes";
    }

    // The same for the file the document saves.
    void ExpectSavedReadsAlike(KVSPDocument& made, const std::string& name) {
        const std::string path = PathOf(name + ".kvx");
        KVFolioXMLFile::WriteXMLFile(made, KVFileSpec(path));
        ExpectBothReadsAlike(path, name);
    }
};

TEST_F(KVXMLBulkReadTest, GoldenFilesReadAsParagraphByParagraph) {
    const std::vector<std::string> files = GoldenScreenplays();
    ASSERT_FALSE(files.empty());
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        ExpectBothReadsAlike(file, std::filesystem::path(file).stem().string());
    }
}

// The reads' text blocks begin at other places: before, a speech without a sentence end that
// ended its block was split at a page's foot where, inside a block, it moved whole with its cue.
TEST_F(KVXMLBulkReadTest, TheReferenceScreenplayReadsAsParagraphByParagraph) {
    KVSPDocument& made = MakeScreenplay();
    ScriptTesting::FillParagraphs(*made.GetScript(), ScriptTesting::ReferenceScriptParagraphs(124));
    ExpectSavedReadsAlike(made, "reference");
}

TEST_F(KVXMLBulkReadTest, ScriptsOfFewParagraphsReadAsParagraphByParagraph) {
    using namespace ScriptTesting::ElementShorthands;
    const std::vector<std::vector<ScriptTesting::SCParagraph>> cases = {
        {},
        {{"Alone.", A}},
        {{"One.", A}, {"Two.", A}},
        {{"One.", A}, {"Two.", A}, {"Three.", A}, {"", A}},
        {{"MARA", C}, {"Hello.", D}, {"MARA", C}, {"Again.", D}, {"", D}},
        {{"INT. HALL - DAY", SH},
         {"MARA", C},
         {"Hello.", D},
         {"INT. HALL - DAY", SH},
         {"MARA", C},
         {"Hi.", D}},
        // Past printable ASCII: accented letters and dashes go in with the rest; a tab, a delete
        // and other scripts send their paragraphs the slow way.
        {{"Caf\u00e9 au lait.", A}, {"Na\u00efve \u2014 yes.", A}, {"Plain.", A}},
        {{"A\ttab.", A}, {"Plain.", A}, {"Delete \x7f here.", A}, {"Plain.", A}},
        {{"\u65e5\u672c.", A}, {"Plain.", A}, {"\u00bfQu\u00e9?", A}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        KVSPDocument& made = MakeScreenplay();
        ScriptTesting::FillParagraphs(*made.GetScript(), cases[i]);
        ExpectSavedReadsAlike(made, "few-" + std::to_string(i));
    }
}

// Printable ASCII is taken sixteen bytes at a time: a unit past it at every place of a run, on
// both sides of every sixteen-byte step, sends that paragraph (and only that one) the slow way or
// widens it as one by one would.
TEST_F(KVXMLBulkReadTest, UnitsPastPrintableAsciiAtEveryPlaceReadAsParagraphByParagraph) {
    using namespace ScriptTesting::ElementShorthands;
    for (const std::string unusual : {"\t", "\x7f", "\x1f", "\u00e9", "\u65e5"}) {
        SCOPED_TRACE(unusual);
        std::vector<ScriptTesting::SCParagraph> paragraphs;
        for (int at = 0; at <= 40; ++at) {
            paragraphs.push_back(
                {std::string(static_cast<std::size_t>(at), 'a') + unusual + "bcdefghijklmnop", A});
            paragraphs.push_back({std::string(static_cast<std::size_t>(at + 1), 'q'), A});
        }
        KVSPDocument& made = MakeScreenplay();
        ScriptTesting::FillParagraphs(*made.GetScript(), paragraphs);
        ExpectSavedReadsAlike(made, "unusual-" + std::to_string(static_cast<unsigned char>(unusual[0])));
    }
}

// The first line where two layouts differ, in words; empty when they are the same (a long
// text's lines are too many to be printed).
std::string FirstDifferentLine(const std::vector<ScriptTesting::SCPlacedLine>& read,
                               const std::vector<ScriptTesting::SCPlacedLine>& expected) {
    const auto describe = [](const std::vector<ScriptTesting::SCPlacedLine>& lines, std::size_t i) {
        if (i >= lines.size()) return std::string("none");
        return std::to_string(lines[i].start) + " on page " + std::to_string(lines[i].page) + " at " +
               std::to_string(lines[i].top);
    };
    for (std::size_t i = 0; i < std::max(read.size(), expected.size()); ++i) {
        if (i < read.size() && i < expected.size() && read[i] == expected[i]) continue;
        return "line " + std::to_string(i) + ": " + describe(read, i) + " where a fresh layout has " +
               describe(expected, i);
    }
    return {};
}

// The collected units are kept in blocks of 32,768: runs filling a block to its end and past it,
// and runs longer than a block, among short ones, keep their units, lay out the lines read one by
// one lays out and save the bytes it saves.
TEST_F(KVXMLBulkReadTest, RunsAtAndPastTheCollectorsBlocksKeepTheirUnits) {
    using namespace ScriptTesting::ElementShorthands;
    const auto script = [](std::initializer_list<std::size_t> lengths) {
        std::vector<ScriptTesting::SCParagraph> paragraphs;
        for (const std::size_t length : lengths) {
            for (int i = 0; i < 3; ++i) paragraphs.push_back({"Short line " + std::to_string(i) + ".", A});
            std::string words;
            while (words.size() < length) words += "word ";
            words.resize(length, 'w');
            paragraphs.push_back({words, A});
        }
        return paragraphs;
    };
    const auto textOf = [](KVSPDocument& document) {
        KVSPText& text = *document.GetText();
        return text.GetUnicodeText(KVRangeSpec(0, text.GetTextLength()), KVFolioText::CaseMapping::kAsStored,
                                   KVFolioText::EmbeddedMarks::kKeep);
    };
    int file = 0;
    for (const auto& lengths : {script({10000, 9000, 8191, 5000, 1, 10200, 8193, 9999, 10100, 2}),
                                script({32767, 1, 32769, 40000, 3})}) {
        SCOPED_TRACE(file);
        KVSPDocument& made = MakeScreenplay();
        ScriptTesting::FillParagraphs(*made.GetScript(), lengths);
        const std::string path = PathOf("long-runs-" + std::to_string(++file) + ".kvx");
        KVFolioXMLFile::WriteXMLFile(made, KVFileSpec(path));
        const auto [opened, single] = OpenBothWays(path);
        ASSERT_TRUE(opened && single);
        KVSPDocument& bulk = *opened;
        EXPECT_TRUE(textOf(bulk) == textOf(*single));
        EXPECT_TRUE(textOf(bulk) == textOf(made));
        EXPECT_EQ(FirstDifferentLine(ScriptTesting::PlacedLinesOf(*bulk.GetText()),
                                     ScriptTesting::PlacedLinesOf(*single->GetText())),
                  "");
        EXPECT_TRUE(KVFolioXMLFile::GetXMLString(bulk) == KVFolioXMLFile::GetXMLString(*single));
    }
}

// A paragraph of random words (now and then a stretch without a space) of about the length.
std::string LongParagraph(std::mt19937& random, std::size_t length) {
    std::string text;
    while (text.size() < length) {
        if (random() % 40 == 0) {
            text += std::string(1 + random() % 3000, 'x');
        } else {
            text += std::string(1 + random() % 11, static_cast<char>('a' + random() % 26));
            if (random() % 9 == 0) text += '.';
        }
        text += ' ';
    }
    text.resize(length);
    return text;
}

// Paragraphs of about three quarters of a text block (where a collected block is closed), of
// about a block and of several blocks, in every element, among short ones.
std::vector<ScriptTesting::SCParagraph> LongParagraphsAtRandom(std::mt19937& random) {
    using namespace ScriptTesting::ElementShorthands;
    const KVElementTypeID types[] = {G, A, P, D, T, C};
    const std::size_t lengths[] = {7680, 10239, 10240, 10241, 15000, 20480, 33000};
    std::vector<ScriptTesting::SCParagraph> paragraphs = xmltest::RandomParagraphs(random, 40);
    for (int i = 0; i < 6; ++i) {
        const std::size_t length = lengths[random() % std::size(lengths)] + random() % 5 - 2 -
                                   (random() % 3 == 0 ? random() % 3000 : 0);
        const auto at = static_cast<std::ptrdiff_t>(random() % (paragraphs.size() + 1));
        paragraphs.insert(paragraphs.begin() + at,
                          {LongParagraph(random, length), types[random() % std::size(types)]});
    }
    return paragraphs;
}

// The offsets where a paragraph that fits in a text block with its break is cut by a block's
// start: none, as a seam ends a line.
std::vector<std::int64_t> SeamsInsideShortParagraphs(KVSPText& text) {
    constexpr std::int64_t kLargestBlock = 10240;
    std::vector<std::int64_t> seams;
    const std::vector<KVGenericRange<int>> paragraphs = ParagraphRanges(text);
    for (const std::int64_t start : ScriptTesting::BlockStartsOf(text)) {
        const auto holding = std::find_if(paragraphs.begin(), paragraphs.end(), [start](const auto& p) {
            return p.start < start && start <= p.end;
        });
        if (holding != paragraphs.end() && holding->end + 1 - holding->start <= kLargestBlock)
            seams.push_back(start);
    }
    return seams;
}

// A long paragraph was laid out with other lines read one by one than read in bulk: the one-by-one
// read cut a paragraph that fits in a block where its block grew too long, and the reads cut a
// paragraph longer than a block at other places. Whichever road filled the text, its lines are
// those of a fresh layout of the script the file was saved from.
TEST_F(KVXMLBulkReadTest, LongParagraphsLayOutAsAFreshLayoutWhicheverReadFilledTheText) {
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        KVSPDocument& made = MakeScreenplay();
        ScriptTesting::FillParagraphs(*made.GetScript(), LongParagraphsAtRandom(random));
        if (seed % 2 == 0) xmltest::FormatAtRandom(*made.GetText(), random, 40);
        ScriptTesting::MarkForLayout(*made.GetText());
        const std::vector<ScriptTesting::SCPlacedLine> fresh = ScriptTesting::PlacedLinesOf(*made.GetText());
        const std::string path = PathOf("long-paragraphs-" + std::to_string(seed) + ".kvx");
        KVFolioXMLFile::WriteXMLFile(made, KVFileSpec(path));
        ExpectBothReadsAlike(path, "long-paragraphs-" + std::to_string(seed));
        const auto [bulk, single] = OpenBothWays(path);
        ASSERT_TRUE(bulk && single);
        EXPECT_EQ(FirstDifferentLine(ScriptTesting::PlacedLinesOf(*bulk->GetText()), fresh), "") << "in bulk";
        EXPECT_EQ(FirstDifferentLine(ScriptTesting::PlacedLinesOf(*single->GetText()), fresh), "")
            << "one by one";
        EXPECT_EQ(SeamsInsideShortParagraphs(*made.GetText()), std::vector<std::int64_t>{});
        EXPECT_EQ(SeamsInsideShortParagraphs(*bulk->GetText()), std::vector<std::int64_t>{});
        EXPECT_EQ(SeamsInsideShortParagraphs(*single->GetText()), std::vector<std::int64_t>{});
    }
}

TEST_F(KVXMLBulkReadTest, RandomScriptsReadAsParagraphByParagraph) {
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        KVSPDocument& made = MakeScreenplay();
        ScriptTesting::FillParagraphs(*made.GetScript(), xmltest::RandomParagraphs(random, 120));
        // Half the scripts in the elements' own formats, the others with formats of their own.
        if (seed % 2 == 0) xmltest::FormatAtRandom(*made.GetText(), random, 30);
        ExpectSavedReadsAlike(made, "random-" + std::to_string(seed));
    }
}

// Scene headings go in with the rest: their numbers, bookmarks, labels, titles, colours, summaries,
// casts and links are given to them once the text is in, as a heading read on its own has them.
TEST_F(KVXMLBulkReadTest, HeadingsWithSceneDataReadAsParagraphByParagraph) {
    const KVColor colors[] = {KVColor::Red, KVColor::Blue, KVColor::None};
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        KVSPDocument& made = MakeScreenplay();
        ScriptTesting::FillParagraphs(*made.GetScript(), xmltest::RandomParagraphs(random, 120));
        KVScript& script = *made.GetScript();
        for (int i = 0; i < script.GetSceneCount(); ++i) {
            const KVScene scene = script.GetScene(i);
            const unsigned draw = random();
            if (draw % 5 == 0) continue;
            if (KVSPParagraphRun* run = scene.GetParagraphRunForEdit()) {
                if (draw % 2) run->SetSceneNumber(std::to_string(i + 1) + (draw % 3 ? "" : "A"));
                if (draw % 3 == 1) run->SetBookmark("Mark " + std::to_string(i));
                if (draw % 4 == 1) run->SetLabel("Label " + std::to_string(i));
            }
            if (draw % 7 < 4) scene.SetTitle("Scene " + std::to_string(i + 1));
            scene.SetColor(colors[draw % 3]);
            if (draw % 2 == 0) scene.SetSummaryText("What happens in scene " + std::to_string(i + 1) + ".");
            if (draw % 3 == 0) scene.AddCastMember("EXTRA " + std::to_string(i % 4), {}, false);
            if (draw % 6 == 1)
                scene.SetSubordinateTo(KVSubordinateTo(KVSubordinateTo::kStructurePoint, 1.0 + i % 8, i % 3));
        }
        ExpectSavedReadsAlike(made, "scene-data-" + std::to_string(seed));
    }
}

// Tagged runs go in with the rest, each with its own tag number: before, every tagged paragraph
// was a kind of its own, read the slow way with the paragraph after it.
TEST_F(KVXMLBulkReadTest, TaggedScriptsReadAsParagraphByParagraph) {
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        KVSPDocument& made = MakeScreenplay();
        ScriptTesting::FillParagraphs(*made.GetScript(), xmltest::RandomParagraphs(random, 160));
        if (seed % 3 == 0) xmltest::FormatAtRandom(*made.GetText(), random, 20);
        TagAtRandom(*made.GetText(), random);
        if (seed % 2 == 0) AddNotesAtRandom(*made.GetText(), random, 6);
        ExpectSavedReadsAlike(made, "tagged-" + std::to_string(seed));
    }
}

// A tag number neither shapes nor measures: a script tagged at random lays out the lines and
// pages it lays out untagged, as it is tagged and once saved and opened again; opened in bulk, its
// styles (one for each tag number, most set up from the record they were retagged from) are as
// setting them up afresh makes them.
TEST_F(KVXMLBulkReadTest, TaggedScriptsLayOutAsUntagged) {
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        KVSPDocument& made = MakeScreenplay();
        ScriptTesting::FillParagraphs(*made.GetScript(), xmltest::RandomParagraphs(random, 160));
        if (seed % 2 == 0) xmltest::FormatAtRandom(*made.GetText(), random, 20);
        const xmltest::TextState untagged = StateOf(*made.GetText());
        TagAtRandom(*made.GetText(), random);
        const xmltest::TextState tagged = StateOf(*made.GetText());
        EXPECT_EQ(tagged.lines, untagged.lines);
        EXPECT_EQ(tagged.pages, untagged.pages);
        const std::string path = PathOf("tags-lay-out-" + std::to_string(seed) + ".kvx");
        KVFolioXMLFile::WriteXMLFile(made, KVFileSpec(path));
        KVSPDocument& opened = MakeScreenplay();
        ASSERT_TRUE(KVFolioXMLFile::OpenXMLFile(opened, KVFile(KVFileSpec(path))));
        const xmltest::TextState read = StateOf(*opened.GetText());
        EXPECT_EQ(read.lines, untagged.lines);
        EXPECT_EQ(read.pages, untagged.pages);
        EXPECT_EQ(0, TextEngine::CountStylesSetUpOtherwise(opened.GetText()->GetEngineRef()));
    }
}

// The stretches of units whose style records hold the same bytes (but for their use counts, which
// count references, not the format): a record's index is left out, as a read one by one may hold
// two equal records where the bulk read holds one.
struct RecordRun {
    std::int64_t start = 0;
    std::int64_t end = 0;
    std::vector<unsigned char> record;
    bool operator==(const RecordRun&) const = default;
};

void PrintTo(const RecordRun& run, std::ostream* out) {
    *out << "{" << run.start << ", " << run.end << "}";
}

std::vector<RecordRun> RecordRunsOf(KVSPText& text) {
    std::vector<RecordRun> runs;
    KVStyleRunIterator walk(text, KVRangeSpec(0, text.GetTextLength()));
    KVStyleRunIterator::Span span;
    while (walk.NextSpan(&span)) {
        TextEngine::StyleRecord record;
        {
            TextEngine::RunWalker walker;
            TextEngine::OpenRunWalker(text.GetEngineRef(), span.start, &walker,
                                      TextEngine::WalkerParagraphs::kWithout);
            if (walker.style) record = *walker.style;
            TextEngine::CloseRunWalker(&walker);
        }
        record.useCount = 0;
        const auto* bytes = reinterpret_cast<const unsigned char*>(&record);
        std::vector<unsigned char> held(bytes, bytes + sizeof record);
        if (!runs.empty() && runs.back().end == span.start && runs.back().record == held) {
            runs.back().end = span.end;
            continue;
        }
        runs.push_back({span.start, span.end, std::move(held)});
    }
    return runs;
}

// Tagged paragraphs of every shape go in with the rest as they go in read one by one: the same
// text, runs and tags, every unit in a style record of the same bytes, and the same saved bytes. Each shape
// tags the cues, speeches and actions of a short script repeated, each paragraph under numbers of its own, in
// the elements' formats and in bold or underlined ones.
TEST_F(KVXMLBulkReadTest, TaggedParagraphShapesReadAsParagraphByParagraph) {
    using namespace ScriptTesting::ElementShorthands;
    // Offsets into a paragraph: from its start, or (kEnd - n, kEnd + n) from its end.
    constexpr int kEnd = 1 << 20;
    const auto at = [](KVGenericRange<int> paragraph, int offset) {
        return offset > kEnd / 2 ? paragraph.end + (offset - kEnd) : paragraph.start + offset;
    };
    const struct {
        const char* name;
        std::vector<std::pair<int, int>> tags;  // the stretches tagged, each under a number of its own
        int styles;  // KVFontDesc style bits applied over each tagged paragraph first; 0: none
    } cases[] = {
        {"at the start", {{0, 2}}, 0},         {"in the middle", {{1, 3}}, 0},
        {"at the end", {{kEnd - 2, kEnd}}, 0}, {"the whole paragraph", {{0, kEnd}}, 0},
        {"two tags", {{0, 1}, {2, 4}}, 0},     {"on the break", {{kEnd - 1, kEnd + 1}}, 0},
        {"in a bold element", {{1, 3}}, 0x1},  {"in an underlined element", {{0, 2}}, 0x4},
    };
    const std::vector<ScriptTesting::SCParagraph> scene = {
        {"INT. HALL - DAY", SH}, {"Mara walks in.", A}, {"MARA", C},      {"Hello there.", D},
        {"She sits.", A},        {"JONAS", C},          {"Hi, Mara.", D}, {"MARA", C},
        {"(softly)", P},         {"Again.", D},
    };
    for (const auto& shape : cases) {
        SCOPED_TRACE(shape.name);
        std::vector<ScriptTesting::SCParagraph> paragraphs;
        for (int n = 0; n < 4; ++n) paragraphs.insert(paragraphs.end(), scene.begin(), scene.end());
        KVSPDocument& made = MakeScreenplay();
        ScriptTesting::FillParagraphs(*made.GetScript(), paragraphs);
        KVSPText& text = *made.GetText();
        int number = 1;
        for (const KVGenericRange<int>& paragraph : ParagraphRanges(text)) {
            const KVElementTypeID type = text.GetElementTypeAt(KVRangeSpec(paragraph.start));
            if (type == KVElementTypes::kSceneHeading || type == KVElementTypes::kParenthetical) continue;
            if (shape.styles != 0)
                text.ApplyFontDesc(KVFontDesc::MakeStyles(shape.styles),
                                   KVRangeSpec(paragraph.start, paragraph.end),
                                   KVFolioText::UndoRecording::kNone);
            for (const auto& [from, to] : shape.tags)
                Tag(text, {at(paragraph, from), std::min(at(paragraph, to), text.GetTextLength())}, number++);
        }
        const std::string path = PathOf(std::string("tag-shape-") + std::to_string(&shape - cases) + ".kvx");
        KVFolioXMLFile::WriteXMLFile(made, KVFileSpec(path));
        ExpectBothReadsAlike(path, "tag-shape-" + std::to_string(&shape - cases));
        const auto [bulk, single] = OpenBothWays(path);
        ASSERT_TRUE(bulk && single);
        EXPECT_EQ(RecordRunsOf(*bulk->GetText()), RecordRunsOf(*single->GetText()));
    }
}

TEST_F(KVXMLBulkReadTest, TheReferenceScreenplayTaggedAtEveryCueReadsAsParagraphByParagraph) {
    KVSPDocument& made = MakeScreenplay();
    ScriptTesting::FillParagraphs(*made.GetScript(), ScriptTesting::ReferenceScriptParagraphs(124));
    KVSPText& text = *made.GetText();
    int number = 1;
    for (const KVGenericRange<int>& paragraph : ParagraphRanges(text))
        if (paragraph.end > paragraph.start &&
            text.GetElementTypeAt(KVRangeSpec(paragraph.start)) == KVElementTypes::kCharacter)
            Tag(text, {paragraph.start, paragraph.start + 3}, number++);
    std::mt19937 random(7);
    AddNotesAtRandom(text, random, 40);
    ExpectSavedReadsAlike(made, "reference-tagged");
}

}  // namespace

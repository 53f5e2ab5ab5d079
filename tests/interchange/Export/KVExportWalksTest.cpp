// The exporters that walk a script once give what the per-scene, per-paragraph and per-line
// queries give: the scheduling export's pages, omissions and page labels read from the text's
// paragraphs, the tab-delimited rows' scene numbers taken from the last heading the walk passed,
// and the text with layout's lines, indents and spacing read from the layout, over seeded random
// scripts with scenes omitted, numbered headings and speeches before the first heading.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "Common/Print/KVPrintAreaInfo.h"
#include "Common/Print/KVPrintFactory.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Strings/KVString.h"
#include "Common/Strings/KVStringUtils.h"
#include "Common/Text/KVParagraphDesc.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Paragraphs/KVLaidOutParagraphs.h"
#include "FolioText/Text/KVShownUnits.h"
#include "engine/edit/TEInsertText.h"
#include "interchange/Export/KVDocumentExportObject.h"
#include "interchange/Export/KVFileConverterExportObject.h"
#include "interchange/Export/KVHTMLTextExportObject.h"
#include "interchange/Export/KVLayoutTextExportObject.h"
#include "interchange/Export/KVRTFExportObject.h"
#include "interchange/Export/KVSchedExportObject.h"
#include "interchange/Export/KVTabDelimitedExportObject.h"
#include "interchange/Export/KVTextExportObject.h"
#include "interchange/Import/KVImportedParagraphs.h"
#include "script/Document/KVSPDocument.h"
#include "script/Elements/KVElementParagraphs.h"
#include "script/Numbers/KVSceneNumberMgr.h"
#include "script/Pages/KVPageLengthUtils.h"
#include "script/Scenes/KVOmittedSceneMarkers.h"
#include "script/Scenes/KVScene.h"
#include "script/Script/KVScript.h"
#include "script/Script/KVScriptScenes.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "tests/interchange/support/ICFixture.h"
#include "tests/support/KVLetterPrintFactory.h"

namespace {

using InterchangeTesting::ICFixture;
namespace Types = KVElementTypes;

class KVExportWalksTest : public ICFixture {
protected:
    void SetUp() override {
        ICFixture::SetUp();
        KVPrintFactory::SetInstance(std::make_unique<kvtest::LetterPrintFactory>());
        KVPrintAreaInfo::Invalidate();
    }
    void TearDown() override {
        mDocument.reset();
        KVPrintFactory::Reset();
        KVPrintAreaInfo::Invalidate();
        ICFixture::TearDown();
    }

    // A script of random scenes, numbered or not, some with long speeches, some omitted (the
    // later ones first, so that the earlier headings keep their offsets); sometimes a speech
    // before the first heading, which lies in no scene.
    void Build(std::mt19937& random) {
        const auto pick = [&](unsigned n) { return static_cast<int>(random() % n); };
        KVImportedParagraphs paragraphs;
        const auto speech = [&] {
            // A cue typed in lower case shows in capitals; quotes curly.
            const char* cues[] = {"ANNA", "BEN (V.O.)", "b\xC3\xA9n"};
            paragraphs.Add(cues[pick(3)], Types::kCharacter);
            if (pick(4) == 0)
                paragraphs.Add("\xE2\x80\x9CNo,\xE2\x80\x9D she\xE2\x80\x99s sure.", Types::kDialogue);
            if (pick(3) == 0) paragraphs.Add("(quietly)", Types::kParenthetical);
            for (int line = 1 + pick(3); line > 0; --line)
                paragraphs.Add(std::string(static_cast<std::size_t>(10 + pick(300)), 'w'), Types::kDialogue);
        };
        if (pick(3) == 0) speech();
        const int scenes = 1 + pick(12);
        for (int scene = 0; scene < scenes; ++scene) {
            paragraphs.Add("INT. ROOM " + std::to_string(scene) + " - DAY", Types::kSceneHeading);
            if (pick(3) != 0)
                paragraphs.SetLastSceneNumber(std::to_string(scene + 1) + (pick(4) == 0 ? "A" : ""));
            for (int body = pick(6); body > 0; --body) {
                if (pick(2) == 0)
                    paragraphs.Add(std::string(static_cast<std::size_t>(20 + pick(900)), 'a'),
                                   Types::kAction);
                else
                    speech();
            }
        }
        mDocument = std::make_shared<KVSPDocument>(nullptr);
        KVSPText& text = *mDocument->GetText();
        paragraphs.FillScript(text);
        KVScript& script = *text.GetScript();
        script.GetSceneList().Rebuild(script);
        std::vector<int> headings;
        for (auto scene = script.ScenesBegin(); scene != script.ScenesEnd(); ++scene)
            headings.push_back(scene->GetOffset());
        for (auto heading = headings.rbegin(); heading != headings.rend(); ++heading)
            if (pick(3) == 0) KVScene(*heading, &text).Omit();
        script.GetSceneList().Rebuild(script);
        text.GetPageCount(KVFolioText::PageLayout::kLayOut);
    }

    // A script of random paragraphs of every element: ASCII and accented words in either case,
    // CJK and astral text, tabs, curly quotes, typed brackets (a "[]" is what the marks of an
    // embedded object look like), long lines and empty paragraphs.
    void BuildVaried(std::mt19937& random, int leastParagraphs = 5) {
        const auto pick = [&](unsigned n) { return static_cast<int>(random() % n); };
        const char* words[] = {"walk",
                               "INTO",
                               "caf\xC3\xA9",
                               "stra\xC3\x9F"
                               "e",
                               "\xC3\x89T\xC3\xA9",
                               "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E",
                               "\xF0\x9F\x98\x80",
                               "a\tb",
                               "\xE2\x80\x9Cso\xE2\x80\x9D",
                               "it\xE2\x80\x99s",
                               "[x]",
                               "[]",
                               "(v.o.)",
                               "\xCE\xA3\xCE\xBF\xCF\x86\xCE\xAF\xCE\xB1",
                               "\xF0\x9D\x84\x9E"};
        const KVElementTypeID types[] = {Types::kGeneral,    Types::kSceneHeading,  Types::kAction,
                                         Types::kCharacter,  Types::kParenthetical, Types::kDialogue,
                                         Types::kTransition, Types::kShot};
        KVImportedParagraphs paragraphs;
        for (int count = leastParagraphs + pick(400); count > 0; --count) {
            std::string line;
            for (int k = pick(5) == 0 ? 0 : 1 + pick(pick(4) == 0 ? 80 : 8); k > 0; --k) {
                if (!line.empty()) line += ' ';
                line += words[pick(std::size(words))];
            }
            paragraphs.Add(line, types[pick(std::size(types))]);
        }
        mDocument = std::make_shared<KVSPDocument>(nullptr);
        KVSPText& text = *mDocument->GetText();
        paragraphs.FillScript(text);
        text.GetPageCount(KVFolioText::PageLayout::kLayOut);
    }

    std::shared_ptr<KVSPDocument> mDocument;
};

// Reaches the cutter of the exporters that cut ranges of the text as shown.
class CutterExport : public KVDocumentExportObject {
public:
    CutterExport(KVMultiPageText* text, std::unique_ptr<KVOStream> stream)
        : KVDocumentExportObject(text, std::move(stream), "Out", 21) {}
    bool DoStep(std::int32_t&) override { return false; }
    std::int32_t GetStepCount() override { return 1; }
    RangeCutter& Cutter() { return mCutter; }

private:
    RangeCutter mCutter{*this};
};

// The unit at the offset as the text's UTF-8, quotes straightened, reads back.
char16_t ShownUnitOf(KVSPText& text, int offset) {
    const std::u16string units =
        text.GetUnicodeText(KVRangeSpec(0, text.GetTextLength()), KVFolioText::CaseMapping::kAsShown,
                            KVFolioText::EmbeddedMarks::kKeep);
    const auto at = static_cast<std::size_t>(offset);
    const char16_t unit = units[at];
    const auto lead = [](char16_t u) { return u >= 0xD800 && u < 0xDC00; };
    const auto trail = [](char16_t u) { return u >= 0xDC00 && u < 0xE000; };
    if (lead(unit)) return at + 1 < units.size() && trail(units[at + 1]) ? unit : u'\uFFFD';
    if (trail(unit)) return at > 0 && lead(units[at - 1]) ? unit : u'\uFFFD';
    return KVString::StraightenedQuote(unit);
}

TEST_F(KVExportWalksTest, TheSchedulingWalkAnswersEverySceneAsTheScenesQueriesDo) {
    int omitted = 0;
    int scenes = 0;
    for (unsigned seed = 1; seed <= 30; ++seed) {
        std::mt19937 random(seed);
        Build(random);
        KVSPText& text = *mDocument->GetText();
        const KVLaidOutParagraphs paragraphs(text);
        const KVOmittedSceneMarkers markers(text);
        KVPrintAreaInfo printArea;
        const auto usable = static_cast<float>(KVPageLengthUtils::GetUsablePageHeight(text, printArea));
        KVScript& script = *text.GetScript();
        for (auto scene = script.ScenesBegin(); scene != script.ScenesEnd(); ++scene) {
            SCOPED_TRACE("seed " + std::to_string(seed) + " scene at " + std::to_string(scene->GetOffset()));
            EXPECT_EQ(scene->GetPageCount(), KVSchedExportObject::PagesOf(*scene, paragraphs, usable));
            EXPECT_EQ(scene->IsOmitted(), scene->IsOmitted(paragraphs));
            // As the export reads each scene: its range and omission found once, the markers
            // found in one walk.
            const bool omittedAsRead = scene->IsOmitted(paragraphs, markers);
            EXPECT_EQ(scene->IsOmitted(), omittedAsRead);
            EXPECT_EQ(scene->GetPageCount(), KVSchedExportObject::PagesOf(*scene, scene->GetRange(paragraphs),
                                                                          omittedAsRead, paragraphs, usable));
            EXPECT_EQ(scene->GetPageLabel(), scene->GetPageLabel(paragraphs));
            EXPECT_EQ(scene->GetHeading(), KVSchedExportObject::HeadingOf(*scene, paragraphs));
            omitted += scene->IsOmitted() ? 1 : 0;
            ++scenes;
        }
    }
    // The seeds omit scenes and make long ones, or the comparison would show little.
    EXPECT_GT(omitted, 10);
    EXPECT_GT(scenes, 100);
}

// The column (counted from 0) of every row, from the tab-delimited export's bytes.
std::vector<std::string> Column(const std::string& bytes, int index) {
    std::vector<std::string> column;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos) end = bytes.size();
        const std::string row = bytes.substr(start, end - start);
        std::size_t from = 0;
        for (int k = 0; k < index && from != std::string::npos; ++k) {
            from = row.find('\t', from);
            if (from != std::string::npos) ++from;
        }
        const std::size_t to = from == std::string::npos ? from : row.find('\t', from);
        column.push_back(from == std::string::npos ? std::string() : row.substr(from, to - from));
        start = end + 2;
    }
    return column;
}

// The scene number of every row as the scene-number query answers at the row's paragraph: a row
// starts at each cue and at each dialogue paragraph after the first of its speech.
std::vector<std::string> SceneNumbersAsQueried(KVSPText& text) {
    std::vector<std::string> numbers;
    KVSceneNumberMgr& manager = *text.GetTextData().GetSceneNumberMgr();
    bool dialogueSeen = false;
    for (int start = 0; start < text.GetTextLength();) {
        const KVGenericRange<int> paragraph = text.GetParagraphRange(start);
        const KVElementTypeID type = text.GetElement(KVRangeSpec(start)).GetTypeID();
        if (type == Types::kCharacter) {
            numbers.push_back(manager.GetSceneNumberAt(KVPositionSpec(start)));
            dialogueSeen = false;
        } else if (type == Types::kDialogue) {
            if (dialogueSeen) numbers.push_back(manager.GetSceneNumberAt(KVPositionSpec(start)));
            dialogueSeen = true;
        }
        start = paragraph.end > start ? paragraph.end : text.GetTextLength();
    }
    return numbers;
}

TEST_F(KVExportWalksTest, TheTabDelimitedRowsCarryTheSceneNumbersTheQueryGives) {
    int numbered = 0;
    for (unsigned seed = 1; seed <= 30; ++seed) {
        std::mt19937 random(seed);
        Build(random);
        KVMemObject block;
        std::string bytes;
        KVTabDelimitedExportObject(*mDocument, std::make_unique<KVOStream>(block), "Out")
            .ExportToBuffer(block, bytes);
        const std::vector<std::string> expected = SceneNumbersAsQueried(*mDocument->GetText());
        EXPECT_EQ(expected, Column(bytes, 2)) << "seed " << seed;
        for (const std::string& number : expected) numbered += number.empty() ? 0 : 1;
    }
    EXPECT_GT(numbered, 50);
}

// The speaker of every row as the text's own paragraph queries find it: a cue row names its cue;
// a later dialogue row of a speech the cue its speech's paragraphs lead back to, without its
// extension, or the last cue seen when another element comes between.
std::vector<std::string> SpeakersAsQueried(KVSPText& text, int& fallbacks) {
    struct Walked {
        KVElementTypeID type;
        std::string text;
    };
    std::vector<Walked> paragraphs;
    for (int start = 0, length = text.GetTextLength(); start < length;) {
        const int end = std::max(text.GetParagraphRange(start).end, start + 1);
        std::string shown =
            text.GetText(KVRangeSpec(start, std::min(end, length)), KVFolioText::CaseMapping::kAsShown,
                         KVFolioText::EmbeddedMarks::kStrip)
                .StdString();
        while (!shown.empty() && (shown.back() == '\r' || shown.back() == ' ')) shown.pop_back();
        paragraphs.push_back({text.GetElementTypeAt(KVRangeSpec(start)), shown});
        start = end;
    }
    std::vector<std::string> speakers;
    std::string last;
    bool dialogueSeen = false;
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
        if (paragraphs[i].type == Types::kCharacter) {
            speakers.push_back(last = paragraphs[i].text);
            dialogueSeen = false;
        } else if (paragraphs[i].type == Types::kDialogue) {
            if (dialogueSeen) {
                std::string speaker;
                for (std::size_t j = i; j-- > 0;) {
                    const KVElementTypeID type = paragraphs[j].type;
                    if (type == Types::kCharacter)
                        speaker = KVStringUtils::StripParentheses(paragraphs[j].text);
                    if (type != Types::kDialogue && type != Types::kParenthetical) break;
                }
                fallbacks += speaker.empty() ? 1 : 0;
                speakers.push_back(speaker.empty() ? last : speaker);
            }
            dialogueSeen = true;
        }
    }
    return speakers;
}

// Speeches broken by actions and transitions, dialogue with no cue before it, cues with extensions:
// the speaker the walk carries is the one the queries find.
TEST_F(KVExportWalksTest, TheTabDelimitedSpeakersAreTheCuesTheQueriesLeadBackTo) {
    const KVElementTypeID types[] = {Types::kCharacter,     Types::kDialogue, Types::kDialogue,
                                     Types::kParenthetical, Types::kAction,   Types::kTransition};
    const char* cues[] = {"ANNA", "BEN (V.O.)", "b\xC3\xA9n (CONT'D)"};
    int fallbacks = 0;
    for (unsigned seed = 1; seed <= 20; ++seed) {
        std::mt19937 random(seed);
        KVImportedParagraphs paragraphs;
        // The script opens with a cue: what comes before the first one joins no row of its own.
        for (int k = 0; k < 200; ++k) {
            const KVElementTypeID type = k == 0 ? Types::kCharacter : types[random() % std::size(types)];
            paragraphs.Add(type == Types::kCharacter ? cues[random() % 3] : "w" + std::to_string(k), type);
        }
        mDocument = std::make_shared<KVSPDocument>(nullptr);
        KVSPText& text = *mDocument->GetText();
        paragraphs.FillScript(text);
        KVMemObject block;
        std::string bytes;
        KVTabDelimitedExportObject(*mDocument, std::make_unique<KVOStream>(block), "Out")
            .ExportToBuffer(block, bytes);
        EXPECT_EQ(SpeakersAsQueried(text, fallbacks), Column(bytes, 3)) << "seed " << seed;
    }
    // Rows that fell back to the last cue seen were among them.
    EXPECT_GT(fallbacks, 20);
}

// The converter stream written from the text read once and cut at its breaks holds, chunk by
// chunk, each paragraph's own text as shown with straight quotes and its break.
TEST_F(KVExportWalksTest, TheConverterChunksHoldEachParagraphAsItsOwnTextIsShown) {
    for (unsigned seed = 1; seed <= 20; ++seed) {
        std::mt19937 random(seed);
        Build(random);
        KVSPText& text = *mDocument->GetText();
        KVMemObject block;
        std::string bytes;
        KVFileConverterExportObject(&text, std::make_unique<KVOStream>(block), "Out")
            .ExportToBuffer(block, bytes);
        std::vector<std::string> chunks;
        for (std::size_t at = 20; at + 12 <= bytes.size();) {
            const auto byte = [&](std::size_t k) {
                return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[k]));
            };
            const std::uint32_t length =
                byte(at + 4) << 24 | byte(at + 5) << 16 | byte(at + 6) << 8 | byte(at + 7);
            chunks.push_back(bytes.substr(at + 12, length - 4));
            at += 8 + length;
        }
        std::vector<std::string> expected;
        const int length = text.GetTextLength();
        for (int start = 0; start < length;) {
            const int end = std::min(std::max(text.GetParagraphRange(start).end, start + 1), length);
            KVString shown = text.GetText(KVRangeSpec(start, end), KVFolioText::CaseMapping::kAsShown,
                                          KVFolioText::EmbeddedMarks::kStrip);
            shown.StraightenQuotes();
            expected.push_back(shown.StdString());
            start = end;
        }
        EXPECT_EQ(expected, chunks) << "seed " << seed;
    }
}

// The text with layout as the text's own queries place each line: its range, its paragraph's
// space before and spacing, the left of its first character.
std::string LinesAsQueried(KVSPText& text) {
    std::string out;
    const int length = text.GetTextLength();
    const int viewLeft = text.GetViewRect().x;
    for (int position = 0; position < length;) {
        const KVGenericRange<int> line = text.GetLineRange(position);
        const int next = std::max(line.end, position + 1);
        int end = std::min(line.end, length);
        const char16_t last = end > position ? text.GetCharacterAt(end - 1) : u'x';
        if (last == u'\r' || last == u'\n' || last == u'\u2028' || last == u' ') --end;
        const bool firstLine = line.start == text.GetParagraphRange(position).start;
        KVString shown = text.GetText(KVRangeSpec(position, std::max(end, position)),
                                      KVFolioText::CaseMapping::kAsShown, KVFolioText::EmbeddedMarks::kStrip);
        shown.StraightenQuotes();
        position = next;
        if (shown.IsEmpty()) continue;
        const KVParagraphDesc desc = text.GetParagraphDesc(KVRangeSpec(line.start));
        if (firstLine)
            for (int k = KVLayoutTextExportObject::ToColumns(desc.GetSpaceBefore()); k > 0; --k)
                out += "\r\n";
        if (desc.GetSpacing() == 0x20000) out += "\r\n";
        if (desc.GetSpacing() == 0x30000) out += "\r\n\r\n";
        const int left = text.GetCharacterRect(KVFolioText::RectOrigin::kDocument,
                                               KVFolioText::RectUnits::kDocument, KVRangeSpec(line.start))
                             .x;
        const int indent = KVLayoutTextExportObject::ToColumns(left - viewLeft);
        out += std::string(static_cast<std::size_t>(std::max(indent, 0)), ' ') + shown.StdString() + "\r\n";
    }
    return out;
}

// The text with layout as the exporter writes it.
std::string LayoutTextOf(KVSPText& text) {
    KVMemObject block;
    std::string bytes;
    KVLayoutTextExportObject(&text, std::make_unique<KVOStream>(block), "Out",
                             KVLayoutTextExportObject::Layout::kLinesOnly)
        .ExportToBuffer(block, bytes);
    return bytes;
}

TEST_F(KVExportWalksTest, TheTextWithLayoutPlacesEveryLineAsTheLineQueriesDo) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
        std::mt19937 random(seed);
        Build(random);
        KVSPText& text = *mDocument->GetText();
        const std::string bytes = LayoutTextOf(text);
        EXPECT_EQ(LinesAsQueried(text), bytes) << "seed " << seed;
    }
}

// Surrogate halves without their other half stand in the text as U+FFFD stands in each line's
// own text, beside whole pairs, curly quotes, all-capitals cues and typed brackets (a "[]" is
// what the marks of an embedded object look like).
TEST_F(KVExportWalksTest, TheTextWithLayoutCutsLoneSurrogateHalvesAsTheLinesOwnTextShowsThem) {
    const std::u16string brackets[] = {u"[]", u"[", u"]", u"a[]b", u"[[]]", u"x]["};
    const std::u16string halves[] = {u"\xD83D", u"\xDE00", u"\xDE00\xD83D", u"\xD83D\xDE00",
                                     u"\xD83D\xD83D\xDE00"};
    for (unsigned seed = 1; seed <= 6; ++seed) {
        std::mt19937 random(seed);
        Build(random);
        KVSPText& text = *mDocument->GetText();
        for (int k = 0; k < 8; ++k) {
            const std::u16string& units = halves[random() % std::size(halves)];
            const auto at = static_cast<std::int64_t>(random() % static_cast<unsigned>(text.GetTextLength()));
            TextEngine::InsertText(text.GetEngineRef(), units.data(), static_cast<std::int64_t>(units.size()),
                                   at, 2, 0, 1);
            const std::u16string& typed = brackets[random() % std::size(brackets)];
            const auto typedAt =
                static_cast<std::int64_t>(random() % static_cast<unsigned>(text.GetTextLength()));
            TextEngine::InsertText(text.GetEngineRef(), typed.data(), static_cast<std::int64_t>(typed.size()),
                                   typedAt, 2, 0, 1);
        }
        text.GetPageCount(KVFolioText::PageLayout::kLayOut);
        const std::string bytes = LayoutTextOf(text);
        EXPECT_EQ(LinesAsQueried(text), bytes) << "seed " << seed;
        EXPECT_NE(bytes.find("\xEF\xBF\xBD"), std::string::npos) << "seed " << seed;
    }
}

// Ranges going forward, short and long, across windows and from one unit to the whole text.
std::vector<KVGenericRange<int>> ForwardRanges(std::mt19937& random, int length) {
    std::vector<KVGenericRange<int>> ranges;
    for (int start = 0; start < length;) {
        const int span =
            static_cast<int>(random() % 8 == 0 ? random() % (2 * KVShownUnits::kWindow) : random() % 90);
        const int end = std::min(length, start + 1 + span);
        ranges.push_back({start, end});
        // Now and then the next range begins a little before this one ends.
        start = random() % 5 == 0 ? std::max(start, end - static_cast<int>(random() % 4)) : end;
        if (start == ranges.back().start) start = end;
    }
    ranges.push_back({0, length});
    return ranges;
}

TEST_F(KVExportWalksTest, TheShownUnitsOfEveryRangeAreTheTextsOwnAsShown) {
    for (unsigned seed = 1; seed <= 16; ++seed) {
        std::mt19937 random(seed);
        BuildVaried(random);
        KVSPText& text = *mDocument->GetText();
        KVShownUnits shown(text);
        for (const KVGenericRange<int> range : ForwardRanges(random, text.GetTextLength())) {
            const std::u16string expected =
                text.GetUnicodeText(KVRangeSpec(range.start, range.end), KVFolioText::CaseMapping::kAsShown,
                                    KVFolioText::EmbeddedMarks::kKeep);
            ASSERT_EQ(expected, std::u16string(shown.Units(range)))
                << "seed " << seed << " range " << range.start << "-" << range.end;
        }
    }
}

TEST_F(KVExportWalksTest, TheCutterCutsEveryRangeAsTheTextOfItsRangeIsShown) {
    const std::u16string inserted[] = {u"\xD83D", u"\xDE00", u"\xDE00\xD83D", u"[]",
                                       u"a[]b",   u"[",      u"\x201C",       u"\x2028"};
    int shortened = 0;
    for (unsigned seed = 1; seed <= 16; ++seed) {
        std::mt19937 random(seed);
        BuildVaried(random);
        KVSPText& text = *mDocument->GetText();
        if (seed % 2 == 0) {
            for (int k = 0; k < 6; ++k) {
                const std::u16string& units = inserted[random() % std::size(inserted)];
                const auto at =
                    static_cast<std::int64_t>(random() % static_cast<unsigned>(text.GetTextLength()));
                TextEngine::InsertText(text.GetEngineRef(), units.data(),
                                       static_cast<std::int64_t>(units.size()), at, 2, 0, 1);
            }
        }
        KVMemObject block;
        CutterExport exporter(&text, std::make_unique<KVOStream>(block));
        for (const KVGenericRange<int> range : ForwardRanges(random, text.GetTextLength())) {
            KVString expected =
                text.GetText(KVRangeSpec(range.start, range.end), KVFolioText::CaseMapping::kAsShown,
                             KVFolioText::EmbeddedMarks::kStrip);
            expected.StraightenQuotes();
            ASSERT_EQ(expected.StdString(), exporter.Cutter().Cut(range))
                << "seed " << seed << " range " << range.start << "-" << range.end;
            const char16_t last = ShownUnitOf(text, range.end - 1);
            ASSERT_EQ(last, exporter.Cutter().UnitAt(range.end - 1))
                << "seed " << seed << " offset " << range.end - 1;
            // A laid-out line's cut leaves out the break or blank it ends at.
            const bool endsLine = last == u'\r' || last == u'\n' || last == u'\u2028' || last == u' ';
            std::string line = "kept ";
            const int lineEnd = exporter.Cutter().CutLineInto(range, line);
            ASSERT_EQ(endsLine ? range.end - 1 : range.end, lineEnd)
                << "seed " << seed << " range " << range.start << "-" << range.end;
            KVString expectedLine =
                text.GetText(KVRangeSpec(range.start, lineEnd), KVFolioText::CaseMapping::kAsShown,
                             KVFolioText::EmbeddedMarks::kStrip);
            expectedLine.StraightenQuotes();
            ASSERT_EQ("kept " + expectedLine.StdString(), line)
                << "seed " << seed << " range " << range.start << "-" << range.end;
            shortened += endsLine ? 1 : 0;
        }
        EXPECT_EQ(std::nullopt, exporter.Cutter().UnitAt(text.GetTextLength()));
    }
    // The ranges end at blanks and breaks often enough to try the line's cut.
    EXPECT_GT(shortened, 30);
}

TEST_F(KVExportWalksTest, TheTextWithLayoutOfScriptsOfEveryElementIsTheLineQueriesText) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
        std::mt19937 random(seed);
        BuildVaried(random);
        KVSPText& text = *mDocument->GetText();
        EXPECT_EQ(LinesAsQueried(text), LayoutTextOf(text)) << "seed " << seed;
        // The page lays the same lines out, escaped.
        KVMemObject block;
        std::string page;
        KVHTMLTextExportObject(&text, std::make_unique<KVOStream>(block), "Out",
                               KVHTMLTextExportObject::HomePageLink::kOff)
            .ExportToBuffer(block, page);
        const std::string lines = KVHTMLTextExportObject::Escaped(LinesAsQueried(text));
        EXPECT_NE(page.find("<pre>\r" + lines + "</pre>"), std::string::npos) << "seed " << seed;
    }
}

// A script many times longer than the stretch of paragraphs the export reads ahead of its lines,
// and than a text block, is written as the line queries place it, whether its paragraphs come
// from the script's kept element walk or from the text a stretch at a time.
TEST_F(KVExportWalksTest, TheTextWithLayoutOfALongScriptIsTheLineQueriesTextByEitherWalk) {
    for (unsigned seed = 1; seed <= 3; ++seed) {
        std::mt19937 random(seed);
        BuildVaried(random, 2400);
        KVSPText& text = *mDocument->GetText();
        ASSERT_GT(text.GetTextLength(), 3 * 32768) << "seed " << seed;
        const std::string queried = LinesAsQueried(text);
        ASSERT_FALSE(KVElementParagraphs::IfKept(text)) << "seed " << seed;
        EXPECT_EQ(queried, LayoutTextOf(text)) << "seed " << seed;
        const std::shared_ptr<const KVElementParagraphs> kept = KVElementParagraphs::Of(text);
        ASSERT_TRUE(KVElementParagraphs::IfKept(text)) << "seed " << seed;
        EXPECT_EQ(queried, LayoutTextOf(text)) << "seed " << seed << ", kept walk";
    }
}

// Every scene heading of the script-based text carries, beside its line on the sides shown, the
// scene number the scene-number manager gives for its paragraph.
TEST_F(KVExportWalksTest, TheScriptBasedTextNumbersEveryHeadingAsTheSceneNumberQueryDoes) {
    const auto trimmed = [](std::string text) {
        while (!text.empty() && text.back() == ' ') text.pop_back();
        return text.substr(std::min(text.find_first_not_of(' '), text.size()));
    };
    int numbered = 0;
    for (unsigned seed = 1; seed <= 12; ++seed) {
        std::mt19937 random(seed);
        Build(random);
        KVSPText& text = *mDocument->GetText();
        KVSceneNumberMgr& numbers = *text.GetTextData().GetSceneNumberMgr();
        std::vector<std::string> expected;
        for (int start = 0, length = text.GetTextLength(); start < length;) {
            const int end = std::max(text.GetParagraphRange(start).end, start + 1);
            const KVString paragraph =
                text.GetText(KVRangeSpec(start, end), KVFolioText::CaseMapping::kAsShown,
                             KVFolioText::EmbeddedMarks::kStrip);
            if (paragraph.StdString().starts_with("INT. ROOM "))
                expected.push_back(numbers.GetParagraphDataText(0, KVPositionSpec(start)));
            start = end;
        }
        KVMemObject block;
        std::string bytes;
        KVLayoutTextExportObject(&text, std::make_unique<KVOStream>(block), "Out",
                                 KVLayoutTextExportObject::Layout::kPagesAndNumbers)
            .ExportToBuffer(block, bytes);
        std::vector<std::string> left;
        std::vector<std::string> right;
        for (std::size_t at = 0, next = 0; at < bytes.size(); at = next + 2) {
            next = std::min(bytes.find("\r\n", at), bytes.size());
            const std::string line = bytes.substr(at, next - at);
            const std::size_t heading = line.find("INT. ROOM ");
            if (heading == std::string::npos) continue;
            left.push_back(trimmed(line.substr(0, heading)));
            right.push_back(trimmed(line.substr(line.find(" - DAY", heading) + 6)));
        }
        std::vector<std::string> none(expected.size());
        EXPECT_EQ(numbers.GetShowLeft() ? expected : none, left) << "seed " << seed;
        EXPECT_EQ(numbers.GetShowRight() ? expected : none, right) << "seed " << seed;
        numbered += static_cast<int>(std::count_if(
            expected.begin(), expected.end(), [](const std::string& number) { return !number.empty(); }));
    }
    // The seeds number most scenes, some with a letter.
    EXPECT_GT(numbered, 30);
}

// A memory block that counts the times it grows once it holds 8 KB: the growths that copy much.
class GrowthCountingBlock : public KVMemObject {
public:
    static constexpr int kLarge = 8 * 1024;
    void Write(const void* source, int count) override {
        KVMemObject::Write(source, count);
        Note();
    }
    void SetLength(int length) override {
        KVMemObject::SetLength(length);
        Note();
    }
    int LargeGrowths() const { return mGrowths; }

private:
    void Note() {
        if (GetAllocatedSize() != mAllocated && mAllocated >= kLarge) ++mGrowths;
        mAllocated = GetAllocatedSize();
    }
    int mAllocated = GetAllocatedSize();
    int mGrowths = 0;
};

TEST_F(KVExportWalksTest, TheLongExportsGrowTheirMemoryBlockOnceFromAnEstimateNotByDoubling) {
    using Make = std::function<std::unique_ptr<KVExportObject>(KVSPText&, std::unique_ptr<KVOStream>)>;
    const std::pair<const char*, Make> exports[] = {
        {"text",
         [](KVSPText& t, auto s) { return std::make_unique<KVTextExportObject>(&t, std::move(s), "Out"); }},
        {"layout",
         [](KVSPText& t, auto s) {
             return std::make_unique<KVLayoutTextExportObject>(
                 &t, std::move(s), "Out", KVLayoutTextExportObject::Layout::kPagesAndNumbers);
         }},
        {"html",
         [](KVSPText& t, auto s) {
             return std::make_unique<KVHTMLTextExportObject>(&t, std::move(s), "Out",
                                                             KVHTMLTextExportObject::HomePageLink::kOn);
         }},
        {"rtf",
         [](KVSPText& t, auto s) { return std::make_unique<KVRTFExportObject>(&t, std::move(s), "Out"); }},
    };
    int measured = 0;
    for (unsigned seed = 1; seed <= 8; ++seed) {
        std::mt19937 random(seed);
        BuildVaried(random);
        KVSPText& text = *mDocument->GetText();
        for (const auto& [name, make] : exports) {
            GrowthCountingBlock block;
            std::string bytes;
            make(text, std::make_unique<KVOStream>(block))->ExportToBuffer(block, bytes);
            // Doubling would grow a block of 32 KB twice past 8 KB, one of 64 KB three times.
            if (bytes.size() < 32 * 1024) continue;
            ++measured;
            EXPECT_LE(block.LargeGrowths(), 1)
                << name << " seed " << seed << ": " << bytes.size() << " bytes";
            // The room guessed is near what was written.
            EXPECT_LE(block.GetAllocatedSize(), 4 * static_cast<int>(bytes.size()))
                << name << " seed " << seed;
        }
    }
    EXPECT_GT(measured, 4);
}

}  // namespace

// Tests of the screenplay paragraph and run readers and writers: what a "Paragraph" reads as, what
// a screenplay paragraph is written with, and written texts read back into new scripts.
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Text/KVParagraphDesc.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Text/KVStyleSheetParagraphs.h"
#include "script/Elements/KVElement.h"
#include "script/Elements/KVElementList.h"
#include "script/Elements/KVElementUtils.h"
#include "script/Paragraphs/KVSPParagraphDataMgr.h"
#include "script/Paragraphs/KVSPParagraphRun.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCReferenceScript.h"
#include "tests/script/support/SCScriptFixture.h"
#include "tests/xml/support/XMLScriptFixture.h"
#include "tests/xml/support/XMLTestDocuments.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Text/KVSPXMLText.h"

using namespace ScriptTesting::ElementShorthands;
using ScriptTesting::SCParagraph;

namespace {

class KVXMLScriptParagraphsTest : public xmltest::XMLScriptFixture {
protected:
    // Gives the run only if it starts exactly at the offset. A run that the manager finds there
    // but that starts elsewhere counts as none, so a null result means that no run begins at this
    // paragraph.
    static KVSPParagraphRun* RunAt(KVSPText& text, int offset) {
        KVSPParagraphRun* run = text.GetParagraphDataMgr()->GetRunAt(KVPositionSpec(offset));
        return run && run->GetRange().start == offset ? run : nullptr;
    }

    // The type must be among the script's elements, because the lookup's result is dereferenced at
    // once.
    static const KVElement& ElementOf(KVScript& script, KVElementTypeID type) {
        return *script.GetElements().FindByType(type);
    }

    // The opening tags of the written elements of the name, in order.
    static std::vector<std::string> Tags(const std::string& xml, const std::string& name) {
        std::vector<std::string> tags;
        // After the name the pattern accepts a space with attributes, a slash or the closing
        // bracket, so "Text" does not match a longer name that begins with it. End tags do not
        // match either, as their slash comes before the name. The match ends at the first closing
        // bracket, so attribute values must not hold a raw one.
        const std::regex tag("<" + name + "( [^>]*?)?/?>");
        for (auto it = std::sregex_iterator(xml.begin(), xml.end(), tag); it != std::sregex_iterator(); ++it)
            tags.push_back(it->str());
        return tags;
    }

    void Fill(const std::vector<SCParagraph>& paragraphs) {
        ScriptTesting::FillParagraphs(*mScript, paragraphs);
    }
};

// The content is what stands inside the text's element, the paragraphs are what the script must
// hold after reading it, and the name labels a failure.
struct ReadCase {
    const char* name;
    const char* content;
    std::vector<SCParagraph> paragraphs;
};

// Type names are matched exactly, so a difference in case alone already falls back to Action. A
// paragraph without text still counts and leaves an empty one behind. Whitespace and an empty
// unknown element add nothing, but a paragraph nested inside an unknown element is read as if it
// stood on its own.
const ReadCase kReadCases[] = {
    {"unknown type reads as Action",
     "<Paragraph Type='Montage'><Text>Rain.</Text></Paragraph>",
     {{"Rain.", A}}},
    {"missing type reads as Action", "<Paragraph><Text>Rain.</Text></Paragraph>", {{"Rain.", A}}},
    {"display-name case is not a name",
     "<Paragraph Type='scene heading'><Text>x</Text></Paragraph>",
     {{"x", A}}},
    {"first paragraph without text",
     "<Paragraph Type='Action'/><Paragraph Type='Dialogue'><Text>Hi.</Text></Paragraph>",
     {{"", A}, {"Hi.", D}}},
    {"runs join into one paragraph",
     "<Paragraph Type='Character'><Text>BO</Text><Text Style='Bold'>B</Text></Paragraph>",
     {{"BOB", C}}},
    {"text nodes and unknown elements between paragraphs",
     "\n <Paragraph Type='Scene Heading'><Text>INT. HALL</Text></Paragraph>\n <Note/>"
     "<Unknown><Paragraph Type='Transition'><Text>CUT TO:</Text></Paragraph></Unknown>",
     {{"INT. HALL", SH}, {"CUT TO:", T}}},
};

TEST_F(KVXMLScriptParagraphsTest, ParagraphsReadWithTheirElements) {
    for (const ReadCase& c : kReadCases) {
        auto script = ReadContent(c.content);
        EXPECT_EQ(ScriptTesting::ParagraphsOf(*script), c.paragraphs) << c.name;
    }
}

TEST_F(KVXMLScriptParagraphsTest, AnUnknownTypeTakesTheParagraphAttributesOnTopOfAction) {
    auto script = ReadContent(
        "<Paragraph Type='Montage' LeftIndent='2.00' Alignment='Center'><Text>x</Text></Paragraph>");
    KVSPText& text = *script->GetText();
    const KVParagraphDesc format = text.GetParagraphDesc(KVRangeSpec(0));
    const KVParagraphDesc action(ElementOf(*script, A).GetParagraphSpec());
    // The attribute is in inches and the format in points: 2.00 times 72 is 144.
    EXPECT_EQ(format.GetLeftIndent(), 144);
    EXPECT_EQ(format.GetAlignment(), 1);
    // Indents that the XML does not give must stay those of the Action element, which shows that
    // the attributes are laid over it and do not replace it.
    EXPECT_EQ(format.GetRightIndent(), action.GetRightIndent());
    EXPECT_EQ(format.GetFirstIndent(), action.GetFirstIndent());
}

struct RunTextCase {
    const char* attributes;
    bool hasRun;
    const char* number;
    const char* bookmark;
    const char* label;
};

// An empty attribute counts as a missing one: a paragraph whose run texts are all empty gets no
// run, while one filled text is enough to make it.
const RunTextCase kRunTextCases[] = {
    {"Number='12A'", true, "12A", "", ""},
    {"Number=''", false, "", "", ""},
    {"Number='' Bookmark='' Label=''", false, "", "", ""},
    {"Bookmark='Top' Label='L1'", true, "", "Top", "L1"},
    {"Number='7' Bookmark='B' Label='Red'", true, "7", "B", "Red"},
};

// The first paragraph is one letter and its break, so the scene heading under test starts at 2.
// The plain paragraph before it must stay without a run, which shows that the texts land on their
// own paragraph.
TEST_F(KVXMLScriptParagraphsTest, NumberBookmarkAndLabelGoIntoTheParagraphRun) {
    for (const RunTextCase& c : kRunTextCases) {
        auto script =
            ReadContent(std::string("<Paragraph Type='Action'><Text>a</Text></Paragraph>") +
                        "<Paragraph Type='Scene Heading' " + c.attributes + "><Text>INT.</Text></Paragraph>");
        const KVSPParagraphRun* run = RunAt(*script->GetText(), 2);
        ASSERT_EQ(run != nullptr, c.hasRun) << c.attributes;
        EXPECT_EQ(RunAt(*script->GetText(), 0), nullptr);
        // For a case without a run the assertion above has already checked everything there is.
        if (!run) continue;
        EXPECT_EQ(run->GetSceneNumber(), c.number);
        EXPECT_EQ(run->GetBookmark(), c.bookmark);
        EXPECT_EQ(run->GetLabel(), c.label);
    }
}

TEST_F(KVXMLScriptParagraphsTest, ARunIsItsElementsFontWithItsOwnAttributesOnTop) {
    auto script = ReadContent(
        "<Paragraph Type='Action'><Text Font='Helvetica' Size='18'>big</Text></Paragraph>"
        "<Paragraph Type='Character'><Text>BO</Text><Text Style='Bold'>B</Text></Paragraph>");
    // "big" takes 0 to 3 and its break is unit 3, so the Character paragraph starts at 4: "BO" is
    // 4 to 6 and the bold letter 6 to 7.
    KVSPText& text = *script->GetText();
    const KVFontDesc character(ElementOf(*script, C).GetFontSpec());
    const KVFontDesc plain = text.GetFontDesc(KVRangeSpec(4, 6));
    EXPECT_EQ(plain, character);
    const KVFontDesc bold = text.GetFontDesc(KVRangeSpec(6, 7));
    // A "Style" gives the whole style.
    EXPECT_EQ(bold.GetStyle(), 1);
    EXPECT_EQ(bold.GetName(), character.GetName());
    EXPECT_EQ(bold.GetSize(), character.GetSize());
    // The run before the Character paragraph keeps its own font; its format does not leak on.
    EXPECT_EQ(text.GetFontDesc(KVRangeSpec(0, 3)).GetSize(), 18);
}

TEST_F(KVXMLScriptParagraphsTest, AParagraphLikeItsElementCarriesOnlyItsTypeAndRunTexts) {
    Fill({{"INT. HALL - DAY", SH}, {"Rain falls.", A}, {"BOB", C}, {"Hi.", D}});
    KVSPParagraphRun numbered;
    numbered.SetSceneNumber("12A");
    numbered.SetLabel("Blue");
    mText->GetParagraphDataMgr()->SetRunAt(numbered, 0);
    // The scene's own data, with the texts it holds, is the scene properties tests' business.
    const std::string xml =
        std::regex_replace(Write(*mText), std::regex("<SceneProperties[\\s\\S]*?</SceneProperties>"), "");
    EXPECT_EQ(Tags(xml, "Paragraph"),
              (std::vector<std::string>{"<Paragraph Number=\"12A\" Label=\"Blue\" Type=\"Scene Heading\">",
                                        "<Paragraph Type=\"Action\">", "<Paragraph Type=\"Character\">",
                                        "<Paragraph Type=\"Dialogue\">"}))
        << xml;
    // Runs in their element's font carry no attributes.
    EXPECT_EQ(Tags(xml, "Text"), (std::vector<std::string>(4, "<Text>"))) << xml;
}

TEST_F(KVXMLScriptParagraphsTest, AParagraphFormattedApartWritesEveryFormatAttributeAndABoldWordItsOwnRun) {
    Fill({{"Rain falls hard.", A}, {"BOB", C}});
    // The qualified call uses the base class's version even where KVSPText has its own, so the
    // format goes onto the paragraph as a plain text edit. The 36 points are half an inch, written
    // below as 0.50.
    mText->KVFolioText::SetParagraphDesc(KVParagraphDesc::MakeLeftIndent(36), KVRangeSpec(0));
    KVFontDesc bold;
    bold.SetStyle(1);
    mText->KVFolioText::ApplyFontDesc(bold, KVRangeSpec(5, 10), KVFolioText::UndoRecording::kNone);
    const std::string xml = Write(*mText);
    const std::vector<std::string> paragraphs = Tags(xml, "Paragraph");
    ASSERT_EQ(paragraphs.size(), 2u) << xml;
    // Only the left indent was changed, yet the full set is expected: once a paragraph departs
    // from its element, it is written with its whole format and not just with the difference.
    for (const char* attribute : {"Alignment=", "Spacing=", "SpaceBefore=", "Leading=", "LeftIndent=\"0.50\"",
                                  "RightIndent=", "FirstIndent=", "StartsNewPage=", "Type=\"Action\""}) {
        EXPECT_NE(paragraphs[0].find(attribute), std::string::npos) << attribute << " in " << paragraphs[0];
    }
    EXPECT_EQ(paragraphs[1], "<Paragraph Type=\"Character\">");
    const std::vector<std::string> runs = Tags(xml, "Text");
    // The bold range 5 to 10 is "falls", which cuts the first paragraph into "Rain ", "falls" and
    // " hard."; "BOB" is the fourth run.
    ASSERT_EQ(runs.size(), 4u) << xml;
    EXPECT_EQ(runs[0], "<Text>");
    EXPECT_NE(runs[1].find("Style=\"Bold\""), std::string::npos) << runs[1];
    // Font and size equal the element's here but are written as well, so a run that departs in
    // style alone carries its whole font.
    EXPECT_NE(runs[1].find("Font="), std::string::npos) << runs[1];
    EXPECT_NE(runs[1].find("Size="), std::string::npos) << runs[1];
    EXPECT_EQ(runs[2], "<Text>");
    EXPECT_NE(xml.find(">falls<"), std::string::npos) << xml;
}

TEST_F(KVXMLScriptParagraphsTest, SpaceBeforeOnlyDiffersInPoints) {
    Fill({{"INT. HALL", SH}, {"Rain.", A}});
    const int lines = mText->GetStyleSheetParagraphs().GetSpaceBeforeLines(KVRangeSpec(10));
    mText->KVFolioText::SetParagraphDesc(KVParagraphDesc::MakeSpaceBefore(30), KVRangeSpec(10));
    // A precondition of the test: if the count of lines before the paragraph did not move with the
    // 30 points, the paragraph might still look like its element and the checks below would say
    // nothing.
    ASSERT_NE(mText->GetStyleSheetParagraphs().GetSpaceBeforeLines(KVRangeSpec(10)), lines);
    const std::vector<std::string> paragraphs = Tags(Write(*mText), "Paragraph");
    ASSERT_EQ(paragraphs.size(), 2u);
    EXPECT_EQ(paragraphs[0], "<Paragraph Type=\"Scene Heading\">");
    // Space before is written in points, as the plain 30 that was set, unlike the indents, which
    // are written in inches.
    EXPECT_NE(paragraphs[1].find("SpaceBefore=\"30\""), std::string::npos) << paragraphs[1];
    EXPECT_NE(paragraphs[1].find("LeftIndent="), std::string::npos) << paragraphs[1];
}

TEST_F(KVXMLScriptParagraphsTest, AlternatesFollowTheRuns) {
    Fill({{"BOB", C}, {"Hello.", D}});
    KVSPParagraphRun run;
    run.SetAltIDs({2, 5, 9});
    // The current alternate is written as the number given here. It is not one of the IDs 2, 5 and
    // 9, so it must not be looked for among them.
    run.SetCurrentAlt(1);
    mText->GetParagraphDataMgr()->SetRunAt(run, 4);
    const std::string xml = Write(*mText);
    // The line breaks and indentation are part of the expectation, which pins the list directly
    // behind the paragraph's last run and the IDs in the order they were set.
    const std::string expected =
        "<Text>Hello.</Text>\n      <Alts Current=\"1\">\n        <AltId>2</AltId>\n"
        "        <AltId>5</AltId>\n        <AltId>9</AltId>\n      </Alts>";
    EXPECT_NE(xml.find(expected), std::string::npos) << xml;
    // The Character paragraph has no alternates and must not write an empty list.
    EXPECT_EQ(Tags(xml, "Alts").size(), 1u);
}

// The character format of every unit.
std::vector<KVFontDesc> CharacterFormats(KVSPText& text) {
    std::vector<KVFontDesc> formats;
    for (int i = 0; i < text.GetTextLength(); ++i) formats.push_back(text.GetFontDesc(KVRangeSpec(i, i + 1)));
    return formats;
}

// The paragraph starts are taken from the written text and used in both, so the lengths must agree
// first. A failed assertion leaves this helper only; the calling test goes on.
void ExpectSameParagraphFormats(KVSPText& read, KVSPText& written) {
    ASSERT_EQ(read.GetTextLength(), written.GetTextLength());
    // The bound includes the text's length because an empty last paragraph starts exactly there,
    // as the one Decorate adds does.
    for (int start = 0; start <= written.GetTextLength();) {
        EXPECT_TRUE(
            read.GetParagraphDesc(KVRangeSpec(start)).Matches(written.GetParagraphDesc(KVRangeSpec(start))))
            << "paragraph at " << start;
        const int next = written.GetParagraphRange(start).end;
        // A paragraph's range ends behind its break, where the next one starts. At the end of the
        // text the range no longer moves forward, and without this exit the loop would not end.
        if (next <= start) break;
        start = next;
    }
}

// A screenplay with the formats, runs and paragraph data the codec keeps: the reference
// screenplay with a numbered, bookmarked and labelled scene, a bold and an italic word, a
// paragraph indented apart from its element and an empty last paragraph.
void Decorate(KVScript& script) {
    KVSPText& text = *script.GetText();
    KVSPParagraphRun numbered;
    numbered.SetSceneNumber("12A");
    numbered.SetBookmark("Opening");
    numbered.SetLabel("Green");
    text.GetParagraphDataMgr()->SetRunAt(numbered, 0);
    KVFontDesc bold;
    bold.SetStyle(1);
    text.KVFolioText::ApplyFontDesc(bold, KVRangeSpec(3, 7), KVFolioText::UndoRecording::kNone);
    KVFontDesc italic;
    italic.SetStyle(2);
    italic.SetSize(14);
    const int middle = text.GetTextLength() / 2;
    text.KVFolioText::ApplyFontDesc(italic, KVRangeSpec(middle, middle + 9),
                                    KVFolioText::UndoRecording::kNone);
    // 50 points are no round number of inches: with two decimals they become 0.69, and 0.69 times
    // 72 is 49.68, so the value survives only if reading rounds to the nearest point.
    text.KVFolioText::SetParagraphDesc(KVParagraphDesc::MakeLeftIndent(50), KVRangeSpec(middle));
    // The added break opens an empty last paragraph. It goes in at the end, so the offsets used
    // above still hold.
    text.InsertTextAt(KVString("\r"), KVRangeSpec(text.GetTextLength()));
}

// The copy is read into a new script, so its elements, formats and run texts can only come from
// the XML or from the script's defaults. The comparison of bytes at the end covers what the
// separate checks do not ask about.
TEST_F(KVXMLScriptParagraphsTest, AWrittenScreenplayReadsBackTheSameAndWritesTheSameBytes) {
    Fill(ScriptTesting::ReferenceScriptParagraphs(6));
    Decorate(*mScript);
    const std::string first = Write(*mText);
    auto copy = Read(first);
    KVSPText& read = *copy->GetText();
    EXPECT_EQ(ScriptTesting::ParagraphsOf(*copy), ScriptTesting::ParagraphsOf(*mScript));
    EXPECT_EQ(CharacterFormats(read), CharacterFormats(*mText));
    ExpectSameParagraphFormats(read, *mText);
    const KVSPParagraphRun* run = RunAt(read, 0);
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->GetSceneNumber(), "12A");
    EXPECT_EQ(run->GetBookmark(), "Opening");
    EXPECT_EQ(run->GetLabel(), "Green");
    EXPECT_EQ(Write(read), first);
    EXPECT_TRUE(xmltest::PassesXmllint(first));
}

}  // namespace

// The imported paragraphs put into a script in one insertion equal the same paragraphs put in one
// by one: texts, elements, paragraph and character formats and scene numbers.
#include "interchange/Import/KVImportedParagraphs.h"

#include <gtest/gtest.h>

#include <random>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Text/KVParagraphDesc.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "script/Numbers/KVSceneNumberMgr.h"
#include "script/Text/KVSPTextData.h"
#include "tests/interchange/support/ICFixture.h"
#include "tests/script/support/SCReferenceScript.h"

namespace {

using InterchangeTesting::ICFixture;

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class KVImportedParagraphsTest : public ICFixture {};

// What a reader sees of each paragraph: its text, element, paragraph format, the character
// format of its text and its scene number.
struct Seen {
    ScriptTesting::SCParagraph paragraph;
    KVParagraphDesc format;
    KVFontDesc font;
    std::string number;
};

// Walks the paragraphs in order, keeping the text position of each, and asks the script for its
// formats and scene number there. The positions hold only while the script is unchanged, so it is
// read after the fill is complete.
std::vector<Seen> SeenIn(KVScript& script) {
    KVSPText& text = *script.GetText();
    std::vector<Seen> seen;
    int start = 0;
    for (const ScriptTesting::SCParagraph& paragraph : ScriptTesting::ParagraphsOf(script)) {
        // Script positions count UTF-16 units, not bytes: the emoji in the texts below is four
        // bytes of UTF-8 but two units. Using the byte size would shift every later paragraph's
        // range. An empty paragraph has its end equal to its start.
        const int end = start + static_cast<int>(KVString(paragraph.text).ToUTF16().size());
        seen.push_back({paragraph, text.GetParagraphDesc(KVRangeSpec(start)),
                        text.GetFontDesc(KVRangeSpec(start, end)),
                        text.GetTextData().GetSceneNumberMgr()->GetSceneNumberAt(KVPositionSpec(start))});
        // Steps over the one character that separates two paragraphs.
        start = end + 1;
    }
    return seen;
}

void ExpectSame(const std::vector<Seen>& expected, const std::vector<Seen>& found) {
    // A fatal failure leaves this function, so the loop never indexes past the shorter list. It
    // does not stop the calling test.
    ASSERT_EQ(expected.size(), found.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(expected[i].paragraph, found[i].paragraph);
        EXPECT_TRUE(expected[i].format == found[i].format);
        EXPECT_TRUE(expected[i].font == found[i].font);
        EXPECT_EQ(expected[i].number, found[i].number);
    }
}

// Seeded random paragraphs: every element type (those the script has not among them), empty
// paragraphs, texts beyond ASCII and scene numbers, put in at once and one by one.
TEST_F(KVImportedParagraphsTest, OneInsertionOfSeededParagraphsEqualsThemPutInOneByOne) {
    const std::vector<std::string> texts{"INT. KITCHEN - DAY",
                                         "Anna pours caf\xC3\xA9.",
                                         "",
                                         "ANNA",
                                         "(quietly)",
                                         "\xE2\x80\x9CNo.\xE2\x80\x9D",
                                         "CUT TO:",
                                         "x",
                                         "\xF0\x9F\x98\x80 smiles"};
    for (const unsigned seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        KVImportedParagraphs imported;
        // From 20 to 79 paragraphs, enough for most texts to meet several elements and neighbours.
        const int count = 20 + static_cast<int>(random() % 60);
        for (int i = 0; i < count; ++i) {
            const std::string& text = texts[random() % texts.size()];
            const auto type = static_cast<KVElementTypeID>(random() % KVElementTypes::kCodeLimit);
            // About one paragraph in four is joined rather than added. The very first can be one
            // of them, so joining with nothing before it is covered too.
            if (random() % 4 == 0)
                imported.Join(text, type);
            else
                imported.Add(text, type);
            // The number goes to whatever paragraph is last by then, heading or not, added or
            // joined. Both ways of filling must treat a number on another element alike.
            if (random() % 5 == 0) imported.SetLastSceneNumber(std::to_string(i));
        }
        // The fixture's script still holds the previous seed's paragraphs, whereas the other
        // script is made anew for each seed.
        mText->SetText(KVString(""), KVRangeSpec(0, mText->GetTextLength()));
        // The one-by-one fill is the reference. The same object fills the second script
        // afterwards, so a fill must leave the collected paragraphs as they were.
        imported.FillScriptOneByOne(*mText);
        const std::vector<Seen> expected = SeenIn(*mScript);
        std::unique_ptr<KVScript> other = MakeScript();
        imported.FillScript(*other->GetText());
        ExpectSame(expected, SeenIn(*other));
    }
}

// The same comparison on an orderly script, where elements follow one another as in a real
// screenplay and only headings carry numbers.
TEST_F(KVImportedParagraphsTest, OneInsertionEqualsParagraphsPutInOneByOne) {
    KVImportedParagraphs imported;
    int scene = 0;
    for (const ScriptTesting::SCParagraph& paragraph : ScriptTesting::ReferenceScriptParagraphs(24)) {
        imported.Add(paragraph.text, paragraph.type);
        // The counter is raised before use, so the headings get 1A, 2A and so on. The letter makes
        // the numbers text that a plain integer could not hold.
        if (paragraph.type == KVElementTypes::kSceneHeading)
            imported.SetLastSceneNumber(std::to_string(++scene) + "A");
    }
    // An empty paragraph followed by a last one of another element: its format has no characters
    // to rest on, and the insertion must keep it apart from the act after it.
    imported.Add("", KVElementTypes::kAction);
    imported.Add("ACT ONE", KVElementTypes::kAct);
    imported.FillScriptOneByOne(*mText);
    const std::vector<Seen> expected = SeenIn(*mScript);
    // A second script, so that both results come from separate documents and the expected values
    // cannot be affected by the single insertion.
    std::unique_ptr<KVScript> other = MakeScript();
    imported.FillScript(*other->GetText());
    ExpectSame(expected, SeenIn(*other));
}

}  // namespace

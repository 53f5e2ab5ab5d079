/*
 * Checks the conversion of every paragraph of one named element into another across a whole
 * script. Each case fills a fresh script with one paragraph per element name, converts, and
 * compares the names read back in paragraph order. Names are used throughout because user-defined
 * elements share one type and could not be told apart by it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/Text/KVParagraphIterator.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "script/Elements/KVElementUtils.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScriptFixture.h"

namespace {

using ScriptTesting::SCScriptFixture;

// The paragraphs by element name, the conversion, and the element names afterwards. "Lyric",
// "LYRIC" and "Chorus" are user-defined elements added after the default set, in that order.
struct ConvertCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* label;
    std::vector<std::string> before;
    const char* source;
    const char* target;
    std::vector<std::string> after;
};

class KVConvertElementParagraphsTest : public SCScriptFixture,
                                       public ::testing::WithParamInterface<ConvertCase> {
protected:
    void SetUp() override {
        SCScriptFixture::SetUp();
        mScript = MakeScript();
        for (const char* name : {"Lyric", "LYRIC", "Chorus"}) AddUserElement(name);
    }
    void TearDown() override {
        mScript.reset();
        SCScriptFixture::TearDown();
    }

    void AddUserElement(const std::string& name) {
        std::vector<KVElement>& elements = mScript->GetElements().GetElements();
        // Growing the vector can move its elements and invalidate pointers taken earlier. The
        // address for the style is therefore taken only after the new element is in place and
        // named.
        elements.emplace_back();
        elements.back().SetName(name);
        mScript->DefineElementStyle(&elements.back(), KVScript::Restyle::kYes);
    }

    // One paragraph per name, each given that very element.
    void Fill(const std::vector<std::string>& names) {
        std::vector<ScriptTesting::SCParagraph> paragraphs;
        // Every paragraph begins as Action, because the type given here cannot say which
        // user-defined element is meant. The loop below then applies the exact element by name.
        for (std::size_t i = 0; i < names.size(); ++i)
            paragraphs.push_back({"line " + std::to_string(i), KVElementTypes::kAction});
        ScriptTesting::FillParagraphs(*mScript, paragraphs);
        // Computed once for all paragraphs, which holds as long as applying an element leaves the
        // text length unchanged.
        const std::vector<int> starts = ScriptTesting::ParagraphStarts(paragraphs);
        // Each name must already be in the script's element list, as the result of the lookup is
        // dereferenced.
        for (std::size_t i = 0; i < names.size(); ++i)
            mScript->ApplyElement(*mScript->GetElements().FindByName(names[i]), KVRangeSpec(starts[i]),
                                  KVScript::ElementFixups::kNone, KVScript::Restyle::kYes,
                                  KVScript::SceneNumbers::kClear);
    }

    std::vector<std::string> ElementNames() {
        std::vector<std::string> names;
        KVSPText& text = *mScript->GetText();
        const KVParagraphIterator end = KVParagraphIterator::End(text);
        for (KVParagraphIterator it = KVParagraphIterator::Begin(text, nullptr); it != end; ++it) {
            // A paragraph without an element yields an empty name, so it shows up as a mismatch in
            // the comparison and keeps its place in the list.
            const KVElement* element = mScript->GetElementAt(KVPositionSpec((*it).start));
            names.push_back(element ? element->GetName() : "");
        }
        return names;
    }

    std::unique_ptr<KVScript> mScript;
};

// Ending is part of what is tested: a conversion that kept finding its own results would hang here
// instead of failing an expectation.
TEST_P(KVConvertElementParagraphsTest, RetypesEveryParagraphOfTheSourceAndEnds) {
    const ConvertCase& c = GetParam();
    Fill(c.before);
    // Confirms the setup first. In the cases that must do nothing, before and after are equal, so
    // a wrong fill could otherwise pass for a wrong conversion.
    ASSERT_EQ(ElementNames(), c.before);
    KVElementUtils::ConvertElementParagraphs(c.source, c.target, *mScript);
    EXPECT_EQ(ElementNames(), c.after);
}

// In the first case paragraphs 0, 2 and 3 change and 1 stays, which covers a match at the start,
// two matches in a row and one at the very end. Unknown names on either side must leave the script
// as it was.
const ConvertCase kConvertCases[] = {
    {"ShotsBecomeCastLists",
     {"Shot", "Action", "Shot", "Shot"},
     "Shot",
     "Cast List",
     {"Cast List", "Action", "Cast List", "Cast List"}},
    {"TheLastParagraphToo", {"Action", "Dialogue"}, "Dialogue", "General", {"Action", "General"}},
    {"NoParagraphOfTheSource", {"Action", "Dialogue"}, "Shot", "Action", {"Action", "Dialogue"}},
    {"EqualNamesDoNothing", {"Shot", "Action"}, "Shot", "Shot", {"Shot", "Action"}},
    {"AnUnknownSourceDoesNothing", {"Shot", "Action"}, "Montage", "Action", {"Shot", "Action"}},
    {"AnUnknownTargetDoesNothing", {"Shot", "Action"}, "Shot", "Montage", {"Shot", "Action"}},
    // The target's type selects the first user-defined element, the source itself.
    {"BetweenUserDefinedElements",
     {"Lyric", "Action", "Lyric"},
     "Lyric",
     "Chorus",
     {"Chorus", "Action", "Chorus"}},
    // The target's name matches the source's ignoring case: the search would find it again.
    {"IntoANameEqualIgnoringCase", {"Lyric", "Lyric"}, "Lyric", "LYRIC", {"LYRIC", "LYRIC"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, KVConvertElementParagraphsTest, ::testing::ValuesIn(kConvertCases),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace

// Tools > Compare Scripts... with the program's parts: the front script compared with a saved
// script file into a new modified script titled after the front one, a file that is no script
// refused, and the item in the Tools menu.
#include "app/platform/Interchange/KMScriptCompareController.h"

#include <gtest/gtest.h>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Text/KVRangeSpec.h"
#include "app/Documents/KVDocumentTypes.h"
#include "app/platform/Documents/KMKorvelDocument.h"
#include "app/platform/Documents/KMNSDocument.h"
#include "app/platform/Documents/KMSPDocument.h"
#include "app/platform/Windows/KMToolsMenu.h"
#include "script/Document/KVSPDocument.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/app/support/APDocumentEnvironment.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/support/KVScriptedAlerts.h"
#include "tests/support/KVTestSupport.h"

namespace {

using namespace ScriptTesting::ElementShorthands;
using ScriptTesting::SCParagraph;
using Show = KMKorvelDocument::Show;

// Runs the compare command on real hidden documents: the front script stays in memory while the
// other is written to a temporary file, since Compare takes a document and a path. The tests then
// read the returned document, the recorded alerts or the menu's item list.
class KMScriptCompareControllerTest : public ::testing::Test {
protected:
    KMKorvelDocument& NewScript(const std::vector<SCParagraph>& paragraphs) {
        KMKorvelDocument& document = *KMKorvelDocument::DocumentWithBlankScriptDoc(Show::kHidden);
        ScriptTesting::FillParagraphs(*CoreOf(document).GetScript(), paragraphs);
        return document;
    }
    // Call this for script documents only: the cast result is dereferenced at once. It takes the
    // base document type so that it also accepts what Compare returns.
    static KVSPDocument& CoreOf(KMNSDocument& document) {
        return *dynamic_cast<KVSPDocument*>(document.GetMacDocument()->GetCoreDocument());
    }

    apptest::DocumentEnvironment mEnvironment;
    kvtest::TempDir mTemp;
};

TEST_F(KMScriptCompareControllerTest, TheResultIsANewModifiedScriptTitledAfterTheFrontOne) {
    KMKorvelDocument& front = NewScript({{"INT. HOUSE - DAY", SH}, {"Anna waits here.", A}});
    KMKorvelDocument& other = NewScript({{"INT. HOUSE - DAY", SH}, {"Anna sleeps here.", A}});
    const std::string path = mTemp.File("Other.kvx");
    // Compare reads the other script from disk, so a failed save ends the test here.
    ASSERT_TRUE(other.WriteSafelyToURL(path, KVDocumentTypes::kNative, KMNSDocument::SaveOperation::kSaveTo,
                                       nullptr));
    KMNSDocument* result = KMScriptCompareController::Compare(front, path);
    ASSERT_NE(nullptr, result);
    // The expected title is derived from the front document's own name, whatever name a new
    // document was given.
    EXPECT_EQ(KMScriptCompareController::ChangesTitle(front.GetDisplayName()), result->GetDisplayName());
    EXPECT_TRUE(result->IsModified());
    KVSPText& text = *CoreOf(*result).GetText();
    EXPECT_EQ((std::vector<SCParagraph>{{"INT. HOUSE - DAY", SH}, {"Anna waits sleeps here.", A}}),
              ScriptTesting::ParagraphsOf(*CoreOf(*result).GetScript()));
    // The heading has 16 characters and its paragraph break one, so the second paragraph starts at
    // 17; "Anna " takes 5 more. The front script's "waits" is therefore 22 to 27 and, after a
    // space, the file's "sleeps" is 28 to 34.
    const int waits = 17 + 5;
    EXPECT_EQ(KVColor(0xFFFF, 0, 0), text.GetFontDesc(KVRangeSpec(waits, waits + 5)).GetTextColor());
    // The mask tests this one style bit, so other styles on the word don't matter.
    EXPECT_EQ(0x800, text.GetFontDesc(KVRangeSpec(waits, waits + 5)).GetStyle() & 0x800);
    EXPECT_EQ(KVColor(0, 0, 0xFFFF), text.GetFontDesc(KVRangeSpec(waits + 6, waits + 12)).GetTextColor());
    EXPECT_EQ(KVColor(0, 0, 0), text.GetFontDesc(KVRangeSpec(0, 4)).GetTextColor());
}

TEST_F(KMScriptCompareControllerTest, ATitleLosesItsExtensionAndAFileThatIsNoScriptIsRefused) {
    EXPECT_EQ("My Script Changes", KMScriptCompareController::ChangesTitle("My Script.kvx"));
    EXPECT_EQ("Draft Changes", KMScriptCompareController::ChangesTitle("Draft"));
    KMKorvelDocument& front = NewScript({{"Hi.", A}});
    const std::string path = mTemp.File("Notes.kvx");
    KMKorvelDocument& text = *KMKorvelDocument::DocumentWithBlankTextDoc(Show::kHidden);
    // A text document is saved with the native type and the script extension, so neither can be
    // what gets it refused; only its content differs.
    ASSERT_TRUE(
        text.WriteSafelyToURL(path, KVDocumentTypes::kNative, KMNSDocument::SaveOperation::kSaveTo, nullptr));
    // Must exist before Compare runs, so that the alert is recorded in its list.
    kvtest::ScriptedAlerts alerts;
    EXPECT_EQ(nullptr, KMScriptCompareController::Compare(front, path));
    ASSERT_EQ(1u, alerts.shown.size());
    EXPECT_NE(std::string::npos, alerts.shown[0].message.find("Notes.kvx"));
}

TEST_F(KMScriptCompareControllerTest, TheToolsMenuOffersTheCommandBeforeCollaborate) {
    std::vector<std::string> titles;
    for (const KMToolsMenu::Item& item : KMToolsMenu::GetItems()) titles.push_back(item.title);
    const auto at = std::find(titles.begin(), titles.end(), KMScriptCompareController::kMenuTitle);
    // Being found is enough for the order: the last title is "Collaborate...", so any other title
    // found comes before it.
    ASSERT_NE(titles.end(), at);
    EXPECT_EQ("Collaborate...", titles.back());
}

}  // namespace

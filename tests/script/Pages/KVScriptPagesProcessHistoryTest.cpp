// A script's lines and pages depend on the script and its fonts alone: two fresh processes lay out
// the same script, one after reading a saved document and one without, and break every line and
// page at the same places. The script's elements name no font (made without an application
// object) or a family this machine lacks, the names whose resolution reading used to change.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Common/App/KVApp.h"
#include "Common/Print/KVPrintAreaInfo.h"
#include "Common/Print/KVPrintFactory.h"
#include "Common/Streams/KVIDataStream.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVODataStream.h"
#include "platform/Fonts/KMFontInstall.h"
#include "script/Document/KVSPDocument.h"
#include "script/Elements/KVElementUtils.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/Common/Document/KVDocumentTestSupport.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCPageLines.h"
#include "tests/script/support/SCScriptFixture.h"
#include "tests/support/KVFreshProcess.h"
#include "tests/support/KVGuiApplication.h"
#include "tests/support/KVLetterPrintFactory.h"

namespace {

using namespace ScriptTesting;
namespace Types = KVElementTypes;

// A family no machine has (the font mapping's default list sends it to "Courier Korvel").
constexpr const char* kMissingFamily = "Courier New";

// Whether the process has the platform's font services, as the application and the benchmarks
// have (the mapping then knows the installed families), or not, as most test programs.
enum class FontServices { kNone, kPlatform };
// What the process does before it lays the script out.
enum class Past { kNothing, kReadADocument };

std::vector<SCParagraph> Scenes(int count) {
    std::vector<SCParagraph> script;
    for (int scene = 0; scene < count; ++scene) {
        script.push_back({"INT. HALL " + std::to_string(scene) + " - NIGHT", Types::kSceneHeading});
        script.push_back(
            {RepeatedSentence("The lamps flicker along the wall.", 2 + scene % 5), Types::kAction});
        script.push_back({"ANA", Types::kCharacter});
        script.push_back(
            {RepeatedSentence("We should not be here at all.", 1 + scene % 4), Types::kDialogue});
    }
    return script;
}

class ScriptPagesProcessHistoryTest : public SCScriptFixture,
                                      public ::testing::WithParamInterface<FontServices> {
protected:
    void SetUp() override {
        SCScriptFixture::SetUp();
        KVPrintFactory::SetInstance(std::make_unique<kvtest::LetterPrintFactory>());
        KVPrintAreaInfo::Invalidate();
    }
    void TearDown() override {
        KVPrintFactory::Reset();
        KVPrintAreaInfo::Invalidate();
        SCScriptFixture::TearDown();
    }

    // Writes a small script document and reads it into another, as opening a saved script does.
    static void ReadASavedDocument() {
        kvtest::FakePlatformDocument platform;
        kvtest::FakePlatformDocument readerPlatform;
        KVMemObject block;
        {
            auto saved = std::make_shared<KVSPDocument>(&platform);
            FillParagraphs(*saved->GetScript(), Scenes(2));
            KVODataStream out(block);
            saved->Write(out);
        }
        auto read = std::make_shared<KVSPDocument>(&readerPlatform);
        block.SetPosition(0);
        KVIDataStream in(block);
        read->Read(in);
    }

    // A script made without an application object (its elements name no font) but for its
    // dialogue in a family this machine lacks, on letter pages in page view.
    std::unique_ptr<KVScript> MakeUnnamedScript() {
        KVApp* app = KVApp::GetApp();
        KVApp::SetApp(nullptr);
        auto script = std::make_unique<KVScript>(mDocument);
        std::vector<KVElement>& elements = script->GetElements().GetElements();
        KVElementUtils::AddDefaultElements(elements, KVShortcutKeys::kDigits);
        for (KVElement& element : elements) {
            if (element.GetTypeID() == Types::kDialogue) element.GetFontSpec().SetName(kMissingFamily);
            script->GetText()->DefineStyleSheet(element.GetFontSpec(), element.GetParagraphSpec(),
                                                KVFolioText::Redefinition::kKeep);
        }
        KVApp::SetApp(app);
        script->GetText()->SetPaperSize(8.5, 11.0);
        script->GetText()->SetPageView();
        FillParagraphs(*script, Scenes(30));
        return script;
    }

    // Each line's start and page, one line of text per laid-out line.
    std::string LinesAndPages(FontServices services, Past past) {
        if (services == FontServices::kPlatform) {
            kvtest::EnsureGuiApplication();
            KMPlatform::InstallFonts();
        }
        if (past == Past::kReadADocument) ReadASavedDocument();
        std::unique_ptr<KVScript> script = MakeUnnamedScript();
        std::ostringstream out;
        for (const SCPageLine& line : PageLinesOf(*script)) out << line.start << ' ' << line.page << '\n';
        return out.str();
    }
};

// Before, reading a document made the font-mapping manager, which from then on sent the unnamed
// and the missing families to "Courier Korvel": the script broke into other lines and pages.
TEST_P(ScriptPagesProcessHistoryTest, ReadingADocumentFirstChangesNoLineOrPage) {
    const FontServices services = GetParam();
    const std::string fresh =
        kvtest::OutputOfFreshProcess([&] { return LinesAndPages(services, Past::kNothing); });
    const std::string afterReading =
        kvtest::OutputOfFreshProcess([&] { return LinesAndPages(services, Past::kReadADocument); });
    ASSERT_FALSE(fresh.empty());
    EXPECT_GT(std::count(fresh.begin(), fresh.end(), '\n'), 100);
    EXPECT_EQ(fresh, afterReading);
}

INSTANTIATE_TEST_SUITE_P(FontServices, ScriptPagesProcessHistoryTest,
                         ::testing::Values(FontServices::kNone, FontServices::kPlatform),
                         [](const ::testing::TestParamInfo<FontServices>& info) {
                             return info.param == FontServices::kNone ? std::string("WithoutPlatformFonts")
                                                                      : std::string("WithPlatformFonts");
                         });

}  // namespace

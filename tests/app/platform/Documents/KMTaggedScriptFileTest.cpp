// The program's scripts carry their production tags: a file's "TagData" is read into the opened
// script's tag manager and written from it again, and a new script starts with the built-in
// categories.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Text/KVRangeSpec.h"
#include "app/Windows/KVDisplayMgr.h"
#include "app/platform/Documents/KMDocumentController.h"
#include "app/platform/Documents/KMNSDocument.h"
#include "app/platform/Documents/KMSPDocument.h"
#include "app/platform/Shell/KMApplicationParts.h"
#include "app/platform/Shell/KMKorvelApp.h"
#include "app/platform/Shell/KMKorvelLaunchDocuments.h"
#include "script/Document/KVSPDocument.h"
#include "script/Script/KVScript.h"
#include "tagging/Manager/KVTagManager.h"
#include "tests/app/support/APAlertRecorder.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/support/KVTestSupport.h"

namespace {

// The file's "TagData" element as written; empty when it has none.
std::string TagDataOf(const std::string& xml) {
    // Both tags are matched literally, so an opening tag with attributes is not found. The end
    // tag's 10 characters are added to keep it in the result: in "<a><TagData>x</TagData></a>"
    // start is 3 and end is 13, so 20 characters are taken from 3.
    const std::size_t start = xml.find("<TagData>");
    const std::size_t end = xml.find("</TagData>");
    if (start == std::string::npos || end == std::string::npos) return {};
    return xml.substr(start, end + std::string("</TagData>").size() - start);
}

class KMTaggedScriptFileTest : public ::testing::Test {
protected:
    // The recorder is in place before the application is made and launched, and TearDown drops the
    // application first, so alerts raised while it starts or shuts down still have a recorder.
    void SetUp() override {
        KMApplicationParts::Install();
        mAlerts = std::make_unique<apptest::AlertRecorder>();
        mApp = std::make_unique<KMKorvelApp>(std::make_unique<KMKorvelLaunchDocuments>());
        mApp->Launch();
    }
    void TearDown() override {
        mApp.reset();
        mAlerts.reset();
        KVDisplayMgr::Reset();
    }

    // Goes through the shared controller's open documents and skips those whose Mac document is
    // not a script. The pointers are borrowed and must not be used after their document closes.
    static std::vector<KMSPDocument*> Scripts() {
        std::vector<KMSPDocument*> scripts;
        for (KMNSDocument* document : KMDocumentController::GetShared().GetDocuments())
            if (auto* script = dynamic_cast<KMSPDocument*>(document->GetMacDocument()))
                scripts.push_back(script);
        return scripts;
    }
    static KVTagManager* ManagerOf(KMSPDocument& script) {
        return script.GetSPDocument()->GetScript()->GetTagManager();
    }

    kvtest::TempDir mFolder;
    std::unique_ptr<apptest::AlertRecorder> mAlerts;
    std::unique_ptr<KMKorvelApp> mApp;
};

TEST_F(KMTaggedScriptFileTest, AnOpenedFilesTagsAreReadAndWrittenAgain) {
    using namespace ScriptTesting::ElementShorthands;
    std::string written;
    // Only the XML and the chair's id leave the block below. The script made there is destroyed
    // before the file is opened, so the tags found later were read from the file.
    KVUUID chairId;
    {
        KMSPDocument made;
        KVScript& script = *made.GetSPDocument()->GetScript();
        // The heading has 15 characters and its paragraph end takes one more, so the action line
        // starts at 16. That puts "chair" at 18 to 23 and "lamp" at 30 to 34, the end not
        // included; changing either text moves these ranges.
        ScriptTesting::FillParagraphs(script, {{"INT. HALL - DAY", SH}, {"A chair and a lamp.", A}});
        KVTagManager* manager = script.GetTagManager();
        ASSERT_NE(nullptr, manager);
        const KVUUID props = manager->AddCategoryWithNewId("Set Pieces", KVFontDesc::MakeStyles(1));
        // A definition is filed under a category's id, so the category has to be added first.
        const KVUUID chair = manager->AddDefinitionWithNewId("CHAIR", props);
        chairId = chair;
        const KVUUID lamp = manager->AddDefinitionWithNewId("LAMP", props);
        // "chair" and "lamp" of the action line.
        manager->AddTag(chair, {18, 23}, true);
        manager->AddTag(lamp, {30, 34}, true);
        written = made.GetXMLString();
    }
    const std::string tags = TagDataOf(written);
    // Without this check, a script written with no tag data would give two empty strings at the
    // end, and they would compare equal.
    ASSERT_NE(std::string::npos, tags.find("CHAIR")) << tags;
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the application reads the file.
    std::ofstream(mFolder.File("tagged.kvx")) << written;

    // The first argument stands for the program's name and the second is the file to open; the
    // arguments must be set before the launch is finished.
    mApp->SetArguments({"korvel", mFolder.File("tagged.kvx")});
    mApp->ApplicationDidFinishLaunching();
    const std::vector<KMSPDocument*> scripts = Scripts();
    ASSERT_EQ(1u, scripts.size());
    KVTagManager* opened = ManagerOf(*scripts.front());
    ASSERT_NE(nullptr, opened);
    ASSERT_NE(nullptr, opened->FindDefinition(chairId));
    // The range 19 to 20 lies inside "chair". The number found there is not compared itself, only
    // the definitions it leads to, which must be the chair alone.
    const std::uint16_t number = opened->GetTagNumberAt({19, 20});
    EXPECT_EQ(std::vector<KVUUID>{chairId}, opened->GetDefinitionIds(number));
    // The range 25 to 26 falls in "and", between the two tagged words, where 0 means no tag.
    EXPECT_EQ(0, opened->GetTagNumberAt({25, 26}));
    // Saved again, the element is the one the file had.
    EXPECT_EQ(tags, TagDataOf(scripts.front()->GetXMLString()));
    EXPECT_TRUE(mAlerts->alerts.empty());
}

TEST_F(KMTaggedScriptFileTest, ANewScriptHasTheBuiltInCategories) {
    mApp->NewDocument();
    const std::vector<KMSPDocument*> scripts = Scripts();
    ASSERT_EQ(1u, scripts.size());
    KVTagManager* manager = ManagerOf(*scripts.front());
    ASSERT_NE(nullptr, manager);
    EXPECT_EQ(29u, manager->GetCategories().size());
    // The categories leave the new script unchanged, and are written when it is saved.
    EXPECT_FALSE(scripts.front()->IsModified());
    // The text is taken from the script in memory; no file is saved here.
    const std::string saved = scripts.front()->GetXMLString();
    EXPECT_NE(std::string::npos, TagDataOf(saved).find("Cast Members")) << TagDataOf(saved);
}

}  // namespace

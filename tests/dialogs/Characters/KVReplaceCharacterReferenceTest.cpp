// The reference screenplay with MARA renamed MARIANNE equals the same screenplay generated with
// MARIANNE from the start: its saved file (text, scene data, cast lists, SmartType entries) and
// its pages, laid out afresh.
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Print/KVPrintAreaInfo.h"
#include "Common/Print/KVPrintFactory.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Text/KVFolioText.h"
#include "bench/BenchScript.h"
#include "bench/BenchScriptModel.h"
#include "dialogs/Characters/KVReplaceCharacterDlg.h"
#include "platform/App/KMPlatform.h"
#include "script/Document/KVSPDocument.h"
#include "script/Scenes/KVScene.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/support/KVLetterPrintFactory.h"
#include "xml/Document/KVFolioXMLFile.h"

namespace {

// Both screenplays are laid out under one substituted print factory, so differing page counts or
// scene pages can only come from their content.
class KVReplaceCharacterReferenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        KVPrintFactory::SetInstance(std::make_unique<kvtest::LetterPrintFactory>());
        // Invalidated right after the factory changes, here and in TearDown, so print area data
        // obtained under one factory isn't reused under the other.
        KVPrintAreaInfo::Invalidate();
        KMPlatform::InstallFileSystem();
        KMPlatform::InstallStreams();
    }
    void TearDown() override {
        // Pending notifications are delivered while the test's print factory is still installed;
        // after Reset they would run against a different one.
        KVNotificationCenter::GetInstance().Perform();
        KVPrintFactory::Reset();
        KVPrintAreaInfo::Invalidate();
    }
    static std::shared_ptr<KVSPDocument> Made(const std::vector<KorvelBench::ScriptParagraph>& paragraphs) {
        auto document = std::make_shared<KVSPDocument>(nullptr);
        KorvelBench::FillNewScript(*document, paragraphs);
        // Filling the script can leave notifications queued; delivering them here hands each
        // caller a settled document.
        KVNotificationCenter::GetInstance().Perform();
        return document;
    }
    // Brings the derived scene and cast data up to date, then puts the caret at offset 0, so that
    // both documents are saved in the same state however their text came about.
    static std::string Saved(KVSPDocument& document) {
        document.GetScript()->ScriptChanged();
        document.GetScript()->RebuildSceneCastLists();
        document.GetText()->SetSelection(KVRangeSpec(0), KVFolioText::CaretDisplay::kHidden);
        return KVFolioXMLFile::GetXMLString(document);
    }

    // The page each scene starts on.
    static std::vector<int> ScenePages(KVSPDocument& document) {
        std::vector<int> pages;
        KVScript& script = *document.GetScript();
        for (int i = 0; i < script.GetSceneCount(); ++i)
            pages.push_back(document.GetText()->GetPageIndexAt(KVRangeSpec(script.GetScene(i).GetOffset()),
                                                               KVFolioText::PageLayout::kLayOut));
        return pages;
    }

    // A fixture member, so it is constructed before SetUp runs and destroyed after TearDown.
    KorvelBench::BenchEngineScope mEngine;
};

TEST_F(KVReplaceCharacterReferenceTest, TheRenamedReferenceScreenplayEqualsItsFreshMaking) {
    const std::vector<KorvelBench::ScriptParagraph> reference = KorvelBench::ReferenceScript(124);
    std::vector<KorvelBench::ScriptParagraph> withNewName = reference;
    // The word boundaries let "MARA'S" match but not "MARATHON". Both patterns are case-sensitive,
    // so each spelling gets a replacement in its own case.
    const std::regex upper(R"(\bMARA\b)");
    const std::regex capitalised(R"(\bMara\b)");
    int mentions = 0;
    for (KorvelBench::ScriptParagraph& paragraph : withNewName) {
        const std::string before = paragraph.text;
        paragraph.text = std::regex_replace(std::regex_replace(paragraph.text, upper, "MARIANNE"),
                                            capitalised, "Marianne");
        // Counts changed paragraphs, not occurrences: two names in one paragraph add one.
        if (paragraph.text != before) ++mentions;
    }
    // Without enough mentions the two screenplays would be nearly the same from the start and the
    // comparisons below would prove little.
    ASSERT_GT(mentions, 10);
    const std::shared_ptr<KVSPDocument> renamed = Made(reference);
    const std::shared_ptr<KVSPDocument> fresh = Made(withNewName);
    // The new name is passed in mixed case, yet the expected text has MARIANNE wherever MARA
    // stood, so the replacement has to follow the case of each occurrence.
    KVReplaceCharacterDlg(renamed->GetScript())
        .ReplaceCharacter("MARA", "Marianne", false, renamed->GetText());
    KVNotificationCenter::GetInstance().Perform();
    EXPECT_EQ(Saved(*fresh), Saved(*renamed));
    EXPECT_EQ(fresh->GetText()->GetPageCount(KVFolioText::PageLayout::kLayOut),
              renamed->GetText()->GetPageCount(KVFolioText::PageLayout::kLayOut));
    // Equal page totals could still hide a break that moved, so the start page of each scene is
    // compared as well.
    EXPECT_EQ(ScenePages(*fresh), ScenePages(*renamed));
}

}  // namespace

// A tagged screenplay in the native file: saved, reopened and saved again byte for byte.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Common/Files/KVFile.h"
#include "Common/Files/KVFileSpec.h"
#include "script/Document/KVSPDocument.h"
#include "script/Script/KVScript.h"
#include "script/Script/KVScriptPartsFactory.h"
#include "script/Text/KVSPText.h"
#include "tagging/Commands/KVTagAllCharactersCommand.h"
#include "tagging/KVTaggingHooks.h"
#include "tagging/Manager/KVTagManager.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCReferenceScript.h"
#include "tests/tagging/support/TGTaggingFixture.h"
#include "tests/xml/Document/XMLDocumentFixture.h"
#include "xml/Document/KVFolioXMLFile.h"

namespace {

class KVTaggedNativeFileTest : public xmltest::XMLDocumentFixture {
protected:
    // The parts factory has to be in place before a test makes its document, since the script's
    // tag manager depends on it. TearDown goes the other way round: the hooks, then the factory,
    // then the base fixture.
    void SetUp() override {
        XMLDocumentFixture::SetUp();
        mParts =
            std::make_unique<KVScriptPartsFactoryScope>(std::make_unique<TaggingTesting::TGPartsFactory>());
        KVTaggingHooks::InstallHooks();
    }
    void TearDown() override {
        KVTaggingHooks::RemoveHooks();
        mParts.reset();
        XMLDocumentFixture::TearDown();
    }
    // Answers what is really on the disk, read back after the write, so the comparisons are made
    // on file contents.
    std::string Save(KVSPDocument& document, const std::string& name) {
        KVFolioXMLFile::WriteXMLFile(document, KVFileSpec(PathOf(name)));
        return ReadFile(PathOf(name));
    }

    std::unique_ptr<KVScriptPartsFactoryScope> mParts;
};

}  // namespace

TEST_F(KVTaggedNativeFileTest, TheTaggedReferenceScreenplaySavesReopensAndSavesAlike) {
    KVSPDocument& document = MakeScreenplay();
    KVScript& script = *document.GetScript();
    ASSERT_NE(nullptr, script.GetTagManager());
    ScriptTesting::FillParagraphs(script, ScriptTesting::ReferenceScriptParagraphs(124));
    script.UpdateSceneList();
    KVTagManager& manager = *script.GetTagManager();
    // The categories must exist before "Props" is looked up below, because that result is
    // dereferenced at once.
    manager.AddDefaultCategories();
    ASSERT_TRUE(KVTagAllCharactersCommand(script).Execute());
    const KVUUID props = manager.FindCategoryByName("Props", false)->GetId();
    std::vector<KVUUID> tags;
    for (int i = 0; i < 50; ++i)
        tags.push_back(manager.AddDefinitionWithNewId("PROP " + std::to_string(i), props));
    const int length = script.GetText()->GetTextLength();
    // Spreads 1,000 stretches of 9 characters evenly, and each of the 50 tags gets 20 of them.
    // With a text of 20,000 characters the step would be 20 and the stretches 3-12, 23-32 and so
    // on.
    for (int i = 0; i < 1000; ++i) {
        const int start = i * (length / 1000) + 3;
        manager.AddTag(tags[static_cast<std::size_t>(i) % tags.size()], {start, start + 9}, true);
    }
    const std::string first = Save(document, "first.kvx");
    // Without this check two files that both lack tags would agree and the test would prove
    // nothing.
    ASSERT_NE(std::string::npos, first.find("<Tags>"));

    KVSPDocument& reopened = MakeScreenplay();
    ASSERT_TRUE(KVFolioXMLFile::OpenXMLFile(reopened, KVFile(KVFileSpec(PathOf("first.kvx")))));
    // Used numbers on one side are compared with all numbers on the other, because a save leaves
    // out those the text does not carry.
    EXPECT_EQ(manager.GetUsedTagNumbers().size(),
              reopened.GetScript()->GetTagManager()->GetTagNumbers().size())
        << "the numbers the text carries";
    const std::string second = Save(reopened, "second.kvx");
    EXPECT_EQ(first.size(), second.size());
    // The comparison is made inside EXPECT_TRUE so that a failure does not print two whole files.
    EXPECT_TRUE(first == second) << "the second save differs from the first";
}

// A file holding every node of this folder, written from a screenplay, is well-formed XML as an
// independent checker reads it, and reads back without changing the screenplay's settings.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Common/Spelling/KVSpellCheckDocData.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "script/Pages/KVLockedPageMgr.h"
#include "script/Pages/KVMoreContinued.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "tests/Common/Document/KVDocumentTestSupport.h"
#include "tests/script/support/SCScriptFixture.h"
#include "tests/xml/Nodes/XMLNodeTesting.h"
#include "tests/xml/support/XMLTestDocuments.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Nodes/KVXMLLockedPagesNode.h"
#include "xml/Nodes/KVXMLMoresAndContinuedsNode.h"
#include "xml/Nodes/KVXMLSceneNumberOptionsNode.h"
#include "xml/Nodes/KVXMLSpellCheckIgnoreListsNode.h"
#include "xml/Nodes/KVXMLTargetScriptLengthNode.h"
#include "xml/Nodes/KVXMLTextStateNode.h"
#include "xml/Nodes/KVXMLWindowStateNode.h"

namespace {

// Writes seven nodes from one screenplay into a single document, serialises it and hands the
// string to xmllint. The same string is then parsed and read into a second script holding the same
// text, and writing that script again must give an identical string. The nodes share one document,
// so each has to leave it back on the root for the next. Window state belongs to the owner
// document rather than the script, so it is compared separately.
class KVXMLNodesFileTest : public ScriptTesting::SCOpenScriptFixture {
protected:
    // Every node written under the root in the document's order, from the fixture's screenplay.
    std::string WriteAll(KVSPText& text, KVScript& script) {
        auto document = xmlnodetest::EmptyRoot();
        KVXMLSpellCheckIgnoreListsNode(*document, text).Write();
        KVXMLWindowStateNode(*document, mOwner).Write();
        KVXMLTextStateNode(*document, text).Write();
        KVXMLMoresAndContinuedsNode(*document, text).Write();
        KVXMLLockedPagesNode(*document, text.GetTextData().GetLockedPageMgr()).Write();
        KVXMLSceneNumberOptionsNode(*document, *text.GetTextData().GetSceneNumberMgr()).Write();
        KVXMLTargetScriptLengthNode(*document, script).Write();
        // All seven nodes have moved through the one document by now, so a node that failed to
        // step back out shows up here.
        EXPECT_TRUE(xmlnodetest::OnRoot(*document));
        return xmltest::Serialise(*document);
    }

    kvtest::FakePlatformDocument mPlatform;
    // Takes the address of mPlatform, which therefore has to stay declared first: members are
    // constructed in declaration order.
    kvtest::FakeDocument mOwner{&mPlatform};
};

TEST_F(KVXMLNodesFileTest, AWrittenFilePassesXmllintAndReadsBackTheSame) {
    mText->SetText(KVString("INT. HOUSE - DAY\r<Tom> & \"Ann\" wait."), KVRangeSpec(0, 0));
    mText->GetMarkedRanges().AddIgnoredRange({0, 4});
    // The ampersand and the less-than sign are illegal as they stand in XML, so this word passes
    // xmllint only if the node escapes it.
    mText->GetMarkedRanges().AddIgnoredWord("Tom&Ann <3");
    KVMoreContinued settings = KVMoreContinued::StandardSettings();
    settings.SetDialogueTop("(CONT'D & \"MORE\")");
    mText->SetMoreContinued(settings);
    mScript->SetTargetScriptLength(101);
    mPlatform.state = KVWindowState(1, {5, 6, 700, 500}, true);
    const std::string written = WriteAll(*mText, *mScript);
    EXPECT_TRUE(xmltest::PassesXmllint(written)) << written;

    std::unique_ptr<KVScript> other = MakeScript();
    KVSPText& otherText = *other->GetText();
    // The same text goes in before any node is read, because the ignored range {0, 4} and the
    // locked pages, which are read with the text's length, refer to positions in it.
    otherText.SetText(KVString("INT. HOUSE - DAY\r<Tom> & \"Ann\" wait."), KVRangeSpec(0, 0));
    auto document = xmltest::Parse(written);
    KVXMLSpellCheckIgnoreListsNode(*document, otherText).Read();
    KVXMLTextStateNode(*document, otherText).Read();
    KVXMLMoresAndContinuedsNode(*document, otherText).Read();
    KVXMLLockedPagesNode(*document, otherText.GetTextData().GetLockedPageMgr())
        .Read(otherText.GetTextLength());
    KVXMLSceneNumberOptionsNode(*document, *otherText.GetTextData().GetSceneNumberMgr()).Read();
    KVXMLTargetScriptLengthNode(*document, *other).Read();
    EXPECT_TRUE(xmlnodetest::OnRoot(*document));

    kvtest::FakePlatformDocument otherPlatform;
    kvtest::FakeDocument otherOwner{&otherPlatform};
    KVXMLWindowStateNode(*document, otherOwner).Read();
    EXPECT_EQ(otherPlatform.state, mPlatform.state);
    // WriteAll takes the window state from mOwner both times, so this comparison says nothing
    // about otherOwner; the check before it covers that.
    EXPECT_EQ(WriteAll(otherText, *other), written);
}

}  // namespace

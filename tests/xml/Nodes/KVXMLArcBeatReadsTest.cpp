// Arc beats read again from the last one kept give what a fresh read gives.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/Strings/KVAttributedString.h"
#include "script/Script/KVScript.h"
#include "tests/xml/Nodes/XMLNodeTesting.h"
#include "tests/xml/support/XMLScriptFixture.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Nodes/KVXMLArcBeatReads.h"

namespace {

const char* const kPlain =
    "<Paragraph><Text AdornmentStyle=\"0\" Background=\"#FFFFFFFFFFFF\" Color=\"#000000000000\" "
    "Font=\"Arial\" "
    "RevisionID=\"0\" Size=\"12\" Style=\"\"/></Paragraph>";
const char* const kBold =
    "<Paragraph><Text Font=\"Arial\" Size=\"12\" Style=\"Bold\">Tired</Text></Paragraph>";
const char* const kOther =
    "<Paragraph><Text Font=\"Arial\" Size=\"14\" Style=\"Bold\">Tired</Text></Paragraph>";
const char* const kTwo =
    "<Paragraph><Text>Tired</Text></Paragraph><Paragraph><Text>and late</Text></Paragraph>";

// Text objects need the text engine.
class KVXMLArcBeatReadsTest : public xmltest::XMLScriptFixture {};

// The beats under the root, in order.
std::unique_ptr<KVXML> Beats(const std::vector<const char*>& arcs) {
    std::string inner;
    for (const char* arc : arcs)
        inner += std::string("<CharacterArcBeat Name=\"A\">") + arc + "</CharacterArcBeat>";
    return xmlnodetest::UnderRoot(inner);
}

TEST_F(KVXMLArcBeatReadsTest, EveryBeatReadsAsAFreshReadReadsIt) {
    const std::vector<const char*> arcs = {kPlain, kPlain, kBold, kBold, kOther, kPlain, kTwo, kTwo, kPlain};
    std::unique_ptr<KVXML> kept = Beats(arcs);
    std::unique_ptr<KVXML> fresh = Beats(arcs);
    KVXMLArcBeatReads reads;
    ASSERT_TRUE(kept->MoveToChild("CharacterArcBeat"));
    ASSERT_TRUE(fresh->MoveToChild("CharacterArcBeat"));
    for (std::size_t i = 0; i < arcs.size(); ++i) {
        const KVAttributedString once = KVXMLArcBeatReads().Read(*fresh);
        const KVAttributedString again = reads.Read(*kept);
        EXPECT_EQ(once, again) << i;
        EXPECT_EQ("CharacterArcBeat", kept->GetNodeName()) << i;
        kept->MoveToNextSiblingNamed("CharacterArcBeat");
        fresh->MoveToNextSiblingNamed("CharacterArcBeat");
    }
}

TEST_F(KVXMLArcBeatReadsTest, BeatsThatDifferOnlyInTheirFormatsReadApart) {
    std::unique_ptr<KVXML> document = Beats({kBold, kOther});
    KVXMLArcBeatReads reads;
    ASSERT_TRUE(document->MoveToChild("CharacterArcBeat"));
    const KVAttributedString bold = reads.Read(*document);
    document->MoveToNextSiblingNamed("CharacterArcBeat");
    const KVAttributedString larger = reads.Read(*document);
    EXPECT_EQ(bold.GetText(), larger.GetText());
    EXPECT_FALSE(bold == larger);
}

}  // namespace

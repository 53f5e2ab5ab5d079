// Arc beats read again from the last one kept give what a fresh read gives.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/Streams/KVMemObject.h"
#include "Common/Strings/KVAttributedString.h"
#include "script/Script/KVScript.h"
#include "tests/xml/Nodes/XMLNodeTesting.h"
#include "tests/xml/support/XMLScriptFixture.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Cursor/KVXMLFactory.h"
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
// The plain beat with its attributes in another order, and with one value changed.
const char* const kPlainReordered =
    "<Paragraph><Text Font=\"Arial\" AdornmentStyle=\"0\" Background=\"#FFFFFFFFFFFF\" "
    "Color=\"#000000000000\" RevisionID=\"0\" Size=\"12\" Style=\"\"/></Paragraph>";
const char* const kPlainRevised =
    "<Paragraph><Text AdornmentStyle=\"0\" Background=\"#FFFFFFFFFFFF\" Color=\"#000000000000\" "
    "Font=\"Arial\" RevisionID=\"1\" Size=\"12\" Style=\"\"/></Paragraph>";
const char* const kTwo =
    "<Paragraph><Text>Tired</Text></Paragraph><Paragraph><Text>and late</Text></Paragraph>";

// Text objects need the text engine.
class KVXMLArcBeatReadsTest : public xmltest::XMLScriptFixture {};

// A document made to be changed, or one opened to be read (compared in place).
enum class Kind { kTree, kRead };

// The beats under the root, in order, the cursor on the root.
std::unique_ptr<KVXML> Beats(const std::vector<const char*>& arcs, Kind kind = Kind::kTree) {
    std::string inner;
    char name = 'A';
    for (const char* arc : arcs)
        inner += std::string("<CharacterArcBeat Name=\"") + name++ + "\">" + arc + "</CharacterArcBeat>";
    if (kind == Kind::kTree) return xmlnodetest::UnderRoot(inner);
    const std::string text = "<Korvel>" + inner + "</Korvel>";
    KVMemObject block(static_cast<int>(text.size()));
    block.Write(text.data(), static_cast<int>(text.size()));
    std::unique_ptr<KVXML> document = KVXMLFactory::GetInstance().LoadXML(block);
    if (document) document->MoveToChild("Korvel");
    return document;
}

TEST_F(KVXMLArcBeatReadsTest, EveryBeatReadsAsAFreshReadReadsIt) {
    const std::vector<const char*> arcs = {kPlain,          kPlain, kBold,         kBold, kOther, kPlain,
                                           kPlainReordered, kPlain, kPlainRevised, kTwo,  kTwo,   kPlain};
    for (const Kind kind : {Kind::kTree, Kind::kRead}) {
        std::unique_ptr<KVXML> kept = Beats(arcs, kind);
        std::unique_ptr<KVXML> fresh = Beats(arcs);
        ASSERT_TRUE(kept && fresh);
        KVXMLArcBeatReads reads;
        ASSERT_TRUE(kept->MoveToChild("CharacterArcBeat"));
        ASSERT_TRUE(fresh->MoveToChild("CharacterArcBeat"));
        for (std::size_t i = 0; i < arcs.size(); ++i) {
            const KVAttributedString once = KVXMLArcBeatReads().Read(*fresh);
            const KVAttributedString again = reads.Read(*kept);
            EXPECT_EQ(once, again) << i << (kind == Kind::kRead ? " read" : " tree");
            EXPECT_EQ("CharacterArcBeat", kept->GetNodeName()) << i;
            kept->MoveToNextSiblingNamed("CharacterArcBeat");
            fresh->MoveToNextSiblingNamed("CharacterArcBeat");
        }
    }
}

// Children compared in place: equal whatever the elements' own attributes and the order of their
// children's attributes; apart for one value changed; never equal to another document's node.
TEST_F(KVXMLArcBeatReadsTest, ADocumentOpenedToReadComparesItsOwnNodesInPlace) {
    std::unique_ptr<KVXML> read = Beats({kPlain, kPlainReordered, kPlainRevised, kTwo}, Kind::kRead);
    std::unique_ptr<KVXML> other = Beats({kPlain}, Kind::kRead);
    ASSERT_TRUE(read && other);
    ASSERT_TRUE(read->MoveToChild("CharacterArcBeat") && other->MoveToChild("CharacterArcBeat"));
    const KVXMLNodeHandle first = read->GetCurrentNode();
    EXPECT_TRUE(read->HasSameChildrenAs(first));
    const bool expected[] = {true, false, false};
    for (const bool same : expected) {
        ASSERT_TRUE(read->MoveToNextSiblingNamed("CharacterArcBeat"));
        EXPECT_EQ(same, read->HasSameChildrenAs(first)) << read->GetAttribute("Name");
    }
    EXPECT_FALSE(other->HasSameChildrenAs(first));
    EXPECT_FALSE(read->HasSameChildrenAs(KVXMLNodeHandle()));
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

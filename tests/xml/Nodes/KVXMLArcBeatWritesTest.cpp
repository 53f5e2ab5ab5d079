// Arc beats written again from the last one kept give what a fresh write gives.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/Strings/KVAttributedString.h"
#include "script/Script/KVScript.h"
#include "tests/xml/Nodes/XMLNodeTesting.h"
#include "tests/xml/support/XMLScriptFixture.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Nodes/KVXMLArcBeatWrites.h"
#include "xml/Text/KVXMLText.h"

namespace {

// Text objects need the text engine.
class KVXMLArcBeatWritesTest : public xmltest::XMLScriptFixture {};

TEST_F(KVXMLArcBeatWritesTest, EveryArcIsWrittenAsAFreshWriteWritesIt) {
    const KVAttributedString empty;
    const KVAttributedString tired("Tired", {});
    const KVAttributedString late("Tired\rand late", {});
    const std::vector<const KVAttributedString*> arcs = {&empty, &empty, &tired, &tired,
                                                         &late,  &empty, &late};
    std::unique_ptr<KVXML> kept = xmlnodetest::EmptyRoot();
    std::unique_ptr<KVXML> fresh = xmlnodetest::EmptyRoot();
    KVXMLArcBeatWrites writes;
    for (const KVAttributedString* arc : arcs) {
        kept->CreateChild("CharacterArcBeat");
        writes.Write(*kept, *arc);
        kept->MoveToParent();
        fresh->CreateChild("CharacterArcBeat");
        KVXMLText::WriteString(*fresh, *arc, nullptr);
        fresh->MoveToParent();
    }
    EXPECT_EQ(xmlnodetest::Compact(*fresh), xmlnodetest::Compact(*kept));
    EXPECT_EQ(fresh->SaveToString(), kept->SaveToString());
}

}  // namespace

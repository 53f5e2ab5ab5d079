// The "Characters" element: the defaults of a file without it, the traits and their values as
// written and read, the merging read of another document, and the whole element read, saved
// and read again.
#include "xml/Characters/KVXMLCharactersNode.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Common/Strings/KVString.h"
#include "script/Characters/Filters/KVFilterSetManager.h"
#include "script/Characters/Filters/KVFilterSetManagerBase.h"
#include "script/Characters/Filters/KVNavCharacterFilterSetHasher.h"
#include "script/Characters/KVCharacterTraits.h"
#include "script/Script/KVNavigatorTableDefaults.h"
#include "script/Script/KVScript.h"
#include "tests/script/support/SCScriptFixture.h"
#include "tests/xml/Nodes/XMLNodeTesting.h"
#include "tests/xml/support/XMLOutline.h"
#include "tests/xml/support/XMLTestDocuments.h"
#include "xml/Cursor/KVXML.h"

namespace {

using Strings = std::vector<std::string>;

constexpr const char* kTable = KVNavigatorTableDefaults::kCharactersTable;

// Gives each test a fresh script and helpers that run the node on a small document with a "Korvel"
// root. Read and Write also check that the node leaves the cursor on the root; tests that need a
// second script make it themselves.
class KVXMLCharactersNodeTest : public ScriptTesting::SCScriptFixture {
protected:
    void SetUp() override {
        SCScriptFixture::SetUp();
        mScript = MakeScript();
    }
    void TearDown() override {
        // The script has to go before the base fixture it was made from is torn down.
        mScript.reset();
        SCScriptFixture::TearDown();
    }

    KVCharacterTraits& Traits() { return *mScript->GetCharacterTraits(); }

    // Puts the given elements under a root and reads them into the script. An empty string
    // therefore stands for a file that has no "Characters" element.
    void Read(const std::string& inner, KVScript& script) {
        auto document = xmlnodetest::UnderRoot(inner);
        KVXMLCharactersNode(*document, script).Read();
        EXPECT_TRUE(xmlnodetest::OnRoot(*document));
    }

    // Returns the whole document as one compact string, root tags included, which the random test
    // below has to strip before reading it again.
    std::string Write(KVScript& script) {
        auto document = xmlnodetest::EmptyRoot();
        KVXMLCharactersNode(*document, script).Write();
        EXPECT_TRUE(xmlnodetest::OnRoot(*document));
        return xmlnodetest::Compact(*document);
    }

    // The written "Characters" as an independent parser reads it.
    xmltest::XMLOutline WrittenOutline(KVScript& script) {
        auto document = xmlnodetest::EmptyRoot();
        KVXMLCharactersNode(*document, script).Write();
        const std::string xml = xmltest::Serialise(*document);
        EXPECT_TRUE(xmltest::PassesXmllint(xml));
        const xmltest::XMLOutline root = xmltest::ParseOutline(xml);
        const xmltest::XMLOutline* characters = root.Child("Characters");
        // A missing element yields an empty outline instead of a null pointer, so callers fail on
        // their comparison or on a missing child.
        return characters ? *characters : xmltest::XMLOutline{};
    }

    std::unique_ptr<KVScript> mScript;
};

TEST_F(KVXMLCharactersNodeTest, AFileWithoutTheElementGetsTheDefaultColumnsAndTraits) {
    Read("", *mScript);
    const std::vector<KVTableColumnSpec> expected = {
        {"Character", 150, ""},
        {"Role", 50, "TraitColumnType"},
        {"Gender", 63, "TraitColumnType"},
        {"Ethnicity", 70, "TraitColumnType"},
        {"Orientation", 83, "TraitColumnType"},
        {"Disability", 80, "TraitColumnType"},
        {"Age", 50, "TraitColumnType"},
        {"Occupation", 85, "TraitColumnType"},
        {"Dialogues", 73, ""},
        {"Scenes", 60, ""},
        {"Speaking Scenes", 111, ""},
        {"Non-Speaking Scenes", 138, ""},
    };
    EXPECT_EQ(expected, mScript->GetTableColumns(kTable));
    EXPECT_EQ("Character", mScript->GetTableSortColumn(kTable));
    EXPECT_TRUE(mScript->IsTableSortAscending(kTable));
    // One trait for each of the seven columns typed "TraitColumnType" above; the other five
    // columns are not backed by a trait.
    EXPECT_EQ(7u, Traits().GetTraits().size());
    // The default traits carry fixed ids, so two scripts that both start from the defaults agree
    // on the id of "Role".
    EXPECT_EQ("338d378b-5235-40ad-8102-0dbe0b32ff84", KVUUID::ToString(Traits().FindTraitID("Role")));
}

TEST_F(KVXMLCharactersNodeTest, AScriptWithoutTraitsWritesAnEmptyTraitElementAndNoFilterSets) {
    // Nothing is left out for an empty script: the table settings have no columns and an empty
    // sort column, and the chart options appear without any filter set.
    EXPECT_EQ(Write(*mScript),
              "<Korvel><Characters><TableColumnSettings TableIdentifier=\"NavDynCharacters\" "
              "IsSortAscending=\"Yes\" SortColumn=\"\"/><CharacterTraitData/><ChartOptions "
              "Identifier=\"InclusivityAnalysis\"/></Characters></Korvel>");
    std::unique_ptr<KVScript> other = MakeScript();
    // Before, the traits a script was made with stayed beside those the file holds.
    other->GetCharacterTraits()->AddTraitsFromColumns(KVNavigatorTableDefaults::CharacterColumns());
    Read("<Characters><CharacterTraitData/></Characters>", *other);
    EXPECT_TRUE(other->GetCharacterTraits()->GetTraits().empty());
    // The defaults apply only when "Characters" itself is missing. Here the element is present but
    // has no table settings, so the columns stay empty.
    EXPECT_TRUE(other->GetTableColumns(kTable).empty());
}

TEST_F(KVXMLCharactersNodeTest, TraitsValuesAndHoldersAreWrittenInTheirOrder) {
    const KVUUID gender = KVUUID::Create();
    Traits().AddTraitWithID("Gender", gender);
    KVUUID female;
    // The blanks around the value are there to be trimmed: the expected output holds "female".
    Traits().AddAttribute("  female\t", "Gender", &female);
    Traits().SetHolderAttributeByID(female, "ANN");
    // Added after "Gender" but expected before it, so the traits are not written in the order they
    // were added.
    Traits().AddTraitWithID("Age", KVUUID::Create());
    const xmltest::XMLOutline outline = WrittenOutline(*mScript);
    const std::string genderID = KVUUID::ToString(gender);
    const std::string femaleID = KVUUID::ToString(female);
    const std::string ageID = KVUUID::ToString(Traits().FindTraitID("Age"));
    ASSERT_NE(nullptr, outline.Child("CharacterTraitData"));
    // The value's text stands once, under its trait; the holder refers to it by id alone.
    EXPECT_EQ(
        "CharacterTraitData\n"
        "  Traits\n"
        "    Trait Name=\"Age\" ID=\"" +
            ageID +
            "\" Type=\"text\"\n"
            "    Trait Name=\"Gender\" ID=\"" +
            genderID +
            "\" Type=\"text\"\n"
            "      Attributes\n"
            "        Attribute ID=\"" +
            femaleID +
            "\" \"female\"\n"
            "  Holders\n"
            "    Holder Name=\"ANN\"\n"
            "      Attributes\n"
            "        Attribute ID=\"" +
            femaleID + "\"\n",
        outline.Child("CharacterTraitData")->Dump());
}

TEST_F(KVXMLCharactersNodeTest, ValueTextsAreReadTrimmedAndAMalformedTraitIDKeepsItsValues) {
    Read(
        "<Characters><CharacterTraitData><Traits>"
        "<Trait Name=\"Role\" ID=\"not-a-uuid\"><Attributes>"
        "<Attribute ID=\"53685e6c-e395-4a06-9bd2-663f69a11861\">\t Lead &#xD;</Attribute>"
        "</Attributes></Trait></Traits>"
        "<Holders><Holder Name=\"ANN\"><Attributes>"
        "<Attribute ID=\"53685e6c-e395-4a06-9bd2-663f69a11861\"/>"
        "<Attribute ID=\"c91ec227-4921-4153-b11e-a87696621f1b\"/>"
        "</Attributes></Holder></Holders></CharacterTraitData></Characters>",
        *mScript);
    // The id that cannot be parsed is not kept as nil: the trait gets a usable id and its values
    // remain attached.
    EXPECT_FALSE(Traits().FindTraitID("Role").is_nil());
    EXPECT_EQ((Strings{"Lead"}), Traits().GetAttributeNames("Role"));
    // ANN's entry holds only the attribute's id, so getting "Lead" shows that the id was resolved
    // to the trait and to the trimmed text, carriage return included.
    EXPECT_EQ("Lead", Traits().GetCharacterTrait("ANN", "Role"));
    // The holder's value that names no attribute is kept as it is.
    KVUUID unknown;
    ASSERT_TRUE(KVUUID::FromString("c91ec227-4921-4153-b11e-a87696621f1b", unknown));
    // With no attribute to tell which trait the value belongs to, it is filed under the nil trait
    // id.
    EXPECT_EQ(unknown, Traits().GetHolders().at("ANN").at(KVUUID::Nil()));
}

TEST_F(KVXMLCharactersNodeTest, ATraitNamedTwiceKeepsTheValuesOfBoth) {
    Read(
        "<Characters><CharacterTraitData><Traits>"
        "<Trait Name=\"Role\" ID=\"fb3fd859-6e0a-446f-b076-cd8256aaa7e7\"><Attributes>"
        "<Attribute ID=\"53685e6c-e395-4a06-9bd2-663f69a11861\">Lead</Attribute></Attributes></Trait>"
        "<Trait Name=\"role\" ID=\"f13b4fc4-da64-4bd5-b897-5e0e83c2bbad\"><Attributes>"
        "<Attribute ID=\"c91ec227-4921-4153-b11e-a87696621f1b\">Extra</Attribute></Attributes></Trait>"
        "</Traits></CharacterTraitData></Characters>",
        *mScript);
    // Trait names match regardless of case, and the spelling read first is the one that stays.
    EXPECT_EQ("Role", Traits().GetTraitName("ROLE"));
    // The second element adds its value to the first trait instead of replacing it. "Extra" is
    // listed first although it was read last.
    EXPECT_EQ((Strings{"Extra", "Lead"}), Traits().GetAttributeNames("Role"));
}

TEST_F(KVXMLCharactersNodeTest, TheFixtureIsWrittenBackAsItIsRead) {
    const std::string fixture = xmltest::FeatureFragment("Characters.xml");
    Read(fixture, *mScript);
    const xmltest::XMLOutline expected = xmltest::ParseOutline(fixture);
    const xmltest::XMLOutline written = WrittenOutline(*mScript);
    // Outlines are compared instead of raw text, so the layout of the fixture file does not have
    // to match the writer's.
    EXPECT_EQ(expected.Dump(), written.Dump());
    // And once more from what was written.
    std::unique_ptr<KVScript> again = MakeScript();
    auto document = xmlnodetest::EmptyRoot();
    KVXMLCharactersNode(*document, *mScript).Write();
    // Reads from the same document just written, which works because Write leaves the cursor on
    // the root.
    KVXMLCharactersNode(*document, *again).Read();
    EXPECT_EQ(expected.Dump(), WrittenOutline(*again).Dump());
    const KVFilterSetManagerBase* manager = again->GetFilterSetManager(KVString("InclusivityAnalysis"));
    ASSERT_NE(nullptr, manager);
    // Compares addresses: the default has to be the first element of the list itself, not an equal
    // copy of it.
    EXPECT_EQ(&manager->GetFilterSets().front(), manager->GetDefaultFilterSet());
}

// Seeded random traits, values, holders and filter sets: what one script writes, another reads
// and writes again alike.
TEST_F(KVXMLCharactersNodeTest, RandomContentsAreWrittenAgainAsRead) {
    std::mt19937 random(2024);
    // Gives 0 to count - 1, so count must be positive: pick(6) yields 0 to 5.
    const auto pick = [&](int count) { return static_cast<int>(random() % static_cast<unsigned>(count)); };
    for (int round = 0; round < 10; ++round) {
        std::unique_ptr<KVScript> script = MakeScript();
        KVCharacterTraits& traits = *script->GetCharacterTraits();
        const int traitCount = pick(6);
        // Up to five traits are drawn from eight names, so the same name can come up twice and a
        // round can have no traits at all.
        for (int t = 0; t < traitCount; ++t) traits.AddTrait("Trait " + std::to_string(pick(8)));
        // Twelve assignments over six characters and eight traits make repeats likely, and the
        // trait may be one not added above. About one value in four is empty, and the others carry
        // a leading space and a trailing tab to exercise trimming.
        for (int h = 0; h < 12; ++h) {
            const std::string trait = "Trait " + std::to_string(pick(8));
            traits.SetCharacterTrait(pick(4) ? " value " + std::to_string(pick(5)) + "\t" : "", trait,
                                     "CHARACTER " + std::to_string(pick(6)));
        }
        std::shared_ptr<KVFilterSetManagerBase> manager =
            std::make_shared<KVFilterSetManager<KVNavCharacterFilterSetHasher>>();
        // Zero to three sets of one to four filters each, about half of them with a sub-filter and
        // the rest with a null one.
        for (int n = pick(4); n > 0; --n) {
            KVFilterSet set;
            for (int f = pick(4) + 1; f > 0; --f) {
                std::shared_ptr<KVFilter> sub =
                    pick(2) ? std::make_shared<KVFilter>("v" + std::to_string(pick(3))) : nullptr;
                set.insert(std::make_shared<KVFilter>(pick(2) ? "Trait " + std::to_string(pick(3)) : "",
                                                      pick(3), "x" + std::to_string(pick(3)), sub));
            }
            manager->AddFilterSet(set);
        }
        // A file puts its default set first.
        if (!manager->GetFilterSets().empty() && pick(2))
            manager->SetDefaultFilterSet(manager->GetFilterSets().front());
        script->AddFilterSetManager(KVString(KVXMLCharactersNode::kChartIdentifier), manager);
        const std::string first = Write(*script);
        std::unique_ptr<KVScript> again = MakeScript();
        // Read adds its own root, so the written one is cut off: "<Korvel>" is 8 characters and
        // "</Korvel>" is 9, which leaves size - 17 characters starting at 8.
        Read(first.substr(8, first.size() - 17), *again);
        // Compares the exact text, so a change in order, ids or trimming between the two scripts
        // fails, with the round number shown.
        EXPECT_EQ(first, Write(*again)) << round;
    }
}

TEST_F(KVXMLCharactersNodeTest, MergingAddsTheOtherDocumentsColumnsAndTraitsButNotItsCharts) {
    Read(xmltest::FeatureFragment("Characters.xml"), *mScript);
    std::unique_ptr<KVScript> combined = MakeScript();
    Read("", *combined);  // the defaults: Role and Gender under their standard IDs
    // Set before the merge, so the test can tell that a value already present survives it.
    combined->GetCharacterTraits()->SetCharacterTrait("Villain", "Role", "BOB");
    auto document = xmlnodetest::UnderRoot(xmltest::FeatureFragment("Characters.xml"));
    KVXMLCharactersNode(*document, *combined).MergeRead();
    EXPECT_TRUE(xmlnodetest::OnRoot(*document));
    KVCharacterTraits& traits = *combined->GetCharacterTraits();
    // Seven default traits and one more from the merged document; "Role" and "Gender" are joined
    // with the existing ones and not added again.
    EXPECT_EQ(8u, traits.GetTraits().size());
    EXPECT_EQ("female", traits.GetCharacterTrait("ANN", "Gender"));
    EXPECT_EQ("Lead", traits.GetCharacterTrait("ANN", "Role"));
    // BOB keeps the role set before the merge and gains the gender that the other document gives
    // him.
    EXPECT_EQ("Villain", traits.GetCharacterTrait("BOB", "Role"));
    EXPECT_EQ("male", traits.GetCharacterTrait("BOB", "Gender"));
    const auto& columns = combined->GetTableColumns(kTable);
    // The twelve default columns keep their places and the new "Height" column is appended after
    // them.
    ASSERT_EQ(13u, columns.size());
    EXPECT_EQ(KVTableColumnSpec("Height", 70, "TraitColumnType"), columns.back());
    EXPECT_EQ("Character", combined->GetTableSortColumn(kTable));
    // Reading the defaults creates no filter set manager, and merging must not bring one in from
    // the other document either.
    EXPECT_EQ(nullptr, combined->GetFilterSetManager(KVString("InclusivityAnalysis")));
}

}  // namespace

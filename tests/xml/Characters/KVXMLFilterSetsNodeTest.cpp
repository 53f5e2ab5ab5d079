// The filter sets of a chart: filters and their nested sub-filters as written and read, the
// order and default of the sets, filters standing directly in a set, and nesting far deeper than
// any chart needs.
#include "xml/Characters/KVXMLFilterSetsNode.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Common/Strings/KVString.h"
#include "script/Characters/Filters/KVFilterSetManager.h"
#include "script/Characters/Filters/KVNavCharacterFilterSetHasher.h"
#include "script/Script/KVScript.h"
#include "tests/script/support/SCScriptFixture.h"
#include "tests/xml/Nodes/XMLNodeTesting.h"
#include "tests/xml/support/XMLTestDocuments.h"
#include "xml/Characters/KVXMLChartOptionsNode.h"
#include "xml/Cursor/KVXML.h"

namespace {

// Runs KVXMLChartOptionsNode on small in-memory documents and checks how one chart's filter sets
// move between XML and the chart's filter set manager in a KVScript. The fixture owns the script:
// Read parses a fragment into it, and Write turns its state back into text. Results are compared
// as strings, built by Chain and Describe for a manager and as compact XML for a document, so
// order, default and nesting all show in one line. Round-trip tests read into a second script, so
// nothing left in the first can pass for something read.
constexpr const char* kChart = "InclusivityAnalysis";

// Without a sub the chain ends at this level, so nested calls read from the outside in:
// Make("Role", 0, "Lead", Make("", 2, "x")) is a chain of two levels.
std::shared_ptr<KVFilter> Make(const std::string& name, int index, const std::string& value,
                               std::shared_ptr<KVFilter> sub = nullptr) {
    return std::make_shared<KVFilter>(name, index, value, std::move(sub));
}

// A filter and its chain of sub-filters, one "name/index/value" a level joined by " > ".
std::string Chain(const std::shared_ptr<KVFilter>& filter) {
    // An empty name still leaves its slash, so a filter made from a value alone reads as
    // "/0/female". A null filter gives an empty text.
    std::string text;
    for (const KVFilter* level = filter.get(); level; level = level->GetSubFilter().get()) {
        if (!text.empty()) text += " > ";
        text += level->GetName() + "/" + std::to_string(level->GetIndex()) + "/" + level->GetValue();
    }
    return text;
}

// Each set as its filters' chains in name order, sets joined by " | ", the default marked "*".
std::string Describe(const KVFilterSetManagerBase& manager) {
    std::string text;
    for (const KVFilterSet& set : manager.GetFilterSets()) {
        if (!text.empty()) text += " | ";
        // The default is told by its address, not by its content, so the star appears only if the
        // manager's default pointer leads to this very element of its list.
        if (&set == manager.GetDefaultFilterSet()) text += "*";
        std::vector<std::string> chains;
        for (const auto& filter : set) chains.push_back(Chain(filter));
        // Sorting takes a set's own iteration order out of the comparison. The order in which
        // filters are written is checked on the XML instead.
        std::sort(chains.begin(), chains.end());
        for (std::size_t i = 0; i < chains.size(); ++i) text += (i ? ", " : "") + chains[i];
    }
    return text;
}

class KVXMLFilterSetsNodeTest : public ScriptTesting::SCScriptFixture {
protected:
    void SetUp() override {
        SCScriptFixture::SetUp();
        mScript = MakeScript();
    }
    // The script goes before the base class takes down what MakeScript was run under; left to the
    // destructor, it would outlive the base TearDown.
    void TearDown() override {
        mScript.reset();
        SCScriptFixture::TearDown();
    }

    // Null until the chart has a manager, either from MakeManager or from a read that met a
    // FilterSets element.
    KVFilterSetManagerBase* Manager() const { return mScript->GetFilterSetManager(KVString(kChart)); }

    // The fragment names the chart "Other" while the read is asked for kChart, and the result is
    // looked up under kChart: the argument decides where the sets go, not the Identifier in the
    // file. "no manager" keeps a missing manager apart from one without sets, which gives an empty
    // text.
    std::string Read(const std::string& sets) {
        auto document =
            xmlnodetest::UnderRoot("<ChartOptions Identifier=\"Other\">" + sets + "</ChartOptions>");
        KVXMLChartOptionsNode(*document, *mScript).Read(kChart);
        EXPECT_TRUE(xmlnodetest::OnRoot(*document));
        return Manager() ? Describe(*Manager()) : "no manager";
    }

    std::string Write() {
        auto document = xmlnodetest::EmptyRoot();
        KVXMLChartOptionsNode(*document, *mScript).Write(kChart);
        EXPECT_TRUE(xmlnodetest::OnRoot(*document));
        return xmlnodetest::Compact(*document);
    }

    // Hands back the manager as the script holds it, so that sets added through the reference are
    // seen by Write.
    KVFilterSetManagerBase& MakeManager() {
        std::shared_ptr<KVFilterSetManagerBase> manager =
            std::make_shared<KVFilterSetManager<KVNavCharacterFilterSetHasher>>();
        return *mScript->AddFilterSetManager(KVString(kChart), manager);
    }

    std::unique_ptr<KVScript> mScript;
};

// Leaving out FilterSets altogether matters, because an empty FilterSets element would create a
// manager when read back.
TEST_F(KVXMLFilterSetsNodeTest, WithoutAManagerOnlyTheChartIsWritten) {
    EXPECT_EQ("<Korvel><ChartOptions Identifier=\"InclusivityAnalysis\"/></Korvel>", Write());
}

TEST_F(KVXMLFilterSetsNodeTest, AFilterWithAMatchIsWrittenAsFilterAndReadBackEqual) {
    KVFilterSetManagerBase& manager = MakeManager();
    const KVFilterSet set{Make("Gender", 1, "female", std::make_shared<KVFilter>("female"))};
    manager.AddFilterSet(set);
    manager.SetDefaultFilterSet(set);
    const std::string written = Write();
    EXPECT_EQ(
        "<Korvel><ChartOptions Identifier=\"InclusivityAnalysis\"><FilterSets><FilterSet "
        "Default=\"Yes\"><Filter Name=\"Gender\" Index=\"1\" "
        "Value=\"female\"><Match>female</Match></Filter></FilterSet></FilterSets></ChartOptions></Korvel>",
        written);
    EXPECT_TRUE(xmltest::PassesXmllint(written));
    std::unique_ptr<KVScript> other = MakeScript();
    // Cuts the root off the written text, since UnderRoot supplies its own: "<Korvel>" is 8
    // characters and "</Korvel>" 9, so the length shrinks by 17.
    auto document = xmlnodetest::UnderRoot(written.substr(8, written.size() - 17));
    KVXMLChartOptionsNode(*document, *other).Read(kChart);
    const KVFilterSetManagerBase* read = other->GetFilterSetManager(KVString(kChart));
    ASSERT_NE(nullptr, read);
    ASSERT_EQ(1u, read->GetFilterSets().size());
    EXPECT_TRUE(KVFilterSetsEqual(set, read->GetFilterSets()[0]));
    // The text adds the default mark and the sub-filter, so the test does not depend on how much
    // KVFilterSetsEqual compares.
    EXPECT_EQ("*Gender/1/female > /0/female", Describe(*read));
}

// One fragment to read and the Describe text expected of it. The name is a sentence, which
// GoogleTest would not accept as a test name, so it serves only to label the case in its output.
struct SetsCase {
    const char* name;
    const char* sets;
    const char* expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SetsCase; otherwise the parameter is printed in a generic form.
void PrintTo(const SetsCase& c, std::ostream* os) {
    *os << c.name;
}

class KVXMLFilterSetsReadTest : public KVXMLFilterSetsNodeTest,
                                public testing::WithParamInterface<SetsCase> {};

TEST_P(KVXMLFilterSetsReadTest, TheSetsAreReadInTheirOrder) {
    EXPECT_EQ(GetParam().expected, Read(GetParam().sets));
}

// The pieces are joined as adjacent literals, so name, value and inner must be string literals,
// with "" for no content. The index is a bare token that the macro turns into text: F("A", 0, "a",
// "") gives <Filter Index="0" Name="A" Value="a"></Filter>.
#define F(name, index, value, inner) \
    "<Filter Index=\"" #index "\" Name=\"" name "\" Value=\"" value "\">" inner "</Filter>"

// In the case of four sets, A is stored first, B goes before it as a default, C is appended and D
// goes to the front as the later default, giving D, B, A, C. Two cases show that sub-filters do
// not count when equality is decided: of three A/1/a filters the first stays with its match x, and
// of two sets holding A/0/a only the default one stays, with its match m, although it comes second
// in the file.
INSTANTIATE_TEST_SUITE_P(
    Cases, KVXMLFilterSetsReadTest,
    testing::Values(
        SetsCase{"no sets: no manager is made", "", "no manager"},
        SetsCase{"an empty FilterSets makes an empty manager", "<FilterSets/>", ""},
        SetsCase{
            "sets marked default come first, the later one first, and it is the default",
            "<FilterSets><FilterSet>" F("A", 0, "a", "") "</FilterSet>"
                                                         "<FilterSet Default=\"Yes\">" F(
                                                             "B", 0, "b",
                                                             "") "</FilterSet>"
                                                                 "<FilterSet Default=\"No\">" F(
                                                                     "C", 0, "c",
                                                                     "") "</FilterSet>"
                                                                         "<FilterSet Default=\"Yes\">" F(
                                                                             "D", 0, "d",
                                                                             "") "</FilterSet></FilterSets>",
            "*D/0/d | B/0/b | A/0/a | C/0/c"},
        SetsCase{"a lower-case yes is no default",
                 "<FilterSets><FilterSet Default=\"yes\">" F("A", 0, "a", "") "</FilterSet></FilterSets>",
                 "A/0/a"},
        SetsCase{"equal filters of a set are one",
                 "<FilterSets><FilterSet>" F("A", 1, "a", "<Match>x</Match>") F("A", 1, "a", "")
                     F("A", 1, "a", "<Match>y</Match>") "</FilterSet></FilterSets>",
                 "A/1/a > /0/x"},
        SetsCase{"a match directly in a set is a filter of its value",
                 "<FilterSets><FilterSet><Match>BOB</Match>" F("A", 1, "a", "") "</FilterSet></FilterSets>",
                 "/0/BOB, A/1/a"},
        SetsCase{"an empty set is dropped",
                 "<FilterSets><FilterSet/><FilterSet><Other/></FilterSet>"
                 "<FilterSet>" F("A", 0, "a", "") "</FilterSet></FilterSets>",
                 "A/0/a"},
        SetsCase{"a set equal to one before it is stored once (the default set comes first)",
                 "<FilterSets><FilterSet><Filter Index=\"0\" Name=\"A\" Value=\"a\"/></FilterSet>"
                 "<FilterSet Default=\"Yes\"><Filter Index=\"0\" Name=\"A\" Value=\"a\"><Match>m</Match>"
                 "</Filter></FilterSet></FilterSets>",
                 "*A/0/a > /0/m"},
        SetsCase{"a nested filter is preferred to a match, a missing index is 0 and a bad one -1",
                 "<FilterSets><FilterSet><Filter Name=\"A\" Value=\"a\"><Match>m</Match>"
                 "<Filter Index=\"x\" Name=\"B\" Value=\"b\"/></Filter></FilterSet></FilterSets>",
                 "A/0/a > B/-1/b"},
        SetsCase{"the sets of every FilterSets element are read",
                 "<FilterSets><FilterSet>" F("A", 0, "a",
                                             "") "</FilterSet></FilterSets><Other/>"
                                                 "<FilterSets><FilterSet>" F("B", 0, "b",
                                                                             "") "</FilterSet></FilterSets>",
                 "A/0/a | B/0/b"}));

// The file holds B and then A, but A is already in the manager: the repeat is dropped and B goes
// behind it, so the order is that of the manager and not of the file.
TEST_F(KVXMLFilterSetsNodeTest, TheScriptsManagerIsKeptAndAddedTo) {
    KVFilterSetManagerBase& manager = MakeManager();
    manager.AddFilterSet(KVFilterSet{Make("A", 0, "a")});
    EXPECT_EQ("A/0/a | B/0/b", Read("<FilterSets><FilterSet>" F("B", 0, "b", "") "</FilterSet><FilterSet>" F(
                                   "A", 0, "a", "") "</FilterSet></FilterSets>"));
    // The same object must still be registered, or references taken before the read would no
    // longer lead to the chart's sets.
    EXPECT_EQ(&manager, Manager());
}

// Only a filter of a value alone is a "Match"; a last level with a name or index keeps them.
TEST_F(KVXMLFilterSetsNodeTest, AFilterWithoutSubFilterKeepsItsNameAndIndex) {
    // BOB has an empty name and index 0, which is just what reading a Match gives, so the short
    // form loses nothing. The inner filter of Role has an empty name too, but its index 2 would be
    // lost in a Match, so it has to be written as a Filter.
    MakeManager().AddFilterSet(KVFilterSet{Make("Gender", 1, "female"), Make("", 0, "BOB"),
                                           Make("Role", 0, "Lead", Make("", 2, "x"))});
    const std::string written = Write();
    EXPECT_EQ(
        "<Korvel><ChartOptions "
        "Identifier=\"InclusivityAnalysis\"><FilterSets><FilterSet><Match>BOB</Match><Filter Name=\"Gender\" "
        "Index=\"1\" Value=\"female\"/><Filter Name=\"Role\" Index=\"0\" Value=\"Lead\"><Filter Name=\"\" "
        "Index=\"2\" Value=\"x\"/></Filter></FilterSet></FilterSets></ChartOptions></Korvel>",
        written);
    std::unique_ptr<KVScript> other = MakeScript();
    auto document = xmlnodetest::UnderRoot(written.substr(8, written.size() - 17));
    KVXMLChartOptionsNode(*document, *other).Read(kChart);
    ASSERT_NE(nullptr, other->GetFilterSetManager(KVString(kChart)));
    EXPECT_EQ("/0/BOB, Gender/1/female, Role/0/Lead > /2/x",
              Describe(*other->GetFilterSetManager(KVString(kChart))));
}

// The empty name of BOB sorts before "A". Of the two filters named A, index 1 goes before index 2
// although its value "z" sorts after "a", so the index outranks the value.
TEST_F(KVXMLFilterSetsNodeTest, FiltersOfASetAreWrittenInTheOrderOfNameIndexAndValue) {
    KVFilterSetManagerBase& manager = MakeManager();
    manager.AddFilterSet(KVFilterSet{Make("B", 0, "b", std::make_shared<KVFilter>("x")),
                                     std::make_shared<KVFilter>("BOB"),
                                     Make("A", 2, "a", std::make_shared<KVFilter>("y")),
                                     Make("A", 1, "z", std::make_shared<KVFilter>("w"))});
    EXPECT_EQ(
        "<Korvel><ChartOptions "
        "Identifier=\"InclusivityAnalysis\"><FilterSets><FilterSet><Match>BOB</Match><Filter Name=\"A\" "
        "Index=\"1\" Value=\"z\"><Match>w</Match></Filter><Filter Name=\"A\" Index=\"2\" "
        "Value=\"a\"><Match>y</Match></Filter><Filter Name=\"B\" Index=\"0\" "
        "Value=\"b\"><Match>x</Match></Filter></FilterSet></FilterSets></ChartOptions></Korvel>",
        Write());
}

// A hostile file nests its filters far deeper than any chart (a document nested deeper still is
// refused when it is loaded): reading stays within a bounded stack and keeps the chain at its
// limit, and what is kept is written back within it.
TEST_F(KVXMLFilterSetsNodeTest, DeepNestingIsCutAtTheLimit) {
    // Has to be greater than KVXMLFilterSetsNode::kMaxFilterDepth, or no Filter level would be cut
    // and the counts below would not hold.
    constexpr int kDepth = 900;
    std::string nested;
    // A level with a three-digit index takes 39 characters to open and 9 to close, 48 in all. The
    // shorter indexes below 100 leave more than enough room for the Match.
    nested.reserve(kDepth * 48);
    // Each level carries its own depth as index, so the last index kept tells which end of the
    // chain was cut.
    for (int i = 0; i < kDepth; ++i)
        nested += "<Filter Index=\"" + std::to_string(i) + "\" Name=\"N\" Value=\"v\">";
    nested += "<Match>deep</Match>";
    for (int i = 0; i < kDepth; ++i) nested += "</Filter>";
    auto document = xmlnodetest::UnderRoot("<ChartOptions><FilterSets><FilterSet>" + nested +
                                           "</FilterSet></FilterSets></ChartOptions>");
    KVXMLChartOptionsNode(*document, *mScript).Read(kChart);
    EXPECT_TRUE(xmlnodetest::OnRoot(*document));
    ASSERT_NE(nullptr, Manager());
    ASSERT_EQ(1u, Manager()->GetFilterSets().size());
    const KVFilterSet& set = Manager()->GetFilterSets()[0];
    // Guards the dereference of begin() below, which would be undefined on an empty set.
    ASSERT_EQ(1u, set.size());
    int levels = 0;
    const KVFilter* last = nullptr;
    for (const KVFilter* level = set.begin()->get(); level; level = level->GetSubFilter().get()) {
        ++levels;
        last = level;
    }
    EXPECT_EQ(KVXMLFilterSetsNode::kMaxFilterDepth, levels);
    // Indexes start at 0 on the outermost filter, so a limit of n keeps 0 to n - 1: the outer
    // levels stay and the inner ones go.
    EXPECT_EQ(KVXMLFilterSetsNode::kMaxFilterDepth - 1, last->GetIndex());
    const std::string written = Write();
    // The space in the search text keeps "<FilterSets>", "<FilterSet>" and the closing tags out of
    // the count.
    EXPECT_EQ(static_cast<std::size_t>(KVXMLFilterSetsNode::kMaxFilterDepth), [&] {
        std::size_t count = 0;
        for (std::size_t at = written.find("<Filter "); at != std::string::npos;
             at = written.find("<Filter ", at + 1))
            ++count;
        return count;
    }());
    // The Match stood inside the innermost filter and went with it. The last level kept still has
    // the name "N", so it is written as a Filter and not in the short form.
    EXPECT_EQ(std::string::npos, written.find("<Match>"));
}

TEST_F(KVXMLFilterSetsNodeTest, AChainAtTheLimitReadsBackAsWritten) {
    std::shared_ptr<KVFilter> chain = std::make_shared<KVFilter>("end");
    // Builds from the inside out, as a filter takes its sub-filter when it is made. The innermost
    // "end" is one level and the loop adds kMaxFilterDepth - 1 more, so the chain is exactly at
    // the limit; with a limit of 4, i would run 2, 1, 0. A limit that is off by one in either
    // direction of the round trip would lose "end".
    for (int i = KVXMLFilterSetsNode::kMaxFilterDepth - 2; i >= 0; --i) chain = Make("N", i, "v", chain);
    MakeManager().AddFilterSet(KVFilterSet{chain});
    const std::string written = Write();
    std::unique_ptr<KVScript> other = MakeScript();
    auto document = xmlnodetest::UnderRoot(written.substr(8, written.size() - 17));
    KVXMLChartOptionsNode(*document, *other).Read(kChart);
    const KVFilterSetManagerBase* read = other->GetFilterSetManager(KVString(kChart));
    ASSERT_NE(nullptr, read);
    EXPECT_EQ(Describe(*Manager()), Describe(*read));
}

}  // namespace

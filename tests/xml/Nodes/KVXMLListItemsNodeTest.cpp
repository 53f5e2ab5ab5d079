// Tests of the beats and structure points in the document format: which items are written and in
// what order, the attribute and link vocabularies, colours, the body text, and items read back.
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Graphics/KVColor.h"
#include "Common/Notify/KVAttributeKeys.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Text/KVFolioText.h"
#include "script/Lists/KVListItem.h"
#include "script/Script/KVScript.h"
#include "tests/xml/Nodes/XMLNodeTesting.h"
#include "tests/xml/support/XMLOutline.h"
#include "tests/xml/support/XMLScriptFixture.h"
#include "tests/xml/support/XMLTestDocuments.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Nodes/KVXMLListItemsNode.h"

namespace {

// The ids rise from kIdA to kIdD in their leading digits. The test of the writing order depends on
// this, so a changed id must keep its place.
const std::string kIdA = "0a000000-0000-4000-8000-000000000001";
const std::string kIdB = "0b000000-0000-4000-8000-000000000002";
const std::string kIdC = "0c000000-0000-4000-8000-000000000003";
const std::string kIdD = "0d000000-0000-4000-8000-000000000004";

// A malformed text is reported as a failure but does not stop the test, which goes on with
// whatever id is there.
KVUUID Id(const std::string& text) {
    KVUUID id;
    EXPECT_TRUE(KVUUID::FromString(text, id));
    return id;
}

// Items are added to mScript, written by the node and examined as an outline, or an element is
// read into a separate script by ReadBack, so that nothing in the source script can make a read
// look right. Both directions also check that the node leaves the cursor on the root.
class KVXMLListItemsNodeTest : public xmltest::XMLScriptFixture {
protected:
    std::shared_ptr<KVListItem> Add(const std::string& id, int type, const std::string& title = "") {
        std::shared_ptr<KVListItem> item = mScript->CreateListItemWithID(Id(id), type);
        // Scene and location items are added through here as well, so the title is set only where
        // the item has a value for it.
        if (auto* value = item->FindValue(kTitleAttributeKey)) value->SetValue(KVString(title));
        return item;
    }

    // The written "ListItems" element.
    xmltest::XMLOutline Written(KVScript& script) {
        auto document = xmlnodetest::EmptyRoot();
        KVXMLListItemsNode(*document, script).Write();
        // A node has to return the cursor to the root, or the next one to use the document would
        // start inside the wrong element.
        EXPECT_TRUE(xmlnodetest::OnRoot(*document));
        const std::string xml = xmltest::Serialise(*document);
        EXPECT_TRUE(xmltest::PassesXmllint(xml));
        const xmltest::XMLOutline root = xmltest::ParseOutline(xml);
        const xmltest::XMLOutline* items = root.Child("ListItems");
        // A missing element gives an empty outline, so a test sees zero children and no null
        // pointer. The result is a copy because the parsed root ends with this method.
        return items ? *items : xmltest::XMLOutline{};
    }

    // A new script holding what the element reads as.
    std::unique_ptr<KVScript> ReadBack(const std::string& element) {
        std::unique_ptr<KVScript> script = MakePagedScript();
        auto document = xmlnodetest::UnderRoot(element);
        KVXMLListItemsNode(*document, *script).Read();
        // Checked for missing and foreign elements too: finding nothing to read must not move the
        // cursor either.
        EXPECT_TRUE(xmlnodetest::OnRoot(*document)) << element;
        return script;
    }

    // Puts one item into the list element. Callers quote their attributes with single quotes,
    // which keeps the C++ strings free of escapes.
    std::unique_ptr<KVScript> ReadItem(const std::string& attributes, const std::string& children = "") {
        return ReadBack("<ListItems><ListItem " + attributes + ">" + children + "</ListItem></ListItems>");
    }

    // Finds the single item of a script in whichever list it landed and reports that list's type.
    // With no item, the type stays as the caller set it and the result is null; the failed count
    // does not end the test, so callers that cannot be sure assert on the pointer.
    static std::shared_ptr<KVListItem> Only(KVScript& script, int& type) {
        std::shared_ptr<KVListItem> found;
        int count = 0;
        for (int listType : script.GetListTypes()) {
            for (const auto& [id, item] : script.GetList(listType)->GetItemMap()) {
                found = item;
                type = listType;
                ++count;
            }
        }
        EXPECT_EQ(1, count);
        return found;
    }

    // The "ListItems" element of a written document's text.
    static std::string ElementOf(const std::string& xml) {
        // Needs a separate closing tag, so it suits scripts with at least one item to write; a
        // list without items is written as "<ListItems/>". The added size keeps the closing tag in
        // the result.
        const std::size_t start = xml.find("<ListItems");
        const std::size_t end = xml.find("</ListItems>");
        return xml.substr(start, end + std::string("</ListItems>").size() - start);
    }

    // Expects an item that has a colour value, as the result of the lookup is used without a null
    // check.
    static KVColor ColorOf(const KVListItem& item) { return item.FindValue(kColorAttributeKey)->GetValue(); }
};

TEST_F(KVXMLListItemsNodeTest, AScriptWithoutBeatsOrStructurePointsWritesAnEmptyElement) {
    // Both items are in the script but of types this element does not carry, so the output is as
    // empty as for a script without items.
    Add(kIdA, kSceneListItem);
    Add(kIdB, kScriptLocationListItem);
    auto document = xmlnodetest::EmptyRoot();
    KVXMLListItemsNode(*document, *mScript).Write();
    EXPECT_EQ("<Korvel><ListItems/></Korvel>", xmlnodetest::Compact(*document));
    std::unique_ptr<KVScript> read = ReadBack("<ListItems/>");
    for (int type : read->GetListTypes()) EXPECT_EQ(0u, read->GetList(type)->GetSize());
}

TEST_F(KVXMLListItemsNodeTest, BeatsThenStructurePointsAreWrittenEachInTheOrderOfTheirIds) {
    Add(kIdD, kBeatListItem, "d");
    Add(kIdA, kStructurePointListItem, "a");
    Add(kIdB, kBeatListItem, "b");
    Add(kIdC, kSceneListItem, "c");
    const xmltest::XMLOutline items = Written(*mScript);
    std::vector<std::string> order;
    for (const xmltest::XMLOutline& item : items.children)
        for (const auto& [name, value] : item.attributes)
            if (name == "Title") order.push_back(value);
    // The type goes before the id: "a" has the lowest id but comes last as the only structure
    // point, after the beats "b" and "d". The beats were added as "d", then "b", so the order of
    // adding plays no part. The scene "c" is left out.
    EXPECT_EQ((std::vector<std::string>{"b", "d", "a"}), order);
}

TEST_F(KVXMLListItemsNodeTest, AnItemIsWrittenWithItsAttributesInOrderAndItsBodyText) {
    std::shared_ptr<KVListItem> beat = Add(kIdA, kBeatListItem, "Meet cute");
    beat->SetColor(KVColor::Red);
    beat->SetSubordinateTo(KVSubordinateTo(KVSubordinateTo::kStructurePoint, 2.0, 3));
    // The body is still empty, so replacing the empty range at 0 simply puts the words in.
    beat->FindValue(kContentAttributeKey)->GetValue()->SetText(KVString("They meet."), KVRangeSpec(0, 0));
    const xmltest::XMLOutline items = Written(*mScript);
    ASSERT_EQ(1u, items.children.size());
    const xmltest::XMLOutline& item = items.children[0];
    // The attributes in the order they are written.
    EXPECT_EQ("ListItem Id=\"" + std::string(kIdA) + "\" Title=\"Meet cute\" Type=\"Beat\" Color=\"" +
                  KVColor::Red.ToHexString() + "\"",
              item.Line());
    // The link is written before the body. The order of the names is compared, not just their
    // presence.
    EXPECT_EQ((std::vector<std::string>{"SubordinateTo", "Content"}), item.ChildNames());
    // The number has three decimals even when it is whole, so 2.0 becomes "2.000", while the order
    // is a plain integer.
    EXPECT_EQ("SubordinateTo Type=\"StructurePoint\" Number=\"2.000\" Order=\"3\"",
              item.Child("SubordinateTo")->Line());
    // Asserted first because the next line follows the pointer.
    ASSERT_NE(nullptr, item.Find("Content/Paragraph/Text"));
    EXPECT_EQ("They meet.", item.Find("Content/Paragraph/Text")->text);
}

// One colour as set, as written and as read back. The last is separate because an unset colour
// does not come back as itself.
struct ColorCase {
    const char* name;
    KVColor color;
    const char* written;  // null: no attribute
    KVColor readBack;
};

TEST_F(KVXMLListItemsNodeTest, ColoursAreWrittenAndReadBackAsThemselves) {
    const ColorCase cases[] = {
        // Written without a colour, read back as every new item starts: white.
        {"unset", KVColor::Unset, nullptr, KVColor::White},
        {"no colour", KVColor::None, "#RRRRGGGGBBBB", KVColor::None},
        {"white", KVColor::White, "#FFFFFFFFFFFF", KVColor::White},
        {"black", KVColor::Black, "#000000000000", KVColor::Black},
        {"blue", KVColor(0x1234, 0xABCD, 0x00FF), "#1234ABCD00FF", KVColor(0x1234, 0xABCD, 0x00FF)},
    };
    for (const ColorCase& c : cases) {
        // Each case has its own script, so that kIdA can be used again and the written element
        // holds one item only.
        std::unique_ptr<KVScript> script = MakePagedScript();
        std::shared_ptr<KVListItem> beat = script->CreateListItemWithID(Id(kIdA), kBeatListItem);
        beat->SetColor(c.color);
        auto document = xmlnodetest::EmptyRoot();
        KVXMLListItemsNode(*document, *script).Write();
        const std::string xml = xmltest::Serialise(*document);
        const xmltest::XMLOutline root = xmltest::ParseOutline(xml);
        const xmltest::XMLOutline* item = root.Find("ListItems/ListItem");
        ASSERT_NE(nullptr, item) << c.name;
        // Marks a missing attribute, which an empty string could not tell apart from an attribute
        // with an empty value.
        std::string color = "(none)";
        for (const auto& [name, value] : item->attributes)
            if (name == "Color") color = value;
        EXPECT_EQ(c.written ? c.written : "(none)", color) << c.name;

        // What is read is the element just written and not a hand-made one, so both halves of the
        // node must agree on the colour text.
        std::unique_ptr<KVScript> read = ReadBack(ElementOf(xml));
        int type = -1;
        std::shared_ptr<KVListItem> back = Only(*read, type);
        ASSERT_NE(nullptr, back) << c.name;
        EXPECT_TRUE(ColorOf(*back) == c.readBack) << c.name;
    }
}

// Items of one element read their own colours, texts repeated, alternating and damaged among them.
TEST_F(KVXMLListItemsNodeTest, EachItemOfAnElementReadsItsOwnColour) {
    struct ItemColor {
        const char* id;
        const char* attribute;  // empty: no "Color"
        KVColor readBack;
    };
    // Red is repeated, then blue and red alternate, so a colour kept from an earlier item would
    // show up. The damaged "red" and the missing attribute both follow coloured items and must
    // still give white; the ninth item repeats the damaged text after a valid blue.
    const ItemColor items[] = {
        {"01000000-0000-4000-8000-000000000001", "Color='#FFFF00000000'", KVColor(0xFFFF, 0, 0)},
        {"02000000-0000-4000-8000-000000000002", "Color='#FFFF00000000'", KVColor(0xFFFF, 0, 0)},
        {"03000000-0000-4000-8000-000000000003", "Color='#00000000FFFF'", KVColor(0, 0, 0xFFFF)},
        {"04000000-0000-4000-8000-000000000004", "Color='#FFFF00000000'", KVColor(0xFFFF, 0, 0)},
        {"05000000-0000-4000-8000-000000000005", "Color='red'", KVColor::White},
        {"06000000-0000-4000-8000-000000000006", "", KVColor::White},
        {"07000000-0000-4000-8000-000000000007", "Color='#RRRRGGGGBBBB'", KVColor::None},
        {"08000000-0000-4000-8000-000000000008", "Color='#00000000FFFF'", KVColor(0, 0, 0xFFFF)},
        {"09000000-0000-4000-8000-000000000009", "Color='red'", KVColor::White},
    };
    std::string element = "<ListItems>";
    for (const ItemColor& item : items)
        element += std::string("<ListItem Id='") + item.id + "' Type='Beat' " + item.attribute + "/>";
    std::unique_ptr<KVScript> read = ReadBack(element + "</ListItems>");
    for (const ItemColor& item : items) {
        // Items are looked up by id and not by position, so that each colour is compared with the
        // item it was written for.
        const std::shared_ptr<KVListItem> back = read->GetList(KVScript::kBeatListType)->Find(Id(item.id));
        ASSERT_NE(nullptr, back) << item.id;
        EXPECT_TRUE(ColorOf(*back) == item.readBack) << item.id << " " << item.attribute;
    }
}

TEST_F(KVXMLListItemsNodeTest, AColourTextThatIsNoColourReadsAsWhite) {
    std::unique_ptr<KVScript> read = ReadItem("Id='" + kIdA + "' Type='Beat' Color='red'");
    int type = -1;
    // With a single item there is no neighbour whose colour could be taken over, so the white here
    // is the one the item started with.
    EXPECT_TRUE(ColorOf(*Only(*read, type)) == KVColor::White);
}

// A link as set, the three attribute texts expected for it, and the link expected after reading.
// The two links differ where writing loses something.
struct LinkCase {
    KVSubordinateTo link;
    const char* type;
    const char* number;
    const char* order;
    KVSubordinateTo readBack;
};

// Every link comes back with its type, number and order; a type outside the vocabulary is written
// with the empty word and reads as no link.
TEST_F(KVXMLListItemsNodeTest, EveryLinkTypeIsWrittenWithItsWordAndRestored) {
    // Writing rounds to three decimals, so 1.23456 is written as "1.235" and comes back as 1.235,
    // whereas 12.125 fits and is unchanged. Type 9 has no word: its number and order are still
    // written, but reading the empty word gives a default link and drops both.
    const LinkCase cases[] = {
        {{0, 4.0, 2}, "Navigator", "4.000", "2", {0, 4.0, 2}},
        {{1, 12.125, 1}, "PageGoal", "12.125", "1", {1, 12.125, 1}},
        {{2, 1.23456, 0}, "Beat", "1.235", "0", {2, 1.235, 0}},
        {{3, 7.0, 5}, "Scene", "7.000", "5", {3, 7.0, 5}},
        {{4, 3.0, 1}, "StructurePoint", "3.000", "1", {4, 3.0, 1}},
        {{9, 1.0, 1}, "", "1.000", "1", {}},
    };
    for (const LinkCase& c : cases) {
        std::unique_ptr<KVScript> script = MakePagedScript();
        std::shared_ptr<KVListItem> point = script->CreateListItemWithID(Id(kIdB), kStructurePointListItem);
        point->SetSubordinateTo(c.link);
        auto document = xmlnodetest::EmptyRoot();
        KVXMLListItemsNode(*document, *script).Write();
        const std::string xml = xmltest::Serialise(*document);
        const xmltest::XMLOutline root = xmltest::ParseOutline(xml);
        const xmltest::XMLOutline* link = root.Find("ListItems/ListItem/SubordinateTo");
        ASSERT_NE(nullptr, link) << c.type;
        EXPECT_EQ(std::string("SubordinateTo Type=\"") + c.type + "\" Number=\"" + c.number + "\" Order=\"" +
                      c.order + "\"",
                  link->Line());

        std::unique_ptr<KVScript> read = ReadBack(ElementOf(xml));
        int type = -1;
        std::shared_ptr<KVListItem> back = Only(*read, type);
        ASSERT_NE(nullptr, back);
        EXPECT_EQ(c.readBack.GetType(), back->GetSubordinateTo().GetType()) << c.type;
        EXPECT_DOUBLE_EQ(c.readBack.GetNumber(), back->GetSubordinateTo().GetNumber()) << c.type;
        EXPECT_EQ(c.readBack.GetOrder(), back->GetSubordinateTo().GetOrder()) << c.type;
    }
}

TEST_F(KVXMLListItemsNodeTest, AnItemWithoutALinkHasNoSubordinateTo) {
    Add(kIdA, kBeatListItem);
    // "Content" is present although nothing was put into the body. The at() call throws if no item
    // was written, where an index would read past the end.
    EXPECT_EQ((std::vector<std::string>{"Content"}), Written(*mScript).children.at(0).ChildNames());
}

TEST_F(KVXMLListItemsNodeTest, APageGoalLinkIsRestoredThroughTheScriptWithItsPageGoalValue) {
    std::unique_ptr<KVScript> read = ReadItem("Id='" + kIdA + "' Type='Beat'",
                                              "<SubordinateTo Type='PageGoal' Number='12.125' Order='0'/>");
    int type = -1;
    std::shared_ptr<KVListItem> beat = Only(*read, type);
    EXPECT_EQ(KVSubordinateTo::kPageGoal, beat->GetSubordinateTo().GetType());
    EXPECT_DOUBLE_EQ(12.125, beat->GetSubordinateTo().GetNumber());
    // The page goal is held in two places, the link and the item's own value. Reading the link has
    // to fill both, here with 12.125.
    EXPECT_DOUBLE_EQ(12.125, beat->FindValue(kPageGoalAttributeKey)->GetValue());
}

TEST_F(KVXMLListItemsNodeTest, AnItemReadWithoutAPageGoalHasNone) {
    std::unique_ptr<KVScript> read = ReadItem("Id='" + kIdA + "' Type='Structure' Title='Act II'");
    int type = -1;
    std::shared_ptr<KVListItem> point = Only(*read, type);
    // The word for this item type is "Structure", whereas a link to such an item uses
    // "StructurePoint"; the two vocabularies are not interchangeable.
    EXPECT_EQ(kStructurePointListItem, type);
    EXPECT_EQ("Act II", point->FindValue(kTitleAttributeKey)->GetValue().ToStdString());
    // An item without a page goal holds -1, not 0.
    EXPECT_DOUBLE_EQ(-1.0, point->FindValue(kPageGoalAttributeKey)->GetValue());
    EXPECT_EQ(Id(kIdA), point->GetID());
}

struct NumberCase {
    const char* text;
    double number;
};

TEST_F(KVXMLListItemsNodeTest, TheLinkNumberIsReadRoundedToThreeDecimals) {
    // 2.0004 rounds down to 2.0 and 2.0006 up to 2.001. Leading spaces are skipped and reading
    // stops at the first character that does not fit, so "3abc" gives 3; a text without any number
    // gives 0, and a negative number is kept.
    const NumberCase cases[] = {{"2.0004", 2.0}, {"2.0006", 2.001}, {" 7.5", 7.5}, {"x", 0.0},
                                {"", 0.0},       {"-1", -1.0},      {"3abc", 3.0}};
    for (const NumberCase& c : cases) {
        std::unique_ptr<KVScript> read =
            ReadItem("Id='" + kIdA + "' Type='Beat'",
                     std::string("<SubordinateTo Type='Beat' Number='") + c.text + "' Order='1'/>");
        int type = -1;
        EXPECT_DOUBLE_EQ(c.number, Only(*read, type)->GetSubordinateTo().GetNumber()) << c.text;
    }
}

struct TypeCase {
    const char* word;
    int type;  // -1: skipped
};

TEST_F(KVXMLListItemsNodeTest, TheTypeWordsAreExact) {
    // Case matters, the link word "StructurePoint" is not accepted for an item, and neither is a
    // number in place of a word.
    const TypeCase cases[] = {{"Beat", 0},       {"Scene", 1},           {"Structure", 2},
                              {"structure", -1}, {"StructurePoint", -1}, {"", -1},
                              {"3", -1}};
    for (const TypeCase& c : cases) {
        std::unique_ptr<KVScript> read = ReadItem("Id='" + kIdA + "' Type='" + c.word + "'");
        // Sizes are added up over all lists, so a skipped item is shown to be in none of them and
        // an accepted one to be in exactly one.
        std::size_t count = 0;
        for (int type : read->GetListTypes()) {
            const std::size_t size = read->GetList(type)->GetSize();
            count += size;
            if (size) {
                EXPECT_EQ(c.type, type) << c.word;
            }
        }
        EXPECT_EQ(c.type < 0 ? 0u : 1u, count) << c.word;
        // The conversion is also checked directly, as it must give -1 for the same words that make
        // the reader skip an item.
        EXPECT_EQ(c.type, KVXMLListItemsNode::TextToItemType(c.word)) << c.word;
    }
    EXPECT_EQ("Structure", KVXMLListItemsNode::ItemTypeToText(2));
    // A type without a word gives an empty string, the counterpart of -1 in the other direction.
    EXPECT_EQ("", KVXMLListItemsNode::ItemTypeToText(3));
}

TEST_F(KVXMLListItemsNodeTest, AMalformedIdGivesTheItemANewOne) {
    std::unique_ptr<KVScript> read = ReadBack(
        "<ListItems><ListItem Id='nonsense' Type='Beat'/><ListItem Id='nonsense' Type='Beat'/></ListItems>");
    const auto& items = read->GetList(kBeatListItem)->GetItemMap();
    // Both items carry the same bad id. If it were turned into one fixed id, the second would be
    // dropped as a duplicate, so a size of 2 shows that each got an id of its own.
    ASSERT_EQ(2u, items.size());
    EXPECT_NE(items.begin()->first, std::next(items.begin())->first);
}

TEST_F(KVXMLListItemsNodeTest, OfTwoItemsWithOneIdTheFirstIsKept) {
    std::unique_ptr<KVScript> read =
        ReadBack("<ListItems><ListItem Id='" + kIdA + "' Type='Beat' Title='first'/>" + "<ListItem Id='" +
                 kIdA + "' Type='Beat' Title='second'/></ListItems>");
    int type = -1;
    std::shared_ptr<KVListItem> kept = Only(*read, type);
    ASSERT_NE(nullptr, kept);
    // The later item is dropped whole: its title does not overwrite that of the item already in
    // the list.
    EXPECT_EQ("first", kept->FindValue(kTitleAttributeKey)->GetValue().ToStdString());
}

TEST_F(KVXMLListItemsNodeTest, TheBodyTextStartsInArialBeforeItsParagraphsApply) {
    std::unique_ptr<KVScript> read = ReadItem(
        "Id='" + kIdA + "' Type='Beat'",
        "<Content><Paragraph><Text>Plain</Text><Text Font='Courier'>mono</Text></Paragraph></Content>");
    int type = -1;
    KVFolioText& text = *Only(*read, type)->FindValue(kContentAttributeKey)->GetValue();
    // "Plain" covers 0 to 5 and names no font, so it shows the font the body starts with. "mono"
    // covers 5 to 9, and its own font applies to that run alone.
    EXPECT_EQ("Arial", text.GetFontDesc(KVRangeSpec(0, 5)).GetName());
    EXPECT_EQ("Courier", text.GetFontDesc(KVRangeSpec(5, 9)).GetName());
}

// Before, every item read made a new body first, and an item whose file holds a body then threw
// it away. Now a body the file holds is the only one made, when first asked for, and a new body
// waits until it is shown or edited, the saved element the same either way.
TEST_F(KVXMLListItemsNodeTest, AReadItemMakesNoBodyUntilItsBodyIsAskedFor) {
    Add(kIdA, kBeatListItem, "Empty body");
    std::shared_ptr<KVListItem> written = Add(kIdB, kBeatListItem, "Written body");
    written->FindValue(kContentAttributeKey)->GetValue()->InsertTextAt(KVString("words"), KVRangeSpec(0));
    // The lambda is called on the spot, and the document it returns lives until Serialise has
    // finished with it.
    const std::string element = xmltest::Serialise(*[&] {
        auto document = xmlnodetest::EmptyRoot();
        KVXMLListItemsNode(*document, *mScript).Write();
        return document;
    }());
    std::unique_ptr<KVScript> read = ReadBack(ElementOf(element));
    int found = 0;
    // This pointer and the next look into items that the script read holds, so that script has to
    // stay alive while they are used.
    const KVAttributeValue<std::shared_ptr<KVFolioText>>* waiting =
        read->GetList(kBeatListItem)->GetItem(Id(kIdA), found)->FindValue(kContentAttributeKey);
    const KVAttributeValue<std::shared_ptr<KVFolioText>>* filled =
        read->GetList(kBeatListItem)->GetItem(Id(kIdB), found)->FindValue(kContentAttributeKey);
    // These questions must come before any call of GetValue, which makes the body and would change
    // the answers.
    EXPECT_FALSE(waiting->IsMade());
    EXPECT_TRUE(waiting->IsNewBody());
    EXPECT_TRUE(waiting->WaitsEmpty());
    // A body with words waits with them, and whoever asks for them makes it; a save prints it
    // from the element it waits to be read from, unmade.
    EXPECT_FALSE(filled->IsMade());
    EXPECT_FALSE(filled->WaitsEmpty());
    EXPECT_FALSE(filled->IsNewBody());
    EXPECT_NE(nullptr, filled->GetWaitingSource());
    auto again = xmlnodetest::EmptyRoot();
    KVXMLListItemsNode(*again, *read).Write();
    EXPECT_EQ(ElementOf(element), ElementOf(xmltest::Serialise(*again)));
    // Asked again after the save, since the same output could also have come from a body made
    // along the way.
    EXPECT_FALSE(filled->IsMade());
    // This is the call that makes the body. It finds the 5 characters of "words", and from then on
    // there is no waiting source.
    EXPECT_EQ(5, filled->GetValue()->GetTextLength());
    ASSERT_TRUE(filled->IsMade());
    EXPECT_EQ(nullptr, filled->GetWaitingSource());
    // Made, it prints the same element from its text.
    auto made = xmlnodetest::EmptyRoot();
    KVXMLListItemsNode(*made, *read).Write();
    EXPECT_EQ(ElementOf(element), ElementOf(xmltest::Serialise(*made)));
    // Two saves have passed and the empty body is still not made. Only the GetValue call below
    // makes it, with no characters.
    EXPECT_FALSE(waiting->IsMade());
    EXPECT_EQ(0, waiting->GetValue()->GetTextLength());
}

TEST_F(KVXMLListItemsNodeTest, OtherElementsAndAMissingElementReadNothing) {
    std::unique_ptr<KVScript> read = ReadBack("<Other><ListItem Id='" + kIdA + "' Type='Beat'/></Other>");
    EXPECT_EQ(0u, read->GetList(kBeatListItem)->GetSize());
    // The outer name is right this time and the child's is wrong, so both levels are shown to be
    // matched by name.
    read = ReadBack("<ListItems><Item Id='" + kIdA + "' Type='Beat'/></ListItems>");
    EXPECT_EQ(0u, read->GetList(kBeatListItem)->GetSize());
}

TEST_F(KVXMLListItemsNodeTest, TheWorkerFormWritesTheSameElement) {
    // A beat with a link and a structure point without one, so that both lists and the optional
    // child element are part of the comparison.
    std::shared_ptr<KVListItem> beat = Add(kIdA, kBeatListItem, "One");
    beat->SetSubordinateTo(KVSubordinateTo(KVSubordinateTo::kPageGoal, 2.5, 0));
    Add(kIdB, kStructurePointListItem, "Two");
    auto direct = xmlnodetest::EmptyRoot();
    KVXMLListItemsNode(*direct, *mScript).Write();
    auto launched = xmlnodetest::EmptyRoot();
    // The node is a named object because the same one must be used for both calls: the launch
    // first, then the finish, and only after that may the document be read.
    KVXMLListItemsNode node(*launched, *mScript);
    node.LaunchWriteAsync();
    node.FinishWriteAsync();
    // Both documents come from the same script, which is not changed in between, so any difference
    // would be due to the way of writing.
    EXPECT_EQ(xmlnodetest::Compact(*direct), xmlnodetest::Compact(*launched));
}

}  // namespace

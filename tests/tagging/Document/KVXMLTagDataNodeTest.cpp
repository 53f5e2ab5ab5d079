// The "TagData" element: its golden form, reading back, malformed items, saving that leaves the
// model alone, and scripts without tag data.
#include "tagging/Document/KVXMLTagDataNode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "script/Text/KVSPText.h"
#include "tests/tagging/support/TGTaggingFixture.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Cursor/KVXMLFactory.h"

namespace {

using TaggingTesting::NumbersOf;
using TaggingTesting::TGTaggingFixture;

// For fixed ids written in the tests: a text that does not parse fails the expectation, though the
// id is returned all the same.
KVUUID Id(const char* text) {
    KVUUID id;
    EXPECT_TRUE(KVUUID::FromString(text, id));
    return id;
}

// Several tests below spell out the ids of Props and CHAIR inside their XML, and the golden file
// depends on the ids too, so a change here has to be made there as well.
const KVUUID kProps = Id("00000000-0000-4000-8000-00000000000a");
const KVUUID kCast = Id("00000000-0000-4000-8000-00000000000b");
const KVUUID kChair = Id("00000000-0000-4000-8000-000000000001");
const KVUUID kTable = Id("00000000-0000-4000-8000-000000000002");
const KVUUID kBob = Id("00000000-0000-4000-8000-000000000003");

// Opened as binary so that line ends are compared as they are stored. A file that cannot be opened
// gives an empty string, which then fails the comparison with the golden element.
std::string ReadFile(const std::string& name) {
    std::ifstream file(std::string(KORVEL_TEST_DATA_DIR) + "/" + name, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

class KVXMLTagDataNodeTest : public TGTaggingFixture {
protected:
    void SetUp() override {
        TGTaggingFixture::SetUp();
        // The text is 16 characters long, and the ranges in the tests below, random ones included,
        // stay within 0-16.
        mText->SetText(KVString("aaaabbbbccccdddd"), KVRangeSpec(0, 0));
    }
    // A script with two categories, three tags (one linked) and tagged text.
    void Fill() {
        // The two categories set different parts of the format, one a text colour and the other a
        // background, so that both kinds of colour are written and read. Style 5 is bold (1) with
        // underline (4).
        KVFontDesc props = KVFontDesc::MakeStyles(5);
        props.SetTextColor(KVColor(0x9400, 0x1100, 0));
        Manager().AddCategory("Props", kProps, props, 0);
        KVFontDesc cast = KVFontDesc::MakeStyles(1);
        cast.SetBackgroundColor(KVColor(0xFFFF, 0xFFFF, 0));
        Manager().AddCategory("Cast Members", kCast, cast, 0);
        Manager().AddDefinition("CHAIR", kChair, kProps, 0);
        Manager().AddDefinition("TABLE", kTable, kProps, 0);
        Manager().AddDefinition("BOB", kBob, kCast, 0);
        Manager().AddLink(kChair, kTable);
        // The two ranges overlap at 4-8, so the tagged text falls into the stretches 0-4, 4-8 and
        // 8-12, while 12-16 stays untagged.
        Manager().AddTag(kChair, {0, 8}, true);
        Manager().AddTag(kBob, {4, 12}, false);
    }
    // 2,000 tags (some linked, some names to escape) and 10,000 tag numbers on runs of a longer
    // text, a third of the numbers with two tags; a number the text does not carry and an id of no
    // tag, neither of which is written.
    void FillTenThousand() {
        mText->SetText(KVString(std::string(40000, 'a')), KVRangeSpec(0, mText->GetTextLength()));
        Manager().AddCategory("Props", kProps, KVFontDesc::MakeStyles(1), 0);
        std::vector<KVUUID> tags;
        for (int i = 0; i < 2000; ++i) {
            char text[40];
            // Ids run from 0x100 to 0x8cf, clear of the small fixed ids above and of the id
            // 0xfffff that is added last as one of no tag.
            std::snprintf(text, sizeof text, "00000000-0000-4000-8000-%012x", 0x100 + i);
            tags.push_back(Id(text));
            // Each seventh name, from TAG 0 on, holds an ampersand, angle brackets and quotes, so
            // escaping is tested in the streamed form too.
            const std::string name = "TAG " + std::to_string(i) + (i % 7 == 0 ? " & <\"co\">" : "");
            Manager().AddDefinition(name, tags.back(), kProps, 0);
            // Tag 1 links to tag 0, tag 6 to tag 5 and so on; the remainder 1 ensures that the tag
            // before it already exists.
            if (i % 5 == 1) Manager().AddLink(tags.back(), tags[static_cast<std::size_t>(i - 1)]);
        }
        // A number's list of tags and the runs that carry the number are set separately. Number 1
        // gets tags 0 and 1 and lies on 0-3; number 10000 gets tag 1999 and, wrapping round, tag
        // 0. The fourth character of each group stays bare, which keeps neighbouring runs apart,
        // and 10,000 groups of 4 fill the 40,000 characters exactly.
        for (int i = 0; i < 10000; ++i) {
            const auto number = static_cast<std::uint16_t>(i + 1);
            Manager().AddTag(number, tags[static_cast<std::size_t>(i) % tags.size()], false);
            if (i % 3 == 0)
                Manager().AddTag(number, tags[static_cast<std::size_t>(i + 1) % tags.size()], false);
            mText->ApplyFontDesc(KVFontDesc::MakeTagNumber(number), KVRangeSpec(i * 4, i * 4 + 3),
                                 KVFolioText::UndoRecording::kNone);
        }
        // Number 10001 is on no run and must be left out whole. Number 20 is on a run and has a
        // real tag, so only the unknown id must be left out of its element.
        Manager().AddTag(10001, tags[0], false);
        Manager().AddTag(20, Id("00000000-0000-4000-8000-0000000fffff"), false);
    }
    // Each call starts a fresh document, but the manager may keep what an earlier call printed, so
    // a second call need not take the same path as the first.
    std::string Written() {
        const std::unique_ptr<KVXML> xml = KVXMLFactory::GetInstance().CreateXML();
        xml->CreateDocument("root");
        KVXMLTagDataNode(*xml, *mScript).Write();
        return xml->SaveToString();
    }
    // The element built as a tree, part by part, and printed: what streaming must give.
    std::string WrittenAsTree() {
        const std::unique_ptr<KVXML> tree = KVXMLFactory::GetInstance().CreateXML();
        tree->CreateDocument("root");
        // The new element becomes the cursor's place, so the three parts land inside it; the move
        // to the parent at the end undoes this before printing. The parts must be written in this
        // order, as the comparison is made byte by byte.
        tree->CreateChild(KVXMLTagDataNode::kTagData);
        KVXMLTagDataNode node(*tree, *mScript);
        node.WriteCategories(*tree);
        node.WriteDefinitions(*tree);
        node.WriteTags(*tree);
        tree->MoveToParent();
        return tree->SaveToString();
    }
    // Reads the text into a new script; answers the node's dropped count.
    int ReadInto(KVScript& script, const std::string& text) {
        const std::unique_ptr<KVXML> xml = KVXMLFactory::GetInstance().CreateXML();
        EXPECT_TRUE(xml->LoadText(text));
        // The node works on the cursor and the script it is given, and its count of dropped items
        // has meaning only after Read.
        KVXMLTagDataNode node(*xml, script);
        node.Read();
        EXPECT_EQ("root", xml->GetNodeName()) << "the cursor comes back to the root";
        return node.GetDroppedCount();
    }
    static std::string Document(const std::string& tagData) {
        // With empty tag data this gives a bare root, which stands for a file that has no such
        // element at all.
        return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\n<root>" + tagData + "</root>";
    }
};

}  // namespace

TEST_F(KVXMLTagDataNodeTest, WritesTheGoldenElement) {
    Fill();
    // A wanted change of the written form shows up here first, and the golden file must then be
    // changed along with it.
    EXPECT_EQ(ReadFile("TagData.xml"), Written());
}

TEST_F(KVXMLTagDataNodeTest, ReadsBackWhatItWrote) {
    Fill();
    const std::string written = Written();
    std::unique_ptr<KVScript> copy = MakeTaggedScript();
    // The copy has the same characters but no tag numbers on them, so the table read below comes
    // from the element alone and not from the text's runs.
    copy->GetText()->SetText(KVString("aaaabbbbccccdddd"), KVRangeSpec(0, 0));
    EXPECT_EQ(0, ReadInto(*copy, written));
    KVTagManager& read = *copy->GetTagManager();
    EXPECT_EQ(2u, read.GetCategories().size());
    EXPECT_EQ(Manager().FindCategory(kProps)->GetOrder(), read.FindCategory(kProps)->GetOrder());
    EXPECT_EQ(5, read.FindCategory(kProps)->GetFormat()->GetStyle());
    // The style says which styles are on, the valid styles say which ones the category decides at
    // all; both must survive the round trip.
    EXPECT_EQ(5, read.FindCategory(kProps)->GetFormat()->GetValidStyles());
    EXPECT_EQ(KVColor(0xFFFF, 0xFFFF, 0), read.FindCategory(kCast)->GetFormat()->GetBackgroundColor());
    EXPECT_EQ(Manager().GetDefinitions().size(), read.GetDefinitions().size());
    for (const auto& [id, tag] : Manager().GetDefinitions()) EXPECT_EQ(tag, *read.FindDefinition(id));
    // The tables can be equal only while each number made by Fill is still on a run, since a
    // number out of use is not written.
    EXPECT_EQ(Manager().GetTagNumbers(), read.GetTagNumbers());
}

// Saving once purged unused numbers from the model, so that undoing a deletion after a save lost
// the restored text's tags.
TEST_F(KVXMLTagDataNodeTest, SavingSkipsUnusedNumbersWithoutDroppingThem) {
    Fill();
    // This is a copy of the table, not a reference; a reference would change along with the model
    // and hide a number dropped by the save.
    const auto table = Manager().GetTagNumbers();
    // The tagged text goes (its runs lose their numbers) while the numbers stay for undo.
    mText->ApplyFontDesc(KVFontDesc::MakeTagNumber(0), KVRangeSpec(0, 16), KVFolioText::UndoRecording::kNone);
    const std::string written = Written();
    // With no number left on any run the whole element is left out, not written empty.
    EXPECT_EQ(std::string::npos, written.find("<Tags>"));
    EXPECT_EQ(table, Manager().GetTagNumbers()) << "the model is left as it was";
}

// Missing tag data is no damage: nothing counts as dropped, no alert is shown, and the script gets
// the 29 categories that a new one would need.
TEST_F(KVXMLTagDataNodeTest, AFileWithoutTagDataGetsTheBuiltInCategories) {
    EXPECT_EQ(0, ReadInto(*mScript, Document("")));
    EXPECT_EQ(29u, Manager().GetCategories().size());
    EXPECT_TRUE(mAlerts.empty());
}

// A single category in the file is enough to keep the built-in ones out; otherwise a reopened
// script would regain categories its user had removed.
TEST_F(KVXMLTagDataNodeTest, TagDataWithCategoriesAddsNoBuiltInOne) {
    EXPECT_EQ(0,
              ReadInto(*mScript,
                       Document("<TagData><TagCategories><TagCategory Id=\"00000000-0000-4000-8000-"
                                "00000000000a\" Name=\"Props\" Number=\"3\"/></TagCategories></TagData>")));
    EXPECT_EQ(1u, Manager().GetCategories().size());
}

// One bad item once ended the reading of every later definition and of all tags.
TEST_F(KVXMLTagDataNodeTest, MalformedItemsAreSkippedAndTheRestRead) {
    const std::string category =
        "<TagCategory Id=\"00000000-0000-4000-8000-00000000000a\" Name=\"Props\" Number=\"1\"/>";
    const std::string goodDefinition =
        "<TagDefinition Id=\"00000000-0000-4000-8000-000000000001\" "
        "CatId=\"00000000-0000-4000-8000-00000000000a\" "
        "Number=\"1\" Label=\"CHAIR\"/>";
    // The good tag is placed after the bad one in the text below, so finding it proves that
    // reading went on past the damage.
    const std::string goodTag = "<Tag Number=\"7\"><DefId>00000000-0000-4000-8000-000000000001</DefId></Tag>";
    struct Case {
        const char* what;
        std::string badDefinition;
        std::string badTag;
        int dropped;
    };
    // Valid numbers run from 1 to 65535. Held in 16 bits without a check, 65536 would turn into 0
    // and -1 into 65535, so the range has to be tested before the value is narrowed. In the last
    // case the first DefId is good, and only the second counts as dropped.
    const Case cases[] = {
        {"a duplicate label",
         "<TagDefinition Id=\"00000000-0000-4000-8000-000000000009\" "
         "CatId=\"00000000-0000-4000-8000-00000000000a\" "
         "Label=\"chair\"/>",
         "", 1},
        {"an unknown category",
         "<TagDefinition Id=\"00000000-0000-4000-8000-000000000009\" "
         "CatId=\"00000000-0000-4000-8000-0000000000ff\" "
         "Label=\"X\"/>",
         "", 1},
        {"tag number 0", "", "<Tag Number=\"0\"><DefId>00000000-0000-4000-8000-000000000001</DefId></Tag>",
         1},
        {"tag number 65536", "",
         "<Tag Number=\"65536\"><DefId>00000000-0000-4000-8000-000000000001</DefId></Tag>", 1},
        {"tag number -1", "", "<Tag Number=\"-1\"><DefId>00000000-0000-4000-8000-000000000001</DefId></Tag>",
         1},
        {"a tag without DefId", "", "<Tag Number=\"9\"/>", 1},
        {"a DefId of no tag", "", "<Tag Number=\"9\"><DefId>not an id</DefId></Tag>", 1},
        {"a second DefId of no tag among other elements", "",
         "<Tag Number=\"9\"><Other/><DefId>00000000-0000-4000-8000-000000000001</DefId><Other/>"
         "<DefId>not an id</DefId></Tag>",
         1},
    };
    for (const Case& c : cases) {
        // Each case gets its own script, so a definition or number from one case cannot satisfy
        // the checks of the next.
        std::unique_ptr<KVScript> script = MakeTaggedScript();
        mAlerts.clear();
        // The bad definition follows the good one, which is why the label "chair" meets an
        // existing "CHAIR" and is refused as a duplicate regardless of case.
        const std::string tagData = "<TagData><TagCategories>" + category +
                                    "</TagCategories><TagDefinitions>" + goodDefinition + c.badDefinition +
                                    "</TagDefinitions><Tags>" + c.badTag + goodTag + "</Tags></TagData>";
        EXPECT_EQ(c.dropped, ReadInto(*script, Document(tagData))) << c.what;
        KVTagManager& read = *script->GetTagManager();
        EXPECT_NE(nullptr, read.FindDefinition(kChair)) << c.what;
        EXPECT_EQ((std::vector<KVUUID>{kChair}), read.GetDefinitionIds(7)) << c.what;
        // The user is told once for the whole read, however the item was damaged.
        EXPECT_EQ(1u, mAlerts.size()) << c.what << ": told once";
    }
}

TEST_F(KVXMLTagDataNodeTest, CategoryAttributesThatAreNotValuesAreIgnored) {
    struct Case {
        const char* attributes;
        bool colorValid;
        int style;
        int mask;
    };
    // A colour is a # and 12 hexadecimal digits, four for each part. An unknown style name is
    // passed over and the known ones beside it still count: "Bold+Heavy" gives 1, "Heavy" alone
    // gives 0.
    const Case cases[] = {
        {"Color=\"#9400110000A\"", false, 0, 0},  // 13 characters needed
        {"Color=\"#94001100\"", false, 0, 0},     // 9 characters
        {"Color=\"#940011000000\"", true, 0, 0},  // lower-case digits are accepted
        {"Color=\"#9400110000ab\"", true, 0, 0}, {"Style=\"Bold+Underline\"", false, 5, 5},
        {"Style=\"Heavy\"", false, 0, 0},        {"Style=\"Bold+Heavy\"", false, 1, 1},
    };
    for (const Case& c : cases) {
        std::unique_ptr<KVScript> script = MakeTaggedScript();
        ReadInto(*script,
                 Document(std::string("<TagData><TagCategories><TagCategory Id=\"00000000-0000-4000-8000-"
                                      "00000000000a\" Name=\"Props\" ") +
                          c.attributes + "/></TagCategories></TagData>"));
        // The category itself has to survive a bad attribute, and it has a format even when no
        // attribute of it could be used.
        const KVFontDesc* format = script->GetTagManager()->FindCategory(kProps)->GetFormat();
        ASSERT_NE(nullptr, format) << c.attributes;
        EXPECT_EQ(c.colorValid, format->IsTextColorValid()) << c.attributes;
        // A style is read only where some style is valid; with an empty mask it is taken as 0.
        EXPECT_EQ(c.style, format->GetValidStyles() ? format->GetStyle() : 0) << c.attributes;
        EXPECT_EQ(c.mask, format->GetValidStyles()) << c.attributes;
    }
}

// The element is streamed into the file: its bytes are those of the element built as a tree and
// printed, as it was written before, for 10,000 numbers and 2,000 tags.
TEST_F(KVXMLTagDataNodeTest, TenThousandNumbersStreamAsTheTreeOfTheElementPrints) {
    FillTenThousand();
    const std::string streamed = Written();
    const std::string built = WrittenAsTree();
    // This has to stop the test when the sizes differ, because the search for the first difference
    // below runs to the end of one text and would read past the end of a shorter one.
    ASSERT_EQ(built.size(), streamed.size());
    const auto differ = std::mismatch(built.begin(), built.end(), streamed.begin()).first - built.begin();
    // Shows at most 200 characters from the first difference instead of two very long texts. When
    // the texts are equal the position is their length, and both pieces are empty.
    EXPECT_EQ(built.substr(static_cast<std::size_t>(differ), 200),
              streamed.substr(static_cast<std::size_t>(differ), 200));
    EXPECT_EQ(std::string::npos, streamed.find("<Tag Number=\"10001\">")) << "a number no run carries";
    EXPECT_EQ(std::string::npos, streamed.find("0000000fffff")) << "an id of no tag";
    EXPECT_NE(std::string::npos, streamed.find("<Tag Number=\"10000\">"));
    // Tag 7 is one of the names with marks to escape; the closing angle bracket is expected to
    // stay as it is.
    EXPECT_NE(std::string::npos, streamed.find("Label=\"TAG 7 &amp; &lt;&quot;co&quot;>\""));
}

// A save appends the definitions and numbers the save before printed while they stand: after
// every random change of the tags, the text's tagged runs, an undo or a redo, the streamed element
// equals the element built afresh as a tree, and a save with nothing changed reuses the kept bytes.
TEST_F(KVXMLTagDataNodeTest, SavesBetweenRandomTagChangesWriteWhatAFreshWriteWrites) {
    Fill();
    // The fixed seed makes a failing step repeatable with the same standard library; the
    // distribution used below may give other values with another one.
    std::mt19937 random(20270101);
    // Answers 0 to bound - 1, so the bound must be at least 1.
    const auto below = [&random](int bound) {
        return std::uniform_int_distribution<int>(0, bound - 1)(random);
    };
    // Answers the id by value, since the caller goes on to change or delete definitions and a
    // reference into their map could be left dangling. When all tags have been deleted it adds
    // one, so there is always something to choose.
    const auto someTag = [&]() -> KVUUID {
        const auto& definitions = Manager().GetDefinitions();
        if (definitions.empty()) return Manager().AddDefinitionWithNewId("FRESH", kProps);
        return std::next(definitions.begin(), below(static_cast<int>(definitions.size())))->first;
    };
    for (int step = 0; step < 400; ++step) {
        const int from = below(15);
        // The start is at most 14 and the end at most 16, so the range is never empty and never
        // leaves the text: from 14 the end is 15 or 16.
        const KVGenericRange<int> range(from, from + 1 + below(16 - from));
        const int what = below(9);
        switch (what) {
            case 0:
                // The step in the name keeps labels apart, so the addition is not turned down as a
                // duplicate.
                Manager().AddDefinitionWithNewId("TAG " + std::to_string(step), kProps);
                break;
            case 1: {
                const KVUUID id = someTag();
                // The definition is copied, because its category and links are passed to the very
                // call that changes it.
                const KVTagDefinition tag = *Manager().FindDefinition(id);
                Manager().ChangeDefinition(id, "RENAMED " + std::to_string(step), tag.GetCategoryId(),
                                           tag.GetLinks());
                break;
            }
            case 2:
                Manager().AddTag(someTag(), range, below(2) == 0);
                break;
            case 3:
                // Number 0 takes the tags off these characters. A number can fall out of use this
                // way while its list of tags stays the same, so the lists alone cannot tell
                // whether kept bytes still hold.
                mText->ApplyFontDesc(KVFontDesc::MakeTagNumber(0), KVRangeSpec(range.start, range.end),
                                     KVFolioText::UndoRecording::kNone);
                break;
            case 4:
                Manager().DeleteDefinition(someTag());
                break;
            case 5:
                mDocument->Undo();
                break;
            case 6:
                mDocument->Redo();
                break;
            case 7: {
                // Another tag on a number the text carries: only the number's list changes.
                const std::uint16_t number = NumberAt(below(16));
                // Number 0 means the character carries no tag, and then the step changes nothing.
                if (number != 0) Manager().AddTag(number, someTag(), false);
                break;
            }
            default: {
                const std::string first = Written();
                // The address is remembered, not the contents: a second save that printed
                // everything anew and replaced the kept form would give equal text but fail the
                // comparison of addresses.
                const KVKeptForm* kept = Manager().GetKeptForm();
                ASSERT_NE(nullptr, kept) << "a streamed save keeps what it printed";
                EXPECT_EQ(first, Written()) << "step " << step;
                EXPECT_EQ(kept, Manager().GetKeptForm())
                    << "nothing changed: the kept bytes serve, step " << step;
                break;
            }
        }
        // The streamed save of one step leaves behind what the next step's save may reuse, so
        // checking after each change, and stopping at the first difference, points to the change
        // that left something stale.
        ASSERT_EQ(WrittenAsTree(), Written()) << "step " << step << ", change " << what;
    }
}

// Seeded tag lists with damaged numbers and ids, some spelt with character references, read from
// the parse's own bytes (the document an open reads) and from a tree (which copies every text):
// each gives the numbers and ids the list names where both are sound, the rest counted dropped.
TEST_F(KVXMLTagDataNodeTest, SeededTagListsReadTheSameFromTheFileBytesAndFromATree) {
    const std::string category =
        "<TagCategories><TagCategory Id=\"00000000-0000-4000-8000-00000000000a\" Name=\"Props\"/>"
        "</TagCategories>";
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        std::mt19937 random(seed);
        std::vector<KVUUID> defined;
        std::string definitions = "<TagDefinitions>";
        for (int i = 0; i < 12; ++i) {
            // The ids are new in each run; the seed fixes only which of them are used and how they
            // are damaged.
            defined.push_back(KVUUID::Create());
            definitions += "<TagDefinition Id=\"" + KVUUID::ToString(defined.back()) +
                           "\" CatId=\"00000000-0000-4000-8000-00000000000a\" Label=\"T" + std::to_string(i) +
                           "\"/>";
        }
        definitions += "</TagDefinitions>";
        std::map<std::uint16_t, std::vector<KVUUID>> expected;
        int dropped = 0;
        std::string tags = "<Tags>";
        for (int element = 0; element < 60; ++element) {
            // With 60 elements and only 30 numbers some numbers must come up again, so the lists
            // of several elements with the same number have to be joined.
            const int number = 1 + static_cast<int>(random() % 30);
            std::string numberText = std::to_string(number);
            bool numberSound = true;
            switch (random() % 10) {
                case 0:
                    numberText += "a";
                    numberSound = false;
                    break;
                case 1:
                    numberText = " " + numberText;
                    numberSound = false;
                    break;
                case 2:
                    numberText = "0";
                    numberSound = false;
                    break;
                case 3:
                    numberText = "65536";
                    numberSound = false;
                    break;
                case 4:
                    // Spells the first digit as a character reference: 12 becomes "&#49;2". This
                    // is still a sound number, but its value does not stand in the file as plain
                    // digits, so it cannot be read straight from the bytes.
                    numberText =
                        "&#" + std::to_string(static_cast<int>(numberText[0])) + ";" + numberText.substr(1);
                    break;
                default:
                    break;
            }
            tags += "<Tag Number=\"" + numberText + "\">";
            const int children = static_cast<int>(random() % 4);
            // An element with a bad number or without children counts as one dropped item, and
            // only one when both are true.
            if (!numberSound || children == 0) ++dropped;
            for (int child = 0; child < children; ++child) {
                const KVUUID& id = defined[random() % defined.size()];
                std::string text = KVUUID::ToString(id);
                bool idSound = true;
                switch (random() % 12) {
                    case 0:
                        // The text of an id has 36 characters, and a g is wrong at each of them,
                        // in place of a digit as well as of a hyphen.
                        text[static_cast<std::size_t>(random() % 36)] = 'g';
                        idSound = false;
                        break;
                    case 1:
                        text = "{" + text + "}";
                        idSound = false;
                        break;
                    case 2:
                        text.pop_back();
                        idSound = false;
                        break;
                    case 3:
                        text = " " + text;
                        idSound = false;
                        break;
                    case 4:
                        // This id is well formed but belongs to no definition, and it counts as
                        // dropped just like a damaged one.
                        text = KVUUID::ToString(KVUUID::Create());
                        idSound = false;
                        break;  // no tag
                    case 5:
                        // Upper-case digits name the same id, so this one stays sound.
                        for (char& c : text) c = static_cast<char>(std::toupper(c));
                        break;
                    case 6:
                        text = "&#" + std::to_string(static_cast<int>(text[0])) + ";" + text.substr(1);
                        break;
                    default:
                        break;
                }
                tags += "<DefId>" + text + "</DefId>";
                // The child is still put into the text, but it is not counted, because the whole
                // element was already counted above for its number.
                if (!numberSound) continue;
                if (!idSound) {
                    ++dropped;
                    continue;
                }
                std::vector<KVUUID>& ids = expected[static_cast<std::uint16_t>(number)];
                // An id repeated under the same number is kept once, at its first place, and does
                // not count as dropped.
                if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
            }
            tags += "</Tag>";
        }
        tags += "</Tags>";
        const std::string text = Document("<TagData>" + category + definitions + tags + "</TagData>");
        for (const bool inPlace : {true, false}) {
            SCOPED_TRACE(inPlace ? "the file's bytes" : "a tree");
            std::unique_ptr<KVScript> script = MakeTaggedScript();
            std::unique_ptr<KVXML> xml;
            if (inPlace) {
                // The block ends with this branch while the cursor is read after it, so the cursor
                // must not need the block to stay alive.
                KVMemObject block;
                block.Write(text.data(), static_cast<int>(text.size()));
                xml = KVXMLFactory::GetInstance().LoadXML(block);
                ASSERT_TRUE(xml);
                // Makes sure this pass really reads from the parsed bytes; otherwise both passes
                // could take the copying path without anyone noticing.
                ASSERT_TRUE(xml->GetTextInPlace().has_value());
            } else {
                xml = KVXMLFactory::GetInstance().CreateXML();
                ASSERT_TRUE(xml->LoadText(text));
            }
            KVXMLTagDataNode node(*xml, *script);
            node.Read();
            EXPECT_EQ(dropped, node.GetDroppedCount());
            KVTagManager& read = *script->GetTagManager();
            std::map<std::uint16_t, std::vector<KVUUID>> got;
            for (const auto& [number, ids] : read.GetTagNumbers())
                if (!ids.empty()) got[number] = ids;
            EXPECT_EQ(expected, got);
        }
    }
}

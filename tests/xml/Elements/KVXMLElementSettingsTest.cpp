// Tests of the element settings: what "ElementSettings" is written with, and what reading it does
// to an element list. The localized element texts differ from the names throughout ("L-Action").
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "Common/Text/KVStyleSheetID.h"
#include "script/Elements/KVElement.h"
#include "script/Elements/KVElementList.h"
#include "script/Elements/KVElementUtils.h"
#include "tests/script/support/SCElementStrings.h"
#include "tests/xml/support/XMLTestDocuments.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Elements/KVXMLElementNodeReader.h"
#include "xml/Elements/KVXMLElementNodeWriter.h"
#include "xml/Values/KVXMLUtils.h"

namespace {

// Everything a definition read from a file can carry, on one line; the paginate-as element by the
// kind it resolves to, since the file names the first element of that kind.
std::string Describe(const KVElement& element) {
    // The style sheet ID is left out of the line because a file does not hold one: it belongs to
    // the list, and the tests that care about it compare it separately.
    const KVFontSpec& font = element.GetFontSpec();
    const KVParagraphSpec& paragraph = element.GetParagraphSpec();
    std::ostringstream out;
    out << element.GetName() << " | font '" << font.GetName() << "' " << font.GetSize() << " style "
        << font.GetStyle() << ' ' << KVXMLUtils::FromColor(font.GetTextColor()) << " on "
        << KVXMLUtils::FromColor(font.GetBackgroundColor()) << " custom " << font.GetCustomStyle()
        << " adornment " << font.GetAdornmentStyle() << " tag " << font.GetTagNumber() << " | indents "
        << paragraph.GetFirstIndent() << ' ' << paragraph.GetLeftIndent() << ' ' << paragraph.GetRightIndent()
        << " before " << paragraph.GetSpaceBefore() << " spacing " << paragraph.GetSpacing() << " leading "
        << paragraph.GetLeading() << " new page " << paragraph.GetNewPage() << " align "
        << paragraph.GetAlignment() << " | shortcut '" << element.GetShortcut() << "' return '"
        << element.GetReturnKey() << "' paginates as kind " << element.GetPaginateAsTypeID();
    return out.str();
}

// One line for each element in list order, so a comparison also fails on a wrong order or an extra
// element, and the failure message shows which definition differs.
std::vector<std::string> Describe(const KVElementList& list) {
    std::vector<std::string> lines;
    for (const KVElement& element : list.GetElements()) lines.push_back(Describe(element));
    return lines;
}

// The default elements, each with a paragraph style of its own (1, 2, ...) as a script's text
// gives them.
KVElementList DefaultList() {
    std::vector<KVElement> elements;
    KVElementUtils::AddDefaultElements(elements, KVShortcutKeys::kDigits);
    // Numbering starts at 1 in list order, so Scene Heading, the second default element, gets 2.
    // ANewElementHasNoStyleSheetOfItsOwn relies on that number.
    for (int style = 1; KVElement & element : elements) {
        element.GetFontSpec().SetName("Courier Prime");
        element.GetParagraphSpec().SetStyleSheetID(KVStyleSheetID(0, style++, true));
    }
    return KVElementList(std::move(elements));
}

// A user-defined element with every field away from its default.
KVElement Lyrics() {
    // Each value has to survive the trip through the file's units. Indents are written in inches
    // with two decimals, and 18, 144 and 432 points are exactly 0.25, 2.00 and 6.00 inches. Space
    // before is kept in lines but written in points: 3 lines at size 13 are 39 points, which
    // divide back to 3.
    KVElement element;
    element.SetName("Lyrics");
    element.GetFontSpec() = KVFontSpec("Courier Prime", 13, KVFontSpec::kBold | KVFontSpec::kItalic,
                                       KVColor(0xFFFF, 0, 0), KVColor(0xFFFF, 0xFFFF, 0), 3, 2, 7);
    KVParagraphSpec& paragraph = element.GetParagraphSpec();
    paragraph.SetFirstIndent(18);
    paragraph.SetLeftIndent(144);
    paragraph.SetRightIndent(432);
    paragraph.SetSpaceBefore(3);
    paragraph.SetSpacing(0x18000);
    paragraph.SetLeading(-1);
    paragraph.SetNewPage(true);
    paragraph.SetAlignment(KVParagraphSpec::kAlignCenter);
    // A letter cannot collide with the digit shortcuts of the default elements; a taken shortcut
    // would be dropped on reading and the round trip would fail.
    element.SetShortcut("L");
    // Dialogue is one of the default elements, so both names can be resolved in the list Lyrics is
    // appended to.
    element.SetReturnKey("Dialogue");
    element.SetPaginateAs("Dialogue");
    return element;
}

// The writer adds its elements below the document's current node, which in a newly created
// document is the root.
std::string Write(const KVElementList& list) {
    auto document = xmltest::Create("Korvel");
    KVXMLElementNodeWriter(list, *document).Write();
    return xmltest::Serialise(*document);
}

// The list is changed in place: what it holds beforehand decides whether a definition in the file
// updates an element or appends one.
void Read(const std::string& xml, KVElementList& list) {
    auto document = xmltest::Parse(xml);
    KVXMLElementNodeReader(list, *document).Read("ElementSettings");
}

KVElementList ReadIntoDefaults(const std::string& settings) {
    KVElementList list = DefaultList();
    Read("<Korvel>" + settings + "</Korvel>", list);
    return list;
}

// A missing name records a failure and answers the first element, so the caller still has
// something to change; the vector must therefore not be empty. The reference is good only until
// the vector grows.
KVElement& Named(std::vector<KVElement>& elements, const std::string& name) {
    for (KVElement& element : elements)
        if (element.GetName() == name) return element;
    ADD_FAILURE() << "no element " << name;
    return elements.front();
}

class KVXMLElementSettingsTest : public ::testing::Test {
protected:
    // While this object lives, elements have display names that differ from their names. It is
    // optional so that a test can end it halfway with reset() and go on under other display names.
    std::optional<sctest::LocalizedElementNames> mNames{std::in_place};
};

TEST_F(KVXMLElementSettingsTest, AWrittenListReadsBackAsTheSameDefinitions) {
    KVElementList list = DefaultList();
    list.GetElements().push_back(Lyrics());
    const std::string xml = Write(list);
    EXPECT_TRUE(xmltest::PassesXmllint(xml));

    // Starting from an empty list, there are no matching definitions to hide a field the writer
    // left out: it would show up here with a value other than the one in the list.
    KVElementList empty;
    Read(xml, empty);
    EXPECT_EQ(Describe(empty), Describe(list));

    // Read over the same definitions: every one is updated in place, the new one appended.
    KVElementList defaults = DefaultList();
    Read(xml, defaults);
    EXPECT_EQ(Describe(defaults), Describe(list));
    // The bound leaves out the last element, Lyrics: the defaults did not have it, so it was
    // appended and has no style sheet from DefaultList to compare.
    for (std::size_t i = 0; i + 1 < list.GetElements().size(); ++i)
        EXPECT_TRUE(defaults.GetElements()[i].GetParagraphSpec().GetStyleSheetID().HasSameParagraphStyle(
            list.GetElements()[i].GetParagraphSpec().GetStyleSheetID()))
            << "the style sheet is the list's own: " << list.GetElements()[i].GetName();
    // Writing the updated list must give the same bytes, which also covers the order of the
    // elements.
    EXPECT_EQ(Write(defaults), xml);
}

TEST_F(KVXMLElementSettingsTest, OneElementIsWrittenWithItsNameAndEveryPart) {
    // The list holds this one element only, yet its return key still names Action: the writer does
    // not need the named element to be in the list.
    KVElementList list(std::vector<KVElement>{DefaultList().GetSceneHeadingElement()});
    // The numbers show the units of the file. SpaceBefore 24 is 2 lines of 12 points, and
    // LeftIndent 1.50 is 108 points at 72 to the inch.
    EXPECT_EQ(Write(list),
              "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\n<Korvel>\n\n  <ElementSettings "
              "Type=\"Scene Heading\">\n    <FontSpec Font=\"Courier Prime\" Size=\"12\" Style=\"AllCaps\" "
              "Color=\"#000000000000\" Background=\"#FFFFFFFFFFFF\" RevisionID=\"0\" "
              "AdornmentStyle=\"0\"/>\n    <ParagraphSpec Alignment=\"Left\" Spacing=\"1\" "
              "SpaceBefore=\"24\" Leading=\"Regular\" LeftIndent=\"1.50\" RightIndent=\"7.50\" "
              "FirstIndent=\"0.00\" StartsNewPage=\"No\"/>\n    <Behavior PaginateAs=\"Scene Heading\" "
              "Shortcut=\"1\" ReturnKey=\"Action\"/>\n  </ElementSettings>\n\n</Korvel>\n");
}

TEST_F(KVXMLElementSettingsTest, BehaviorNamesTheElementsNotTheirDisplayNames) {
    const std::string xml = Write(DefaultList());
    // Shot paginates as Scene Heading; Transition is followed by Scene Heading.
    EXPECT_NE(xml.find("<Behavior PaginateAs=\"Scene Heading\" Shortcut=\"7\" ReturnKey=\"Action\"/>"),
              std::string::npos);
    EXPECT_NE(xml.find("<Behavior PaginateAs=\"Transition\" Shortcut=\"6\" ReturnKey=\"Scene Heading\"/>"),
              std::string::npos);
    // Every display name starts with "L-" while mNames lives, so one occurrence anywhere in the
    // file would mean that a display name was written.
    EXPECT_EQ(xml.find("L-"), std::string::npos);
}

// Written as the interface showed the names, a file no longer matched its elements once opened
// under another interface language: every definition was appended as a copy of Action.
TEST_F(KVXMLElementSettingsTest, AFileWrittenUnderOneInterfaceLanguageUpdatesTheSameElementsUnderAnother) {
    KVElementList list = DefaultList();
    // Both changes differ from the defaults, where Scene Heading has size 12 and Shot paginates as
    // Scene Heading. Finding them again after the read proves that the definitions reached the
    // existing elements.
    Named(list.GetElements(), "Scene Heading").GetFontSpec().SetSize(14);
    Named(list.GetElements(), "Shot").SetPaginateAs("Action");
    const std::string xml = Write(list);

    // The display names must end after the write and before the second list is built, so that
    // writing and reading happen under different ones.
    mNames.reset();
    KVElementList read = DefaultList();
    Read(xml, read);
    // A longer list would mean that definitions were appended instead of matched. The test stops
    // here in that case, since the lookups below would then find untouched defaults.
    ASSERT_EQ(read.GetElements().size(), list.GetElements().size());
    EXPECT_EQ(read.GetSceneHeadingElement().GetFontSpec().GetSize(), 14);
    EXPECT_EQ(read.FindByName("Shot")->GetPaginateAsTypeID(), KVElementTypes::kAction);
}

// A row states its expectation as a change made directly to the default elements, without going
// through the reader, so that the reader is not measured against itself.
struct ReadCase {
    const char* name;
    const char* settings;
    // What the settings do to the default list.
    std::function<void(std::vector<KVElement>&)> change;
};

// The element Action-based definitions start from for a new name.
KVElement NewElement(const std::vector<KVElement>& elements, const std::string& name) {
    // Font and paragraph formatting are taken over from Action, while the name, shortcut, return
    // key, paginate-as element and style sheet are set apart. The temporary list is there only for
    // its lookup of Action; the element is copied out of it.
    KVElement element = KVElementList(elements).GetActionElement();
    element.SetName(name);
    element.SetShortcut("");
    element.SetReturnKey("Action");
    element.SetPaginateAs("Action");
    element.GetParagraphSpec().SetStyleSheetID(KVStyleSheetID());
    return element;
}

// Each row starts from fresh defaults, so the order of the rows does not matter. In the shortcut
// rows '1' is taken because it belongs to Scene Heading, while 'D' is free. A row with an empty
// change expects the list to stay exactly as it was.
const ReadCase kReadCases[] = {
    {"a size alone changes the size alone",
     "<ElementSettings Type='Scene Heading'><FontSpec Size='14'/></ElementSettings>",
     [](auto& e) { Named(e, "Scene Heading").GetFontSpec().SetSize(14); }},
    {"a display name matches its element",
     "<ElementSettings Type='L-Scene Heading'><FontSpec Size='14'/></ElementSettings>",
     [](auto& e) { Named(e, "Scene Heading").GetFontSpec().SetSize(14); }},
    {"an unknown name appends an element based on Action",
     "<ElementSettings Type='Montage'><FontSpec Style='Bold'/></ElementSettings>",
     [](auto& e) {
         KVElement montage = NewElement(e, "Montage");
         montage.GetFontSpec().SetStyle(KVFontSpec::kBold);
         e.push_back(montage);
     }},
    {"a second item of a new name updates the element the first appended",
     "<ElementSettings Type='Montage'/><ElementSettings Type='Montage'><FontSpec "
     "Size='10'/></ElementSettings>",
     [](auto& e) {
         // Only one element is pushed: the second item has to find the Montage that the first one
         // appended, and then changes nothing but its size.
         KVElement montage = NewElement(e, "Montage");
         montage.GetFontSpec().SetSize(10);
         e.push_back(montage);
     }},
    {"a name differing in case is another element", "<ElementSettings Type='action'/>",
     [](auto& e) { e.push_back(NewElement(e, "action")); }},
    {"an item without a name is ignored", "<ElementSettings><FontSpec Size='30'/></ElementSettings>",
     [](auto&) {}},
    {"a taken shortcut is dropped",
     "<ElementSettings Type='Dialogue'><Behavior Shortcut='1'/></ElementSettings>", [](auto&) {}},
    {"a new element with a taken shortcut has none",
     "<ElementSettings Type='Montage'><Behavior Shortcut='1'/></ElementSettings>",
     [](auto& e) { e.push_back(NewElement(e, "Montage")); }},
    {"a free shortcut is set", "<ElementSettings Type='Dialogue'><Behavior Shortcut='D'/></ElementSettings>",
     [](auto& e) { Named(e, "Dialogue").SetShortcut("D"); }},
    {"an empty behaviour changes nothing",
     "<ElementSettings Type='Dialogue'><Behavior PaginateAs='' Shortcut='' ReturnKey=''/></ElementSettings>",
     [](auto&) {}},
    {"behaviour attributes on the item itself", "<ElementSettings Type='Action' ReturnKey='Character'/>",
     [](auto& e) { Named(e, "Action").SetReturnKey("Character"); }},
    {"a return key given by display name names the element",
     "<ElementSettings Type='Action'><Behavior ReturnKey='L-Character'/></ElementSettings>",
     [](auto& e) { Named(e, "Action").SetReturnKey("Character"); }},
    {"a paginate-as element given by display name names the element",
     "<ElementSettings Type='Shot'><Behavior PaginateAs='L-Action'/></ElementSettings>",
     [](auto& e) { Named(e, "Shot").SetPaginateAs("Action"); }},
    {"a return key the list lacks is kept as it stands",
     "<ElementSettings Type='Action'><Behavior ReturnKey='Chorus'/></ElementSettings>",
     [](auto& e) { Named(e, "Action").SetReturnKey("Chorus"); }},
    {"paragraph attributes on the item itself", "<ElementSettings Type='Action' Alignment='Right'/>",
     [](auto& e) { Named(e, "Action").GetParagraphSpec().SetAlignment(KVParagraphSpec::kAlignRight); }},
    {"unreadable values are skipped one by one",
     "<ElementSettings Type='Action'><FontSpec Size='big' Color='red'/>"
     "<ParagraphSpec LeftIndent='wide' Alignment='Center'/></ElementSettings>",
     [](auto& e) { Named(e, "Action").GetParagraphSpec().SetAlignment(KVParagraphSpec::kAlignCenter); }},
    {"indents in inches and other units",
     "<ElementSettings Type='Action'><ParagraphSpec LeftIndent='2' RightIndent='15cm' FirstIndent='0.25'/>"
     "</ElementSettings>",
     [](auto& e) {
         // A value without a unit is in inches, so 2 gives 144 points and 0.25 gives 18. 15cm is
         // 15 / 2.54 * 72 = 425.2 points, kept as 425.
         KVParagraphSpec& paragraph = Named(e, "Action").GetParagraphSpec();
         paragraph.SetLeftIndent(144);
         paragraph.SetRightIndent(425);
         paragraph.SetFirstIndent(18);
     }},
};

TEST_F(KVXMLElementSettingsTest, ReadingChangesOnlyWhatTheFileHolds) {
    for (const ReadCase& c : kReadCases) {
        std::vector<KVElement> expected = DefaultList().GetElements();
        c.change(expected);
        // The whole list is compared, not just the element named in the settings, so a change that
        // spills over to another element fails too.
        EXPECT_EQ(Describe(ReadIntoDefaults(c.settings)), Describe(KVElementList(expected))) << c.name;
    }
}

TEST_F(KVXMLElementSettingsTest, ANewElementHasNoStyleSheetOfItsOwn) {
    const KVElementList list = ReadIntoDefaults("<ElementSettings Type='Montage'/>");
    // The definition is based on Action but must not keep its style sheet: with a shared one, a
    // paragraph's style would no longer tell the two elements apart. Existing elements keep
    // theirs, as Scene Heading shows.
    EXPECT_EQ(list.GetElements().back().GetParagraphSpec().GetStyleSheetID(), KVStyleSheetID());
    EXPECT_EQ(list.FindByName("Scene Heading")->GetParagraphSpec().GetStyleSheetID(),
              KVStyleSheetID(0, 2, true));
}

// A space in points is divided by the font size and rounded to the nearest line, halves upwards.
// At size 12, 18 points are 1.5 lines and give 2, 17 give 1, and 30 are 2.5 and give 3. At size
// 10, 24 points are 2.4 lines and give 2.
struct SpaceCase {
    // When this is empty the element keeps its own 12 points, so 36 gives 3 lines. Otherwise the
    // size read here is the divisor: 24 points give 2 lines at size 12 but 3 at size 8.
    const char* fontSpec;
    // A negative or unreadable value leaves the 2 lines the element already has, while 0 is a
    // valid value and removes them.
    const char* spaceBefore;
    int lines;
};

// Scene Heading, 12 points, has 2 lines before.
const SpaceCase kSpaceCases[] = {
    {"<FontSpec Size='12'/>", "24", 2},
    {"<FontSpec Size='12'/>", "18", 2},
    {"<FontSpec Size='12'/>", "17", 1},
    {"<FontSpec Size='12'/>", "30", 3},
    {"<FontSpec Size='10'/>", "24", 2},
    {"<FontSpec Size='8'/>", "24", 3},
    {"", "36", 3},
    {"", "0", 0},
    {"", "-3", 2},
    {"", "none", 2},
};

TEST_F(KVXMLElementSettingsTest, SpaceBeforeIsReadInLinesOfTheSizeRead) {
    for (const SpaceCase& c : kSpaceCases) {
        const KVElementList list =
            ReadIntoDefaults(std::string("<ElementSettings Type='Scene Heading'>") + c.fontSpec +
                             "<ParagraphSpec SpaceBefore='" + c.spaceBefore + "'/></ElementSettings>");
        EXPECT_EQ(list.GetSceneHeadingElement().GetParagraphSpec().GetSpaceBefore(), c.lines)
            << c.fontSpec << " " << c.spaceBefore;
    }
}

// The lines were divided by the point size: a size of 0 divided by zero.
TEST_F(KVXMLElementSettingsTest, AnElementOfNoPointSizeKeepsItsSpaceBefore) {
    KVElementList list = DefaultList();
    // Index 1 is Scene Heading. The settings below carry no FontSpec, so the size is still 0 when
    // the space is read, and no number of lines can be worked out from it.
    list.GetElements()[1].GetFontSpec().SetSize(0);
    Read(
        "<Korvel><ElementSettings Type='Scene Heading'><ParagraphSpec SpaceBefore='24'/></ElementSettings>"
        "</Korvel>",
        list);
    EXPECT_EQ(list.GetSceneHeadingElement().GetParagraphSpec().GetSpaceBefore(), 2);
}

TEST_F(KVXMLElementSettingsTest, OtherChildrenAreNotReadAndTheCursorEndsOnTheParent) {
    // The foreign element stands between two settings and has a Type that names an element, so the
    // reader must neither apply it nor stop at it.
    auto document = xmltest::Parse(
        "<Korvel><ElementSettings Type='Action'><FontSpec Size='9'/></ElementSettings><Other "
        "Type='Dialogue'/>"
        "<ElementSettings Type='Dialogue'><FontSpec Size='11'/></ElementSettings></Korvel>");
    const KVXMLNodeHandle root = document->GetCurrentNode();
    KVElementList list = DefaultList();
    KVXMLElementNodeReader(list, *document).Read("ElementSettings");
    // The cursor has to be back on the parent, so that whoever called the reader can go on with
    // the parent's other children.
    EXPECT_EQ(document->GetCurrentNode(), root);
    EXPECT_EQ(list.GetActionElement().GetFontSpec().GetSize(), 9);
    EXPECT_EQ(list.GetDialogueElement().GetFontSpec().GetSize(), 11);
    // An unchanged count shows that nothing was appended for the foreign element.
    EXPECT_EQ(list.GetElements().size(), DefaultList().GetElements().size());
}

}  // namespace

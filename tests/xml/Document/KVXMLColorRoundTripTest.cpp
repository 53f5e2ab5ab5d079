// Every colour attribute of a native file, damaged: what the read accepts, the next save writes
// in a form that reads back the same, so a second save changes nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/Characters/KVCharacter.h"
#include "script/Document/KVSPDocument.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "tests/xml/Document/XMLDocumentFixture.h"
#include "tests/xml/support/XMLTestDocuments.h"

namespace {

// Where the damaged colour goes in a case's children.
constexpr const char* kSlot = "@COLOR@";

// The text with every `what` replaced; fails the test when there is none.
std::string ReplaceAll(std::string text, const std::string& what, const std::string& with) {
    std::size_t at = text.find(what);
    EXPECT_NE(std::string::npos, at) << what;
    for (; at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

// The feature fragment with its first `colour` attribute text put in the slot.
std::string WithSlot(const std::string& fragment, const std::string& attribute) {
    std::string text = xmltest::FeatureFragment(fragment);
    const std::size_t at = text.find(attribute);
    EXPECT_NE(std::string::npos, at) << attribute;
    if (at != std::string::npos)
        text.replace(at, attribute.size(), attribute.substr(0, attribute.find('"') + 1) + kSlot + "\"");
    return text;
}

std::string Content(const std::string& paragraphs) {
    return "<Content>" + paragraphs + "</Content>";
}

const std::string kRain = "<Paragraph Type=\"Action\"><Text>Rain.</Text></Paragraph>";

struct ColorCase {
    const char* name;
    std::string children;
};

std::vector<ColorCase> Cases() {
    return {
        {"CharacterHighlighting Color", Content(xmltest::FeatureFragment("content-cast.xml")) +
                                            "<CharacterHighlighting><Character Name=\"JONAS\" Color=\"" +
                                            kSlot + "\" Visible=\"Yes\"/></CharacterHighlighting>"},
        {"ListItem Color", Content(kRain) + WithSlot("ListItems.xml", "Color=\"#RRRRGGGGBBBB\"")},
        {"SceneProperties Color",
         Content(WithSlot("content-scene-properties.xml", "Color=\"#0000FFFF0000\""))},
        {"Revision PageColor", Content(kRain) + WithSlot("Revisions.xml", "PageColor=\"#C6C6EDEDFEFE\"")},
        {"Revision Color", Content(kRain) + WithSlot("Revisions.xml", "Color=\"#76765656FFFF\"")},
        {"ScriptNoteDefinition Color",
         Content(kRain) + WithSlot("ScriptNoteDefinitions.xml", "Color=\"#7676D6D6FFFF\"")},
        {"anchored ScriptNote Color", Content(WithSlot("content-notes.xml", "Color=\"#FFFF7E7E7979\""))},
        {"unanchored ScriptNote Color",
         Content(kRain) + WithSlot("UnanchoredScriptNotes.xml", "Color=\"#RRRRGGGGBBBB\"")},
        {"PageLayout colours", Content(kRain) + "<PageLayout BackgroundColor=\"" + kSlot +
                                   "\" ForegroundColor=\"" + kSlot + "\" InvisiblesColor=\"" + kSlot +
                                   "\"/>"},
        {"Text Color and Background",
         Content(std::string("<Paragraph Type=\"Action\"><Text Color=\"") + kSlot + "\" Background=\"" +
                 kSlot + "\">Rain.</Text></Paragraph>")},
    };
}

// The text between the root's tags.
std::string RootChildren(const std::string& file) {
    const std::size_t start = file.find('>', file.find("<Korvel")) + 1;
    return file.substr(start, file.rfind("</Korvel>") - start);
}

class KVXMLColorRoundTripTest : public xmltest::XMLDocumentFixture {
protected:
    // A screenplay whose cast holds the characters the highlighting names.
    KVSPDocument& MakeCastScreenplay() {
        KVSPDocument& document = MakeScreenplay();
        document.GetText()->GetTextData().GetSmartTypeCharacters() = {KVCharacter("IRIS"),
                                                                      KVCharacter("JONAS")};
        return document;
    }
};

// "cFFFFFFFFFFFF" passed as a colour text and parsed as no colour: the first save wrote
// Color="", and the second the colour the empty text falls back to.
TEST_F(KVXMLColorRoundTripTest, ADamagedColourIsSavedTheSameTwice) {
    const char* const damaged[] = {"cFFFFFFFFFFFF", "FFFF00000000#", "#FFFF#0000000", "0FFFF00000000",
                                   "#FFFF00000000"};
    for (const ColorCase& c : Cases()) {
        for (const char* colour : damaged) {
            SCOPED_TRACE(std::string(c.name) + " " + colour);
            mAlerts.clear();
            const std::string children = ReplaceAll(c.children, kSlot, colour);
            const std::string first = OpenAndSave(MakeCastScreenplay(), children);
            const std::string second = OpenAndSave(MakeCastScreenplay(), RootChildren(first));
            EXPECT_EQ(first, second);
            EXPECT_EQ(std::string::npos, first.find("Color=\"\"")) << first;
            // No open fails; an element that put another colour in its place may say so, once
            // per open.
            EXPECT_LE(mAlerts.size(), 2u);
            for (const std::string& alert : mAlerts)
                EXPECT_NE(std::string::npos, alert.find("could not be read and was left out.")) << alert;
        }
    }
}

}  // namespace

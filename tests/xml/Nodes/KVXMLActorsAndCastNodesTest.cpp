// Tests of the speech set-up in the document format: the voice actors ("Actors") and who reads
// what ("Cast"), with the speech engine's voice names and without a speech engine.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Common/Speech/KVTextToSpeechEngine.h"
#include "script/Aids/KVActor.h"
#include "script/Aids/KVVoicePrefs.h"
#include "script/Characters/KVCharacter.h"
#include "script/Elements/KVElement.h"
#include "script/Elements/KVElementList.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "tests/xml/Nodes/XMLNodeTesting.h"
#include "tests/xml/support/XMLScriptFixture.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Nodes/KVXMLActorsNode.h"
#include "xml/Nodes/KVXMLCastNode.h"

namespace {

// Two voices by identifier and name.
class TwoVoices : public KVTextToSpeechEngine {
public:
    bool IsLoaded() const override { return true; }
    const std::vector<Voice>& GetVoices() const override { return mVoices; }

private:
    // Each voice is an identifier followed by its name. Actors store the identifier and the file
    // shows the name, so "roa/fr" is written as "French".
    std::vector<Voice> mVoices{{"gmw/en-US", "English_(America)"}, {"roa/fr", "French"}};
};

// "name mac|win speed pitch gender age" per actor.
std::vector<std::string> Describe(const std::vector<KVActor>& actors) {
    std::vector<std::string> lines;
    for (const KVActor& actor : actors) {
        // The mac voice is printed first, although KVVoiceSpec's initialiser takes the win voice
        // first. An actor made with {"token 1", "gmw/en-US", 0, 4, 1, 36} gives "gmw/en-US|token 1
        // 0 4 1 36" after its name.
        const KVVoiceSpec& v = actor.GetVoiceSpec();
        lines.push_back(actor.GetName() + " " + v.macVoice + "|" + v.winVoice + " " +
                        std::to_string(v.speed) + " " + std::to_string(v.pitch) + " " +
                        std::to_string(v.gender) + " " + std::to_string(v.age));
    }
    return lines;
}

// "name=actor" per character entry.
std::vector<std::string> Describe(const std::vector<KVCharacter>& characters) {
    std::vector<std::string> lines;
    for (const KVCharacter& character : characters)
        lines.push_back(character.GetName() + "=" + character.GetActor());
    return lines;
}

// Gives the tests a script text, short access to its speech data, and helpers that run the two
// nodes on small documents. The writing helpers return the document as compact text; Read takes
// the markup that belongs inside the root. All three also check that a node leaves the cursor on
// the root, since the node that follows starts from there.
class KVXMLActorsAndCastNodesTest : public xmltest::XMLScriptFixture {
protected:
    void SetUp() override {
        XMLScriptFixture::SetUp();
        // With an empty creator, Reset leaves no engine behind and none is made on demand. Each
        // test thus starts without voices, whatever speech the machine has, until it calls
        // UseTwoVoices.
        KVTextToSpeechEngine::SetCreator({});
        KVTextToSpeechEngine::Reset();
    }
    void TearDown() override {
        // The engine instance is shared by the process, so one set by a test is dropped here
        // before the next test.
        KVTextToSpeechEngine::Reset();
        XMLScriptFixture::TearDown();
    }

    // These accessors return references into the script's own data, so an assignment through them
    // is what the nodes will write, and what a node reads is visible through them at once.
    KVSPTextData& Data() { return mText->GetTextData(); }
    std::vector<KVActor>& Actors() { return Data().GetActors(); }
    std::vector<KVCharacter>& Characters() { return Data().GetSmartTypeCharacters(); }
    KVVoicePrefs& Prefs() { return Data().GetVoicePrefs(); }

    void UseTwoVoices() { KVTextToSpeechEngine::SetInstance(std::make_unique<TwoVoices>()); }

    std::string WriteActors() {
        auto document = xmlnodetest::EmptyRoot();
        KVXMLActorsNode(*document, *mText).Write();
        EXPECT_TRUE(xmlnodetest::OnRoot(*document));
        return xmlnodetest::Compact(*document);
    }
    std::string WriteCast() {
        auto document = xmlnodetest::EmptyRoot();
        KVXMLCastNode(*document, *mText).Write();
        EXPECT_TRUE(xmlnodetest::OnRoot(*document));
        return xmlnodetest::Compact(*document);
    }
    // Reads the actors, then the cast, of the root's children, as the document level does.
    void Read(const std::string& inner) {
        auto document = xmlnodetest::UnderRoot(inner);
        // The actors have to be read first: the cast checks its actor names against them and falls
        // back on the first of them.
        KVXMLActorsNode(*document, *mText).Read();
        EXPECT_TRUE(xmlnodetest::OnRoot(*document)) << inner;
        KVXMLCastNode(*document, *mText).Read();
        EXPECT_TRUE(xmlnodetest::OnRoot(*document)) << inner;
    }

    void SetElements(const std::vector<std::string>& names) {
        // The order given here becomes the script's element order, which the cast follows when it
        // lists the narrator's elements.
        std::vector<KVElement>& elements = mText->GetElements().GetElements();
        elements.clear();
        for (const std::string& name : names) {
            elements.emplace_back();
            elements.back().SetName(name);
        }
    }

    void SetCharacters(const std::vector<std::string>& names) {
        Characters().clear();
        for (const std::string& name : names) Characters().emplace_back(name);
    }
};

// ---- Actors ----------------------------------------------------------------------------------

TEST_F(KVXMLActorsAndCastNodesTest, EachActorIsWrittenWithItsVoicesAndWords) {
    // Speed and pitch are steps from 0 to 4 written as words: speed 0 is "Very Slow", pitch 4 is
    // "Very High", and 2 is "Medium" for speed and "Normal" for pitch. Gender and age (1 and 36
    // here) do not appear in the file.
    Actors() = {KVActor("Man 1", KVVoiceSpec{"token 1", "gmw/en-US", 0, 4, 1, 36}),
                KVActor("Woman 1", KVVoiceSpec{"", "", 2, 2, 0, 2})};
    EXPECT_EQ(WriteActors(),
              "<Korvel><Actors><Actor Name=\"Man 1\" MacVoice=\"gmw/en-US\" WinVoice=\"token 1\" "
              "Speed=\"Very Slow\" Pitch=\"Very High\"/><Actor Name=\"Woman 1\" MacVoice=\"\" WinVoice=\"\" "
              "Speed=\"Medium\" Pitch=\"Normal\"/></Actors></Korvel>");
}

TEST_F(KVXMLActorsAndCastNodesTest, NoActorsGiveAnEmptyElement) {
    Actors().clear();
    EXPECT_EQ(WriteActors(), "<Korvel><Actors/></Korvel>");
}

TEST_F(KVXMLActorsAndCastNodesTest, AValueOffTheScaleIsWrittenEmpty) {
    // Speed 7 lies above the scale and pitch -1 below it. Both become empty words instead of being
    // moved to the nearest step, and the attributes are still written.
    Actors() = {KVActor("Odd", KVVoiceSpec{"", "", 7, -1, 0, 2})};
    EXPECT_EQ(WriteActors(),
              "<Korvel><Actors><Actor Name=\"Odd\" MacVoice=\"\" WinVoice=\"\" Speed=\"\" "
              "Pitch=\"\"/></Actors></Korvel>");
}

TEST_F(KVXMLActorsAndCastNodesTest, TheEngineNamesTheVoicesBothWays) {
    UseTwoVoices();
    // The two voices are different, so a mix-up of the mac and win fields would show in either
    // direction.
    Actors() = {KVActor("Man 1", KVVoiceSpec{"roa/fr", "gmw/en-US", 1, 3, 0, 2})};
    const std::string written = WriteActors();
    EXPECT_EQ(written,
              "<Korvel><Actors><Actor Name=\"Man 1\" MacVoice=\"English_(America)\" WinVoice=\"French\" "
              "Speed=\"Slow\" Pitch=\"High\"/></Actors></Korvel>");
    Actors().clear();
    // The root's start tag "<Korvel>" has 8 characters and its end tag 9, together 17. Cutting
    // them off leaves the inner markup, which Read puts under a new root.
    Read(written.substr(8, written.size() - 17));
    EXPECT_EQ(Describe(Actors()), std::vector<std::string>{"Man 1 gmw/en-US|roa/fr 1 3 0 2"});
}

// A voice the engine does not have, or no engine at all, keeps the stored text.
TEST_F(KVXMLActorsAndCastNodesTest, WithoutTheVoiceOrWithoutAnEngineTheStoredNamesAreKept) {
    // The attributes stand in another order than the writer's, so the text expected below also
    // shows that reading goes by name and that writing has a fixed order.
    const char* const file =
        "<Actors><Actor MacVoice=\"Alex\" Name=\"Man 1\" Pitch=\"Low\" Speed=\"Fast\" WinVoice=\"HKEY\\token "
        "1\"/>"
        "</Actors>";
    // The first pass has an engine that knows neither voice, the second has no engine. Read
    // replaces the actors, so nothing carries over from one pass to the next.
    for (bool engine : {true, false}) {
        KVTextToSpeechEngine::Reset();
        if (engine) UseTwoVoices();
        Read(file);
        EXPECT_EQ(Describe(Actors()), std::vector<std::string>{"Man 1 Alex|HKEY\\token 1 3 1 0 2"}) << engine;
        EXPECT_EQ(WriteActors(),
                  "<Korvel><Actors><Actor Name=\"Man 1\" MacVoice=\"Alex\" WinVoice=\"HKEY\\token 1\" "
                  "Speed=\"Fast\" Pitch=\"Low\"/></Actors></Korvel>")
            << engine;
    }
}

TEST_F(KVXMLActorsAndCastNodesTest, ReadingTakesTheWordsExactlyAndPassesOverNamelessAndRepeatedActors) {
    Read(
        "<Actors>"
        "<Actor Name=\"A\" Speed=\"Very Fast\" Pitch=\"Very High\"/>"
        "<Actor Name=\"\" Speed=\"Fast\"/>"
        "<Actor Speed=\"Fast\"/>"
        "<Actor Name=\"B\" Speed=\"very fast\" Pitch=\"HIGH\"/>"
        "<Other Name=\"C\"/>"
        "<Actor Name=\"A\" Speed=\"Slow\"/>"
        "<Actor Name=\"a\" Speed=\"Slow\" Pitch=\"Low\"/>"
        "</Actors>");
    // The first "A" wins over its repetition. For "B" the words differ in case from the file
    // format's own, so speed and pitch stay at the default 2. "a" counts as another name than "A"
    // and gets 1 and 1 from "Slow" and "Low". The nameless entries and the Other element add
    // nothing.
    EXPECT_EQ(Describe(Actors()), (std::vector<std::string>{"A | 4 4 0 2", "B | 2 2 0 2", "a | 1 1 0 2"}));
}

TEST_F(KVXMLActorsAndCastNodesTest, AnEmptyElementClearsTheActorsAndNoElementKeepsThem) {
    Actors() = {KVActor("Man 1")};
    Read("");
    EXPECT_EQ(Actors().size(), 1u);
    // An Actor directly under the root does not count as a list of actors, so the existing one
    // stays.
    Read("<Actor Name=\"Loose\"/>");
    EXPECT_EQ(Actors().size(), 1u);
    Read("<Actors/>");
    EXPECT_TRUE(Actors().empty());
}

TEST_F(KVXMLActorsAndCastNodesTest, CharactersXMLDoesNotAllowAreLeftOutOfVoiceNames) {
    // XML 1.0 has no way to hold the control characters 1 and 2, not even escaped. They are
    // dropped and the rest of the name is kept. The "v" ends each hex escape because it is not a
    // hex digit.
    Actors() = {KVActor("Man 1", KVVoiceSpec{"win\x01voice", "mac\x02voice", 2, 2, 0, 2})};
    EXPECT_EQ(WriteActors(),
              "<Korvel><Actors><Actor Name=\"Man 1\" MacVoice=\"macvoice\" WinVoice=\"winvoice\" "
              "Speed=\"Medium\" Pitch=\"Normal\"/></Actors></Korvel>");
}

// ---- Cast ------------------------------------------------------------------------------------

TEST_F(KVXMLActorsAndCastNodesTest, TheCastNamesTheNarratorsElementsInTheScriptsOrderAndEveryMember) {
    KVCharacter narrator(KVVoicePrefs::kNarratorName);
    narrator.SetActor("Woman 1");
    Prefs().SetNarrator(narrator);
    SetElements({"General", "Scene Heading", "Action", "Character", "Transition"});
    // The set is upper-cased and unordered as far as the file is concerned. The writer goes
    // through the script's elements and matches them without regard to case, so the output has the
    // script's spelling and order. "General" is not in the set, and the unknown and empty names
    // match no element, so none of these is written.
    Prefs().SetSkippedElements({"TRANSITION", "ACTION", "NO SUCH ELEMENT", "", "SCENE HEADING"});
    SetCharacters({"ANNA", "Ben"});
    Characters()[0].SetActor("Man 1");
    EXPECT_EQ(WriteCast(),
              "<Korvel><Cast><Narrator Actor=\"Woman 1\"><Element Type=\"Scene Heading\"/><Element "
              "Type=\"Action\"/><Element Type=\"Transition\"/></Narrator><Member Character=\"ANNA\" "
              "Actor=\"Man 1\"/><Member Character=\"Ben\" Actor=\"\"/></Cast></Korvel>");
}

TEST_F(KVXMLActorsAndCastNodesTest, ANewScriptWritesANarratorWithoutActorOrElements) {
    Characters().clear();
    EXPECT_EQ(WriteCast(), "<Korvel><Cast><Narrator Actor=\"\"/></Cast></Korvel>");
}

TEST_F(KVXMLActorsAndCastNodesTest, TheNarratorIsReadByANamedActorOrElseByMan1) {
    struct Case {
        const char* actor;
        const char* reader;
    };
    // Each read leaves "Woman 1" as the sole actor. The narrator's actor must match exactly, so
    // "woman 1" falls back to "Man 1", unlike the cast's members, which match in any case. The
    // fallback applies even though no actor of that name is in the list.
    const Case cases[] = {
        {"Woman 1", "Woman 1"}, {"woman 1", "Man 1"}, {"", "Man 1"}, {"Nobody", "Man 1"}, {"Man 1", "Man 1"},
    };
    for (const Case& c : cases) {
        Read(std::string("<Actors><Actor Name=\"Woman 1\"/></Actors><Cast><Narrator Actor=\"") + c.actor +
             "\"/></Cast>");
        EXPECT_EQ(Prefs().GetNarrator().GetName(), "Narrator") << c.actor;
        EXPECT_EQ(Prefs().GetNarrator().GetActor(), c.reader) << c.actor;
    }
}

TEST_F(KVXMLActorsAndCastNodesTest, TheNarratorsSetHoldsTheUpperCasedTypes) {
    struct Case {
        const char* elements;
        std::set<std::string> names;
    };
    // Types are upper-cased before they enter the set, so "Action" and "ACTION" become one entry.
    // Empty or missing types are passed over. The last two cases differ: a narrator with no
    // Element child gives a set holding one empty string, while an Element with an empty Type
    // gives a set with nothing in it.
    const Case cases[] = {
        {"<Element Type=\"Action\"/><Element Type=\"transition\"/><Element Type=\"\"/><Element/>",
         {"ACTION", "TRANSITION"}},
        {"<Element Type=\"Action\"/><Other Type=\"General\"/><Element Type=\"ACTION\"/>", {"ACTION"}},
        {"", {""}},
        {"<Element Type=\"\"/>", {}},
    };
    for (const Case& c : cases) {
        Read(std::string("<Cast><Narrator Actor=\"\">") + c.elements + "</Narrator></Cast>");
        EXPECT_EQ(Prefs().GetSkippedElements(), c.names) << c.elements;
    }
}

// The characters whose dialogue the narrator reads follow its elements, by name; a file without
// them reads an empty set (and writes none).
TEST_F(KVXMLActorsAndCastNodesTest, TheNarratorsCharactersAreWrittenAfterItsElementsAndReadBack) {
    KVCharacter narrator(KVVoicePrefs::kNarratorName);
    narrator.SetActor("Woman 1");
    Prefs().SetNarrator(narrator);
    SetElements({"General", "Action"});
    Prefs().SetSkippedElements({"ACTION"});
    // The names come out upper-cased and sorted, so "ben", "ANNA" is written as ANNA, BEN. Both
    // characters are still listed as members as well.
    Prefs().SetNarratorCharacters({"ben", "ANNA"});
    SetCharacters({"ANNA", "Ben"});
    EXPECT_EQ(WriteCast(),
              "<Korvel><Cast><Narrator Actor=\"Woman 1\"><Element Type=\"Action\"/><Character Name=\"ANNA\"/>"
              "<Character Name=\"BEN\"/></Narrator><Member Character=\"ANNA\" Actor=\"\"/><Member "
              "Character=\"Ben\" Actor=\"\"/></Cast></Korvel>");
    struct Case {
        const char* children;
        std::set<std::string> names;
    };
    const Case cases[] = {
        {"<Element Type=\"Action\"/><Character Name=\"Ben\"/><Character Name=\"\"/><Character/>", {"BEN"}},
        {"<Character Name=\"anna\"/><Element Type=\"Action\"/><Character Name=\"ANNA\"/>", {"ANNA"}},
        {"<Element Type=\"Action\"/>", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        // A leftover name is planted before each read. The cases that expect an empty set would
        // otherwise pass even if reading left the old set alone.
        Prefs().SetNarratorCharacters({"STALE"});
        Read(std::string("<Cast><Narrator Actor=\"\">") + c.children + "</Narrator></Cast>");
        EXPECT_EQ(Prefs().GetNarratorCharacters(), c.names) << c.children;
    }
}

TEST_F(KVXMLActorsAndCastNodesTest, WithoutANarratorTheNarratorStaysAsItWas) {
    KVCharacter narrator(KVVoicePrefs::kNarratorName);
    narrator.SetActor("Kept");
    Prefs().SetNarrator(narrator);
    Prefs().SetSkippedElements({"ACTION"});
    // A Cast without a Narrator element changes neither the narrator nor the set, whereas a
    // Narrator without children does replace the set.
    Read("<Cast/>");
    EXPECT_EQ(Prefs().GetNarrator().GetActor(), "Kept");
    EXPECT_EQ(Prefs().GetSkippedElements(), std::set<std::string>{"ACTION"});
}

TEST_F(KVXMLActorsAndCastNodesTest, WithoutACastEveryCharacterIsReadByTheFirstActor) {
    SetCharacters({"ANNA", "BEN"});
    Characters()[1].SetActor("Old");
    // With no Cast element the first actor in file order goes to all characters, replacing even
    // "Old". The list starts with "Woman 1" to show that position decides here and not the name
    // "Man 1".
    Read("<Actors><Actor Name=\"Woman 1\"/><Actor Name=\"Man 1\"/></Actors>");
    EXPECT_EQ(Describe(Characters()), (std::vector<std::string>{"ANNA=Woman 1", "BEN=Woman 1"}));
}

TEST_F(KVXMLActorsAndCastNodesTest, WithoutActorsTheCharactersKeepTheirActors) {
    SetCharacters({"ANNA"});
    Characters()[0].SetActor("Old");
    // An empty list offers no first actor to hand out, so the character's actor is left as it was.
    Read("<Actors/>");
    EXPECT_EQ(Describe(Characters()), std::vector<std::string>{"ANNA=Old"});
}

TEST_F(KVXMLActorsAndCastNodesTest, MembersMatchActorsAndCharactersIgnoringCaseAndKeepTheFilesSpelling) {
    SetCharacters({"ANNA", "Ben", "CARL", "anna"});
    Read(
        "<Actors><Actor Name=\"Woman 1\"/><Actor Name=\"Man 1\"/></Actors>"
        "<Cast><Narrator Actor=\"Man 1\"/>"
        "<Member Character=\"anna\" Actor=\"MAN 1\"/>"
        "<Member Character=\"BEN\" Actor=\"man 1\"/>"
        "<Member Character=\"CARL\" Actor=\"Nobody\"/>"
        "<Member Character=\"DORA\" Actor=\"Man 1\"/>"
        "<Member Character=\"Ben\" Actor=\"\"/>"
        "</Cast>");
    // The member "anna" goes to the first character that matches in any case, ANNA, and the actor
    // is stored as the file spells it, "MAN 1". The later character "anna" gets no member and so
    // falls to the first actor, as does CARL, whose actor is unknown. DORA is no character of the
    // script and adds none. The second entry for Ben has an empty actor and does not undo "man 1".
    EXPECT_EQ(Describe(Characters()),
              (std::vector<std::string>{"ANNA=MAN 1", "Ben=man 1", "CARL=Woman 1", "anna=Woman 1"}));
}

TEST_F(KVXMLActorsAndCastNodesTest, AWrittenCastReadsBackTheSame) {
    Actors() = {KVActor("Man 1"), KVActor("Woman 1")};
    KVCharacter narrator(KVVoicePrefs::kNarratorName);
    narrator.SetActor("Woman 1");
    Prefs().SetNarrator(narrator);
    // Types are written for elements the script has, so this round trip relies on the new script's
    // own list containing both Action and General.
    Prefs().SetSkippedElements({"ACTION", "GENERAL"});
    SetCharacters({"ANNA", "BEN"});
    Characters()[0].SetActor("Man 1");
    Characters()[1].SetActor("Woman 1");
    auto document = xmlnodetest::EmptyRoot();
    KVXMLActorsNode(*document, *mText).Write();
    KVXMLCastNode(*document, *mText).Write();
    const std::string written = xmlnodetest::Compact(*document);
    // Actors, preferences and the characters' actors are all emptied, so whatever is found
    // afterwards must come from the file. The characters themselves stay, because reading a cast
    // assigns actors to existing characters and does not create any.
    Actors().clear();
    Prefs() = KVVoicePrefs();
    for (KVCharacter& character : Characters()) character.SetActor("");
    Read(written.substr(8, written.size() - 17));
    EXPECT_EQ(Describe(Actors()), (std::vector<std::string>{"Man 1 | 2 2 0 2", "Woman 1 | 2 2 0 2"}));
    EXPECT_EQ(Prefs().GetNarrator().GetActor(), "Woman 1");
    EXPECT_EQ(Prefs().GetSkippedElements(), (std::set<std::string>{"ACTION", "GENERAL"}));
    EXPECT_EQ(Describe(Characters()), (std::vector<std::string>{"ANNA=Man 1", "BEN=Woman 1"}));
}

}  // namespace

// The speech set-up, cast list and character highlights of a native file read into a new
// screenplay and saved again: the hand-made elements come back as they were, and voice names go
// through the speech engine when there is one and stay as stored when there is none.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Common/Speech/KVTextToSpeechEngine.h"
#include "platform/Speech/KMEspeakEngine.h"
#include "script/Aids/KVActor.h"
#include "script/Characters/KVCharacter.h"
#include "script/Document/KVSPDocument.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "tests/xml/Document/XMLDocumentFixture.h"
#include "tests/xml/support/XMLOutline.h"
#include "tests/xml/support/XMLTestDocuments.h"

namespace {

// Feeds cast and speech elements into a new screenplay through OpenAndSave and checks both the
// saved XML and the actors left in the document. Input comes from fixture fragments or inline XML,
// and the saved text is parsed into outlines, split into top-level names or scanned directly. The
// speech engine is state shared across the whole process, so it is cleared around each test, and a
// test that needs one must install it before the file is opened. These four names serve both as
// fixture file names, with ".xml" added, and as the elements looked up in the saved tree.
const char* const kElements[] = {"Actors", "Cast", "CastList", "CharacterHighlighting"};

// The root's children of a file of the hand-made elements over their content; the scenes of the
// notes and scene properties bring the other characters the highlighting lists.
std::string FeatureChildren() {
    // The three fragments share one Content element, so they are read as one continuous script
    // body.
    std::string children = "<Content>" + xmltest::FeatureFragment("content-cast.xml") +
                           xmltest::FeatureFragment("content-notes.xml") +
                           xmltest::FeatureFragment("content-scene-properties.xml") + "</Content>";
    // The elements follow Content in the order of kElements, which leaves out neighbours such as
    // SceneNumberOptions.
    for (const char* element : kElements) children += xmltest::FeatureFragment(std::string(element) + ".xml");
    return children;
}

// The text between the root's tags.
std::string RootChildren(const std::string& file) {
    // Searching for '>' from the root's own tag skips the one that ends the XML declaration. For
    // <Korvel a="1"><Content/></Korvel> the '>' is at 13, start is 14 and the result is
    // <Content/>. An attribute of the root must not hold a bare '>', which would end the search
    // early.
    const std::size_t start = file.find('>', file.find("<Korvel")) + 1;
    // The search runs from the end, so the last closing tag bounds the text.
    return file.substr(start, file.rfind("</Korvel>") - start);
}

class KVXMLCastDocumentTest : public xmltest::XMLDocumentFixture {
protected:
    // The base fixture is set up first. The empty creator goes in before the reset, so no creator
    // from elsewhere is in place when a test starts, and a test that wants an engine hands one
    // over with SetInstance.
    void SetUp() override {
        XMLDocumentFixture::SetUp();
        KVTextToSpeechEngine::SetCreator({});
        KVTextToSpeechEngine::Reset();
    }
    // The engine goes before the base fixture is torn down, so one installed by a test does not
    // reach the next test.
    void TearDown() override {
        KVTextToSpeechEngine::Reset();
        XMLDocumentFixture::TearDown();
    }

    // A new screenplay whose character list holds the cast's characters, as its SmartType lists
    // would give them.
    KVSPDocument& MakeCastScreenplay() {
        KVSPDocument& document = MakeScreenplay();
        // The assignment replaces the whole list. The fixtures name IRIS and JONAS in their cast,
        // and the default highlighting and cast members are expected in this same order.
        document.GetText()->GetTextData().GetSmartTypeCharacters() = {KVCharacter("IRIS"),
                                                                      KVCharacter("JONAS")};
        return document;
    }

    // Returns the document's own list by reference, so a test that calls it after OpenAndSave sees
    // what the read stored there.
    static std::vector<KVActor>& ActorsOf(KVSPDocument& document) {
        return document.GetText()->GetTextData().GetActors();
    }

    // A file of one actor with the Mac voice of the name.
    static std::string OneActor(const std::string& voice) {
        // The name is pasted in unescaped, so it must hold no quote, ampersand or angle bracket.
        // Both platforms' attributes get the same name, which lets one voice check both
        // conversions.
        return "<Content><Paragraph Type=\"Action\"><Text>Rain.</Text></Paragraph></Content>"
               "<Actors><Actor MacVoice=\"" +
               voice + "\" Name=\"Man 1\" Pitch=\"Normal\" Speed=\"Medium\" WinVoice=\"" + voice +
               "\"/></Actors>";
    }
};

TEST_F(KVXMLCastDocumentTest, TheHandMadeElementsSurviveReadSaveRead) {
    // Each pass uses a new screenplay, so the second result can depend only on what the first save
    // wrote, not on values still held in the first document.
    const std::string saved = OpenAndSave(MakeCastScreenplay(), FeatureChildren());
    EXPECT_TRUE(xmltest::PassesXmllint(saved));
    const std::string again = OpenAndSave(MakeCastScreenplay(), RootChildren(saved));
    const xmltest::XMLOutline first = xmltest::ParseOutline(saved);
    const xmltest::XMLOutline second = xmltest::ParseOutline(again);
    for (const char* element : kElements) {
        const xmltest::XMLOutline golden =
            xmltest::ParseOutline(xmltest::FeatureFragment(std::string(element) + ".xml"));
        ASSERT_NE(first.Child(element), nullptr) << element;
        ASSERT_NE(second.Child(element), nullptr) << element;
        // Both saves are compared with the fixture and not just with each other; a value lost in
        // the first save would otherwise go unnoticed, as two saves lacking it would still agree.
        EXPECT_EQ(first.Child(element)->Dump(), golden.Dump()) << element;
        EXPECT_EQ(second.Child(element)->Dump(), golden.Dump()) << element;
    }
}

TEST_F(KVXMLCastDocumentTest, TheElementsStandInTheirPlacesOfTheWriteOrder) {
    const std::vector<std::string> children =
        TopLevelChildren(OpenAndSave(MakeCastScreenplay(), FeatureChildren()));
    // Gives the position among the root's children, or their count when the name is absent. With
    // 20 children a missing "Actors" gives 20, and since 21 is no position of "Cast", the
    // neighbour check below fails.
    const auto at = [&children](const char* name) {
        return std::find(children.begin(), children.end(), name) - children.begin();
    };
    // LockedPages and SceneNumberOptions are not among the elements put in, so the save has to
    // supply them itself. The "+ 1" checks demand direct neighbours, while the less-than checks
    // allow other elements in between.
    EXPECT_LT(at("LockedPages"), at("Actors"));
    EXPECT_EQ(at("Actors") + 1, at("Cast"));
    EXPECT_EQ(at("Cast") + 1, at("SceneNumberOptions"));
    EXPECT_EQ(at("SceneNumberOptions") + 1, at("CastList"));
    EXPECT_EQ(at("CastList") + 1, at("CharacterHighlighting"));
    EXPECT_LT(at("CharacterHighlighting"), at("TargetScriptLength"));
}

TEST_F(KVXMLCastDocumentTest, ANewScreenplaySavesEveryCharacterUnhighlightedAndAnAlphabeticalCastList) {
    // The input has Content alone, so the three elements checked below come from the new
    // document's defaults and its character list.
    const std::string saved = OpenAndSave(
        MakeCastScreenplay(), "<Content>" + xmltest::FeatureFragment("content-cast.xml") + "</Content>");
    const xmltest::XMLOutline outline = xmltest::ParseOutline(saved);
    ASSERT_NE(outline.Child("CharacterHighlighting"), nullptr);
    EXPECT_EQ(outline.Child("CharacterHighlighting")->Dump(),
              "CharacterHighlighting\n  Character Name=\"IRIS\" Color=\"#FFFFFFFFFFFF\" Visible=\"No\"\n  "
              "Character Name=\"JONAS\" Color=\"#FFFFFFFFFFFF\" Visible=\"No\"\n");
    ASSERT_NE(outline.Child("CastList"), nullptr);
    EXPECT_EQ(outline.Child("CastList")->Dump(), "CastList SortOption=\"Alphabetical\"\n  CustomOrder\n");
    ASSERT_NE(outline.Child("Cast"), nullptr);
    // The narrator starts with an actor, while a member without one is still written, with an
    // empty Actor attribute.
    EXPECT_EQ(outline.Child("Cast")->Dump(),
              "Cast\n  Narrator Actor=\"Man 1\"\n  Member Character=\"IRIS\" Actor=\"\"\n  Member "
              "Character=\"JONAS\" Actor=\"\"\n");
}

TEST_F(KVXMLCastDocumentTest, WithEspeakTheVoiceNamesAreItsVoicesAndComeBackAsNames) {
    auto engine = std::make_unique<KMEspeakEngine>();
    // This check must come before front(), which needs at least one voice to be there.
    if (!engine->IsLoaded()) GTEST_SKIP() << "espeak-ng is not installed";
    // The voice is copied because the engine is moved away on the next line, which leaves the
    // local pointer null.
    const KVTextToSpeechEngine::Voice voice = engine->GetVoices().front();
    KVTextToSpeechEngine::SetInstance(std::move(engine));
    KVSPDocument& document = MakeScreenplay();
    const std::string saved = OpenAndSave(document, OneActor(voice.name));
    ASSERT_EQ(ActorsOf(document).size(), 1u);
    // In memory the actor holds the engine's voice id, while the file holds the voice's name: the
    // read turns name into id and the save turns it back.
    EXPECT_EQ(ActorsOf(document).front().GetVoiceSpec().macVoice, voice.id);
    EXPECT_EQ(ActorsOf(document).front().GetVoiceSpec().winVoice, voice.id);
    const xmltest::XMLOutline outline = xmltest::ParseOutline(saved);
    const xmltest::XMLOutline* actor = outline.Find("Actors/Actor");
    ASSERT_NE(actor, nullptr);
    EXPECT_EQ(actor->Line(), "Actor Name=\"Man 1\" MacVoice=\"" + voice.name + "\" WinVoice=\"" + voice.name +
                                 "\" Speed=\"Medium\" Pitch=\"Normal\"");
}

// Before, a missing speech engine stopped the open and the save.
TEST_F(KVXMLCastDocumentTest, WithoutASpeechEngineTheStoredNamesAreKeptAndTheFileOpensAndSaves) {
    // The two ways to be without speech: no engine installed at all, and an engine object whose
    // library cannot be loaded. Both must give the same result.
    enum class Engine { kNone, kLibraryMissing };
    for (Engine kind : {Engine::kNone, Engine::kLibraryMissing}) {
        // Each round starts without an engine, so the second does not build on the state of the
        // first.
        KVTextToSpeechEngine::Reset();
        if (kind == Engine::kLibraryMissing)
            KVTextToSpeechEngine::SetInstance(
                std::make_unique<KMEspeakEngine>("libkorvel-no-such-speech.so.1"));
        KVSPDocument& document = MakeCastScreenplay();
        const std::string saved = OpenAndSave(document, FeatureChildren());
        ASSERT_EQ(ActorsOf(document).size(), 3u);
        // With no voice list to look in, the name from the fixture stays in the field that would
        // otherwise hold an id.
        EXPECT_EQ(ActorsOf(document).front().GetVoiceSpec().macVoice, "Alex");
        const xmltest::XMLOutline outline = xmltest::ParseOutline(saved);
        ASSERT_NE(outline.Child("Actors"), nullptr);
        EXPECT_EQ(outline.Child("Actors")->Dump(),
                  xmltest::ParseOutline(xmltest::FeatureFragment("Actors.xml")).Dump());
        ASSERT_NE(outline.Child("TargetScriptLength"), nullptr)
            << "the elements after the actors are written too";
        // Having no speech is not reported to the user, neither on opening nor on saving.
        EXPECT_TRUE(mAlerts.empty());
    }
}

}  // namespace

// A heading saved without stored scene data lists its speakers once each, in the cast list's
// sort order.
TEST_F(KVXMLCastDocumentTest, ASceneWithoutStoredDataSavesItsSpeakersInTheSortOrder) {
    // Four cues give three speakers: "zed" is saved in capitals, "ANN (V.O.)" loses its extension,
    // and the later "ann" counts as the same person as ANN. In order of appearance that is ZED,
    // ANN, BOB.
    const std::string content =
        "<Content><Paragraph Type=\"Scene Heading\"><Text>INT. HALL - DAY</Text></Paragraph>"
        "<Paragraph Type=\"Character\"><Text>zed</Text></Paragraph>"
        "<Paragraph Type=\"Dialogue\"><Text>One.</Text></Paragraph>"
        "<Paragraph Type=\"Character\"><Text>ANN (V.O.)</Text></Paragraph>"
        "<Paragraph Type=\"Dialogue\"><Text>Two.</Text></Paragraph>"
        "<Paragraph Type=\"Character\"><Text>BOB</Text></Paragraph>"
        "<Paragraph Type=\"Dialogue\"><Text>Three.</Text></Paragraph>"
        "<Paragraph Type=\"Character\"><Text>ann</Text></Paragraph>"
        "<Paragraph Type=\"Dialogue\"><Text>Four.</Text></Paragraph></Content>";
    // The custom order names BOB and ZED but not ANN, so ANN comes after them in the last row.
    const struct {
        const char* option;
        std::vector<std::string> names;
    } cases[] = {
        {"Alphabetical", {"ANN", "BOB", "ZED"}},
        {"Order of appearance in each scene", {"ZED", "ANN", "BOB"}},
        {"Custom order", {"BOB", "ZED", "ANN"}},
    };
    for (const auto& row : cases) {
        // All rows carry the same CustomOrder and differ in SortOption alone, so the first two
        // also show that a stored custom order has no effect while another option is chosen.
        const std::string castList = std::string("<CastList SortOption=\"") + row.option +
                                     "\"><CustomOrder><Character>BOB</Character><Character>ZED</Character>"
                                     "</CustomOrder></CastList>";
        const std::string saved = OpenAndSave(MakeScreenplay(), content + castList);
        std::vector<std::string> names;
        const std::string mark = "<CharacterArcBeat Name=\"";
        // Reads the names straight from the saved text in the order written: each runs from the
        // end of the mark to the next quote, and searching from at + 1 moves past the match just
        // handled.
        for (std::size_t at = saved.find(mark); at != std::string::npos; at = saved.find(mark, at + 1)) {
            const std::size_t start = at + mark.size();
            names.push_back(saved.substr(start, saved.find('"', start) - start));
        }
        EXPECT_EQ(row.names, names) << row.option;
    }
}

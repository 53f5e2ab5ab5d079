/*
 * Converts a screenplay's actor list to and from XML. Write walks the list and makes one element
 * per actor, turning voice identifiers into engine names and speed and pitch into words; Read
 * applies the reverse conversions through ActorReader, which fills a local list that then replaces
 * the text's own. The attribute names are shared by both directions, so a change to one affects
 * files already written.
 */
#include "xml/Nodes/KVXMLActorsNode.h"

#include <string>
#include <unordered_set>
#include <vector>

#include "Common/Speech/KVTextToSpeechEngine.h"
#include "script/Aids/KVActor.h"
#include "script/Text/KVSPTextData.h"
#include "script/Text/KVSPTextParts.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Cursor/KVXMLFactory.h"
#include "xml/Readers/KVXMLCollectionReader.h"
#include "xml/Scopes/KVXMLNewNode.h"
#include "xml/Scopes/KVXMLReadNode.h"

namespace {

constexpr const char* kElement = "Actors";
constexpr const char* kActor = "Actor";
constexpr const char* kName = "Name";
constexpr const char* kMacVoice = "MacVoice";
constexpr const char* kWinVoice = "WinVoice";
constexpr const char* kSpeed = "Speed";
constexpr const char* kPitch = "Pitch";

// A voice identifier as the file holds it: the engine's name for the voice.
std::string VoiceText(const std::string& id) {
    return KVXMLFactory::GetInstance().CleanText(KVTextToSpeechEngine::VoiceNameOf(id));
}

// Appends each named actor not read before.
class ActorReader : public KVXMLCollectionReader {
public:
    ActorReader(KVXML& document, std::vector<KVActor>& actors)
        : KVXMLCollectionReader(document), mActors(actors) {}

protected:
    void ReadItem() override {
        const KVXML& document = GetDocument();
        const std::string name = document.GetAttribute(kName);
        // The empty test comes first, so a blank name never enters the set; of two actors with the
        // same name the first one read wins.
        if (name.empty() || !mNames.insert(name).second) return;
        KVVoiceSpec voice;
        voice.macVoice = KVTextToSpeechEngine::VoiceIdOf(document.GetAttribute(kMacVoice));
        voice.winVoice = KVTextToSpeechEngine::VoiceIdOf(document.GetAttribute(kWinVoice));
        voice.speed = KVVoiceSpec::SpeedFromWord(document.GetAttribute(kSpeed));
        voice.pitch = KVVoiceSpec::PitchFromWord(document.GetAttribute(kPitch));
        mActors.emplace_back(name, voice);
    }

private:
    // Belongs to the caller and must outlive the reader.
    std::vector<KVActor>& mActors;
    std::unordered_set<std::string> mNames;
};

}  // namespace

void KVXMLActorsNode::Write() {
    KVXMLNewNode node(mDocument, kElement);
    for (const KVActor& actor : mText.GetTextData().GetActors()) {
        const KVVoiceSpec& voice = actor.GetVoiceSpec();
        // Declared inside the loop, so each actor's element is finished before the next begins and
        // they become siblings.
        KVXMLNewNode item(mDocument, kActor);
        item.SetAttribute(kName, actor.GetName());
        item.SetAttribute(kMacVoice, VoiceText(voice.macVoice));
        item.SetAttribute(kWinVoice, VoiceText(voice.winVoice));
        item.SetAttribute(kSpeed, KVVoiceSpec::SpeedToWord(voice.speed));
        item.SetAttribute(kPitch, KVVoiceSpec::PitchToWord(voice.pitch));
    }
}

void KVXMLActorsNode::Read() {
    KVXMLReadNode node(mDocument, kElement);
    if (!node.Exists()) return;
    // Collected apart from the text, whose old list stands until reading is done. An element
    // without a usable actor therefore leaves the text with an empty list.
    std::vector<KVActor> actors;
    ActorReader(mDocument, actors).Read(kActor);
    mText.GetTextData().SetActors(std::move(actors));
}

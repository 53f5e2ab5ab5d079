/*
 * Saves and restores which actor reads which character, and what the narrator reads. Reading works
 * in layers: every character first gets the first actor, then the narrator's settings are
 * replaced, then the members override the first layer one by one. The actors must therefore be in
 * the text data before Read runs. The text data is the shared state: each step changes it
 * directly, and names from the file are checked against its lists.
 */
#include "xml/Nodes/KVXMLCastNode.h"

#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "script/Aids/KVActor.h"
#include "script/Aids/KVSmartTypeListWrites.h"
#include "script/Aids/KVVoicePrefs.h"
#include "script/Characters/KVCharacter.h"
#include "script/Elements/KVElementList.h"
#include "script/Paragraphs/KVCastMemberList.h"
#include "script/Text/KVSPTextData.h"
#include "script/Text/KVSPTextParts.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Readers/KVXMLCollectionReader.h"
#include "xml/Scopes/KVXMLNewNode.h"
#include "xml/Scopes/KVXMLReadNode.h"

namespace {

constexpr const char* kElement = "Cast";
constexpr const char* kNarrator = "Narrator";
constexpr const char* kNarratorElement = "Element";
// A character whose dialogue the narrator reads, by its "Name".
constexpr const char* kNarratorCharacter = "Character";
constexpr const char* kName = "Name";
constexpr const char* kType = "Type";
constexpr const char* kMember = "Member";
constexpr const char* kCharacter = "Character";
constexpr const char* kActor = "Actor";

// Names are matched ignoring case through their upper-case form.
std::string CaseKey(const std::string& name) {
    return KVCastMemberList::ToUpperName(name);
}

// The upper-cased value of one attribute ("Type" of each "Element", "Name" of each "Character")
// of each item that has one.
class UpperAttributeReader : public KVXMLCollectionReader {
public:
    // Keeps a reference to the caller's set, which has to outlive the reader; the results are
    // found there after Read.
    UpperAttributeReader(KVXML& document, const char* attribute, std::set<std::string>& names)
        : KVXMLCollectionReader(document), mAttribute(attribute), mNames(names) {}

protected:
    void ReadItem() override {
        const std::string value = GetDocument().GetAttribute(mAttribute);
        // Names that differ only in case merge: "Action" and "ACTION" leave the one entry
        // "ACTION".
        if (!value.empty()) mNames.insert(CaseKey(value));
    }

private:
    const char* mAttribute;
    std::set<std::string>& mNames;
};

// Gives the first character entry of each member's name the member's actor, when an actor of that
// name exists; both found ignoring case, through tables made once.
class MemberReader : public KVXMLCollectionReader {
public:
    // Holds the character list by reference and positions into it, so the list must not grow,
    // shrink or be reordered while the reader is in use.
    MemberReader(KVXML& document, const std::vector<KVActor>& actors, std::vector<KVCharacter>& characters)
        : KVXMLCollectionReader(document), mCharacters(characters) {
        for (const KVActor& actor : actors) mActorKeys.insert(CaseKey(actor.GetName()));
        // emplace does not overwrite, so entries "Ann", "Bob", "ANN" give ANN 0 and BOB 1, and a
        // member "ann" changes entry 0.
        for (std::size_t i = 0; i < characters.size(); ++i)
            mCharacterIndex.emplace(CaseKey(characters[i].GetName()), i);
    }

protected:
    void ReadItem() override {
        const KVXML& document = GetDocument();
        const std::string actor = document.GetAttribute(kActor);
        // A member with an unknown actor is passed over, and its character keeps the actor that
        // Read gave it beforehand.
        if (!mActorKeys.contains(CaseKey(actor))) return;
        const auto found = mCharacterIndex.find(CaseKey(document.GetAttribute(kCharacter)));
        if (found != mCharacterIndex.end()) mCharacters[found->second].SetActor(actor);
    }

private:
    std::vector<KVCharacter>& mCharacters;
    std::unordered_set<std::string> mActorKeys;
    std::unordered_map<std::string, std::size_t> mCharacterIndex;  // the first entry of each name
};

// Compares exactly, unlike the member lookup: for an actor "Tom", a narrator's "TOM" is not found,
// while a member's "TOM" is.
bool HasActorNamed(const std::vector<KVActor>& actors, const std::string& name) {
    for (const KVActor& actor : actors)
        if (actor.GetName() == name) return true;
    return false;
}

}  // namespace

void KVXMLCastNode::Write() {
    KVSPTextData& data = mText.GetTextData();
    const KVVoicePrefs& prefs = data.GetVoicePrefs();
    KVXMLNewNode node(mDocument, kElement);
    {
        // The block ends the "Narrator" element before the members are written; without it they
        // would become its children.
        KVXMLNewNode narrator(mDocument, kNarrator);
        narrator.SetAttribute(kActor, prefs.GetNarrator().GetActor());
        const std::set<std::string>& names = prefs.GetSkippedElements();
        // Going through the script's elements rather than the set writes each name as the script
        // spells it, and leaves out names in the set that no element has.
        for (const KVElement& element : mText.GetElements().GetElements()) {
            if (!names.contains(CaseKey(element.GetName()))) continue;
            KVXMLNewNode item(mDocument, kNarratorElement);
            item.SetAttribute(kType, element.GetName());
        }
        for (const std::string& name : prefs.GetNarratorCharacters()) {
            KVXMLNewNode item(mDocument, kNarratorCharacter);
            item.SetAttribute(kName, name);
        }
    }
    for (const KVCharacter& character : data.GetSmartTypeCharacters()) {
        KVXMLNewNode member(mDocument, kMember);
        member.SetAttribute(kCharacter, character.GetName());
        member.SetAttribute(kActor, character.GetActor());
    }
}

void KVXMLCastNode::Read() {
    KVSmartTypeListWrites::Note();
    KVSPTextData& data = mText.GetTextData();
    const std::vector<KVActor>& actors = data.GetActors();
    // With no actors there is nobody to assign, and the characters keep the actors they have.
    if (!actors.empty()) {
        for (KVCharacter& character : data.GetSmartTypeCharacters())
            character.SetActor(actors.front().GetName());
    }
    KVXMLReadNode node(mDocument, kElement);
    if (!node.Exists()) return;
    // ReadNarrator returns with the cursor on "Cast" again, where ReadMembers looks for its items.
    ReadNarrator();
    ReadMembers();
}

void KVXMLCastNode::ReadNarrator() {
    KVXMLReadNode node(mDocument, kNarrator);
    // A "Cast" without a "Narrator" leaves the voice preferences as they were; the members are
    // still read.
    if (!node.Exists()) return;
    KVVoicePrefs& prefs = mText.GetTextData().GetVoicePrefs();
    KVCharacter narrator(KVVoicePrefs::kNarratorName);
    const std::string actor = node.GetAttribute(kActor);
    const bool known = !actor.empty() && HasActorNamed(mText.GetTextData().GetActors(), actor);
    narrator.SetActor(known ? actor : KVVoicePrefs::kDefaultNarratorActor);
    prefs.SetNarrator(narrator);
    std::set<std::string> names;
    // Only tests whether such a child exists. The cursor goes back up because the reader looks for
    // its items among the children of "Narrator".
    if (mDocument.MoveToChild(kNarratorElement)) {
        mDocument.MoveToParent();
        UpperAttributeReader(mDocument, kType, names).Read(kNarratorElement);
    } else {
        // Separates "no children" from "children without a usable type": the first gives a set of
        // one empty name, the second an empty set. An empty set is written without children too,
        // so it is read back as the set with the empty name.
        names.insert(std::string());
    }
    prefs.SetSkippedElements(std::move(names));
    std::set<std::string> characters;
    // Read under "Narrator", since node is still open; these "Character" children name characters
    // by "Name", unlike the "Character" attribute of a member.
    UpperAttributeReader(mDocument, kName, characters).Read(kNarratorCharacter);
    prefs.SetNarratorCharacters(characters);
}

void KVXMLCastNode::ReadMembers() {
    KVSPTextData& data = mText.GetTextData();
    MemberReader(mDocument, data.GetActors(), data.GetSmartTypeCharacters()).Read(kMember);
}

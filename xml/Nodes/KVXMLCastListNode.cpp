/*
 * Stores a script's cast-list sort option and custom name order, and restores them. Both
 * directions go through kSortWords, with alphabetical as the fallback for whatever the table
 * lacks. The scope objects enter an element when made and leave it at the end of their block, so
 * the nesting of blocks is the nesting of the XML.
 */
#include "xml/Nodes/KVXMLCastListNode.h"

#include <vector>

#include "script/Script/KVScript.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Readers/KVXMLStringVectorCollectionReader.h"
#include "xml/Scopes/KVXMLNewNode.h"
#include "xml/Scopes/KVXMLReadNode.h"
#include "xml/Values/KVXMLWord.h"

namespace {

constexpr const char* kElement = "CastList";
constexpr const char* kSortOption = "SortOption";
constexpr const char* kCustomOrder = "CustomOrder";
constexpr const char* kCharacter = "Character";

constexpr const char* kAlphabeticalWord = "Alphabetical";

const KVXMLWord<int> kSortWords[] = {
    {KVScript::kOrderOfAppearance, "Order of appearance in each scene"},
    {KVScript::kCustomOrder, "Custom order"},
};

// The custom order the element holds; empty without "CustomOrder".
std::vector<std::string> ReadCustomOrder(KVXML& document) {
    KVXMLReadNode order(document, kCustomOrder);
    if (!order.Exists()) return {};
    KVXMLStringVectorCollectionReader reader(document);
    reader.Read(kCharacter);
    return reader.GetStrings();
}

}  // namespace

// An option outside the table is written as "Alphabetical" and so comes back as kAlphabetical.
std::string KVXMLCastListNode::SortOptionToWord(int option) {
    return KVXMLWords::WordOf(kSortWords, option, kAlphabeticalWord);
}

int KVXMLCastListNode::SortOptionFromWord(const std::string& word) {
    return KVXMLWords::ValueOf(kSortWords, word, KVScript::kAlphabetical);
}

void KVXMLCastListNode::Write() {
    KVXMLNewNode node(mDocument, kElement);
    node.SetAttribute(kSortOption, SortOptionToWord(mScript.GetCastListSortOption()));
    // Made while node is still open, so it lands inside "CastList"; it is written even when the
    // custom order is empty.
    KVXMLNewNode order(mDocument, kCustomOrder);
    for (const std::string& name : mScript.GetCustomCastOrder()) {
        KVXMLNewNode character(mDocument, kCharacter);
        character.AddText(name);
    }
}

void KVXMLCastListNode::Read() {
    // Set before the element is looked for, so an option from before the read can't remain when
    // there is none.
    mScript.SetCastListSortOption(KVScript::kAlphabetical);
    KVXMLReadNode node(mDocument, kElement);
    if (!node.Exists()) {
        mScript.SetCustomCastOrder({});
        return;
    }
    mScript.SetCastListSortOption(SortOptionFromWord(node.GetAttribute(kSortOption)));
    mScript.SetCustomCastOrder(ReadCustomOrder(mDocument));
}

/*
 * Writes and reads the SmartType lists and two separators of a screenplay. ListsOf gives both
 * directions the same table of element names and adapters over the text data, so one loop handles
 * characters and plain names alike. Separators are attributes of two list elements, so they are
 * handled in a second pass after the lists, while the cursor is still inside the outer element.
 */
#include "xml/Nodes/KVXMLSmartTypeNode.h"

#include <array>
#include <memory>
#include <string>

#include "Common/Core/KVNameObject.h"
#include "script/Aids/KVDerivedListAdapter.h"
#include "script/Aids/KVSmartTypeListWrites.h"
#include "script/Characters/KVCharacter.h"
#include "script/Text/KVSPTextData.h"
#include "script/Text/KVSPTextParts.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Nodes/KVXMLSmartTypeListNodeReader.h"
#include "xml/Scopes/KVXMLNewNode.h"
#include "xml/Scopes/KVXMLReadNode.h"

namespace {

constexpr const char* kElement = "SmartType";
constexpr const char* kSeparator = "Separator";
constexpr const char* kSceneIntros = "SceneIntros";
constexpr const char* kTimesOfDay = "TimesOfDay";

using ListAdapter = KVBaseListAdapter<KVNameObject>;
using NameAdapter = KVDerivedListAdapter<KVNameObject, KVNameObject>;
using CharacterAdapter = KVDerivedListAdapter<KVNameObject, KVCharacter>;

// One list of the element: its element and item names and the list it holds.
struct ListRow {
    const char* list;
    const char* item;
    std::unique_ptr<ListAdapter> entries;
};

// Must equal the number of rows in ListsOf: a surplus row does not compile, but a missing one
// leaves a row with null entries that the loops would dereference.
constexpr std::size_t kListCount = 6;

// The lists in their write order.
std::array<ListRow, kListCount> ListsOf(KVSPTextParts& text) {
    KVSPTextData& data = text.GetTextData();
    return {{
        {"Characters", "Character", std::make_unique<CharacterAdapter>(data.GetSmartTypeCharacters())},
        {"Extensions", "Extension", std::make_unique<NameAdapter>(data.GetSmartTypeExtensions())},
        {kSceneIntros, "SceneIntro", std::make_unique<NameAdapter>(data.GetSmartTypeSceneIntros())},
        {"Locations", "Location", std::make_unique<NameAdapter>(data.GetSmartTypeLocations())},
        {kTimesOfDay, "TimeOfDay", std::make_unique<NameAdapter>(data.GetSmartTypeTimesOfDay())},
        {"Transitions", "Transition", std::make_unique<NameAdapter>(data.GetSmartTypeTransitions())},
    }};
}

}  // namespace

void KVXMLSmartTypeNode::Write() {
    KVXMLNewNode node(mDocument, kElement);
    for (const ListRow& row : ListsOf(mText)) {
        // An empty list still gets its element, which WriteSeparators needs in order to attach a
        // separator.
        KVXMLNewNode list(mDocument, row.list);
        for (std::size_t i = 0; i < row.entries->GetSize(); ++i) {
            KVXMLNewNode item(mDocument, row.item);
            item.AddText((*row.entries)[i].GetName());
        }
    }
    WriteSeparators();
}

// Set on the list elements once all lists are written.
void KVXMLSmartTypeNode::WriteSeparators() {
    const KVSPTextData& data = mText.GetTextData();
    const std::pair<const char*, std::string> separators[] = {{kSceneIntros, data.GetSceneIntroSeparator()},
                                                              {kTimesOfDay, data.GetTimeOfDaySeparator()}};
    for (const auto& [list, separator] : separators) {
        // Goes back to the list element already written; a KVXMLNewNode here would add a second
        // one of the same name.
        KVXMLReadNode node(mDocument, list);
        if (node.Exists()) node.SetAttribute(kSeparator, separator);
    }
}

void KVXMLSmartTypeNode::Read() {
    KVXMLReadNode node(mDocument, kElement);
    if (!node.Exists()) return;
    // Reached once per read, before the first list changes, and not at all when the element is
    // missing.
    KVSmartTypeListWrites::Note();
    // Each list is emptied before its element is looked for, so the file replaces the entries and
    // does not add to them. An element holding only "Characters" leaves the other five lists
    // empty.
    for (const ListRow& row : ListsOf(mText)) {
        // From the back: each erasure then moves no entry.
        while (row.entries->GetSize() > 0) row.entries->Erase(row.entries->GetSize() - 1);
        KVXMLReadNode list(mDocument, row.list);
        if (list.Exists()) KVXMLSmartTypeListNodeReader(mDocument, *row.entries).Read(row.item);
    }
    // Has to run while node is in scope, since the two list elements are looked up from the
    // cursor's place.
    ReadSeparators();
}

void KVXMLSmartTypeNode::ReadSeparators() {
    const auto separatorOf = [this](const char* list) {
        KVXMLReadNode node(mDocument, list);
        return node.Exists() ? mDocument.GetAttribute(kSeparator) : std::string();
    };
    KVSPTextData& data = mText.GetTextData();
    // Both separators are set whatever was found: when the list element is absent, an empty string
    // replaces the earlier separator.
    data.SetSceneIntroSeparator(separatorOf(kSceneIntros));
    data.SetTimeOfDaySeparator(separatorOf(kTimesOfDay));
}

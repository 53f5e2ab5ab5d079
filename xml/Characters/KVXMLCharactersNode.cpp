/*
 * Opens "Characters" as a scope and lets the table settings, traits and chart nodes work under it
 * in turn. The scope object must live until the last of them is done, because they share the
 * document's cursor. Read falls back to SetDefaults, while MergeRead adds to a script that already
 * has its own data.
 */
#include "xml/Characters/KVXMLCharactersNode.h"

#include "script/Characters/KVCharacterTraits.h"
#include "script/Script/KVNavigatorTableDefaults.h"
#include "script/Script/KVScript.h"
#include "xml/Characters/KVXMLCharacterTraitsDataNode.h"
#include "xml/Characters/KVXMLChartOptionsNode.h"
#include "xml/Nodes/KVXMLTableColumnSettingsNode.h"
#include "xml/Scopes/KVXMLNewNode.h"
#include "xml/Scopes/KVXMLReadNode.h"

void KVXMLCharactersNode::Write() {
    KVXMLNewNode node(mDocument, kElement);
    KVXMLTableColumnSettingsNode(mDocument, mScript).Write(KVNavigatorTableDefaults::kCharactersTable);
    KVXMLCharacterTraitsDataNode(mDocument, mScript).Write();
    KVXMLChartOptionsNode(mDocument, mScript).Write(kChartIdentifier);
}

void KVXMLCharactersNode::Read() {
    KVXMLReadNode node(mDocument, kElement);
    // Defaults apply only when the whole element is missing; an element that lacks some of its
    // children does not bring them in here.
    if (!node.Exists()) {
        SetDefaults();
        return;
    }
    KVXMLTableColumnSettingsNode(mDocument, mScript).ReadAll();
    KVXMLCharacterTraitsDataNode(mDocument, mScript).Read();
    KVXMLChartOptionsNode(mDocument, mScript).Read(kChartIdentifier);
}

void KVXMLCharactersNode::MergeRead() {
    KVXMLReadNode node(mDocument, kElement);
    if (!node.Exists()) return;
    KVXMLTableColumnSettingsNode(mDocument, mScript).MergeAll();
    KVXMLCharacterTraitsDataNode(mDocument, mScript).MergeRead();
}

void KVXMLCharactersNode::SetDefaults() {
    namespace defaults = KVNavigatorTableDefaults;
    // The traits and the table are filled from the same column list, so the two agree.
    mScript.GetCharacterTraits()->AddTraitsFromColumns(defaults::CharacterColumns());
    mScript.SetTableColumns(defaults::kCharactersTable, defaults::CharacterColumns());
    mScript.SetTableSortColumn(defaults::kCharactersTable, defaults::kCharactersSortColumn);
    mScript.SetTableSortAscending(defaults::kCharactersTable, defaults::kCharactersSortAscending);
}

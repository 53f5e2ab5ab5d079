#pragma once
// KVXMLListItemsNode: the "ListItems" element, the beats and structure points of a script.

#include <memory>
#include <string>

#include "xml/Async/KVXMLScriptAsyncNode.h"

class KVItemList;
class KVListItem;

// One "ListItem" per item of the script's beat (0) and structure point (2) lists, in the order of
// their ids: attributes "Id", "Title", "Type" ("Beat", "Scene", "Structure") and, for a set
// colour, "Color"; a child "SubordinateTo" for a linked item (KVXMLSubordinateTo) and the body
// text as "Content". Reading creates the items in the script's lists, links included; an item of
// a type word the lists do not take is skipped. Runs on the main thread, or its content on the
// worker of KVXMLAsyncNodeBase::LaunchWriteAsync while the script's items stay as they are.
class KVXMLListItemsNode : public KVXMLScriptAsyncNode<KVXMLListItemsNode> {
public:
    // Names the data in the warning told after a read that passed over damaged values.
    static constexpr const char* kListItemDataWords = "list item data";

    KVXMLListItemsNode(KVXML& document, KVScript& script) : KVXMLScriptAsyncNode(document, script) {}
    ~KVXMLListItemsNode() override { WaitForWriteAsync(); }

    std::string GetName() const override { return "ListItems"; }
    // Writes the element under the document's cursor straight into its text where the document
    // can (KVXML::WriteStreamedChild): the bytes of the tree, without a tree of every body text,
    // and each body unchanged since the last save as the bytes kept from it (KVXMLKeptParagraphs), and
    // each item unchanged with its body as the bytes of its whole element kept from it.
    void Write() override;
    // Writes one "ListItem" per item under the cursor's element ("ListItems").
    void WriteContent() override;
    // Reads the cursor element's child "ListItems", when there is one.
    void Read() override;
    void WriteContentInto(KVXML& document) override;

    // The item type of a "Type" word: "Beat" 0, "Scene" 1, "Structure" 2; -1 for any other.
    static int TextToItemType(const std::string& text);
    // The word of an item type; "" for any other type.
    static std::string ItemTypeToText(int type);

private:
    // The elements of the list's items: the bytes kept with the list from the save before while
    // the counts of the list and of every item stand, otherwise each item's (and the whole kept
    // again where the document can).
    void WriteList(KVXML& document, const KVItemList& list) const;
    // The item's element: the bytes kept with the item from the save before while what they were
    // printed from stands, otherwise printed (and kept where the document can).
    void WriteItem(KVXML& document, const KVListItem& item) const;
    void WriteElement(KVXML& document, const KVListItem& item) const;
};

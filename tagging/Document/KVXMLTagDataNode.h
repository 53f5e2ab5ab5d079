#pragma once
// KVXMLTagDataNode: the "TagData" element of a screenplay file, written from and read into the
// script's tag manager.

#include <string>
#include <vector>

#include "Common/Core/KVUUID.h"
#include "tagging/Model/KVTagCategory.h"
#include "xml/Readers/KVXMLLeftOut.h"

class KVScript;
class KVSPDocument;
class KVTagManager;
class KVXML;

// "TagData" holds "TagCategories" (one "TagCategory" per category: "Id", "Name", "Number" and the
// format's attributes), "TagDefinitions" (one "TagDefinition" per tag: "Id", "CatId", "Number",
// "Label", a "LinkedTo" child per link) and "Tags" (one "Tag" per tag number the text carries:
// "Number" and a "DefId" child per tag of the number). Made on the stack for one read or write;
// Read and Write expect the cursor on the root, the Read parts on "TagData", and every operation
// leaves it where it found it. Writing never changes the model; reading passes over an item it
// cannot use and goes on with the next, counting it (GetDroppedCount).
class KVXMLTagDataNode {
public:
    static constexpr const char* kTagData = "TagData";
    // Told once after a read that passed over unusable items.
    static constexpr const char* kSomeTagDataDropped =
        "Some tag data in this document could not be read and was left out.";
    static constexpr const char* kTagDataWords = "tag data";

    KVXMLTagDataNode(KVXML& xml, KVScript& script);
    virtual ~KVXMLTagDataNode() = default;
    KVXMLTagDataNode(const KVXMLTagDataNode&) = delete;
    KVXMLTagDataNode& operator=(const KVXMLTagDataNode&) = delete;

    // Reads the element when there is one, then finishes the manager's read (older data converted,
    // built-in categories for a script without any). False when the element or a part is missing.
    virtual bool Read();
    // Each false when its element is missing or holds no item.
    virtual bool ReadCategories();
    virtual bool ReadDefinitions();
    virtual bool ReadTags();
    // Streams the element into the document (KVXML::WriteStreamedChild): no tree is built for it.
    virtual void Write();
    // The parts, appended below the current element of `document`.
    virtual void WriteCategories(KVXML& document);
    virtual void WriteDefinitions(KVXML& document);
    // Only the numbers that runs of the text carry, each with the ids of the tags that exist;
    // numbers left in the manager for undo stay there.
    virtual void WriteTags(KVXML& document);

    // The categories of the "TagCategories" child of the cursor's "TagData" element, read as
    // ReadCategories reads them (orders as stored, 0 for none); empty when there are none.
    static std::vector<KVTagCategory> ReadCategoryList(KVXML& xml);

    // The id of the attribute of the current element; a fresh random id when missing or malformed.
    KVUUID ReadUUIDAttribute(const std::string& name) const;
    int GetDroppedCount() const { return mLeftOut.GetCount(); }

    // Collects the older tagging data of the document's and its paragraphs' user data into the
    // manager's importer, taking it out of the user data; answers whether any was found.
    static bool ReadLegacyData(KVSPDocument& document);

private:
    KVTagManager* GetManager() const;
    // WriteTags with the numbers the text carries (KVTagManager::GetTagNumbersInUse) given.
    void WriteTags(KVXML& document, const std::vector<bool>& used);

    KVXML& mXML;
    KVScript& mScript;
    KVXMLLeftOut mLeftOut{kTagDataWords};
};

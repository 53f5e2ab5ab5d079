#pragma once
// KVLegacyTagImporter: the tagging data of documents of the older form, collected while the
// document is read and converted into the tag manager afterwards.

#include <map>
#include <string>
#include <vector>

#include "Common/Core/KVUUID.h"
#include "Common/Graphics/KVColor.h"
#include "Common/Text/KVGenericRange.h"

class KVTagManager;
class KVXML;

// Older documents kept categories, elements (tags) with links and element instances (tagged
// stretches of a paragraph) in the user data of the document and of each paragraph. Reading takes
// them out of the user data, so that they are not written again; Convert turns them into
// categories, tags, links and tagged ranges of the manager. Main thread only.
class KVLegacyTagImporter {
public:
    struct Instance {
        int elementId = 0;
        KVGenericRange<int> paragraph;
        int offset = 0;
        int length = 0;
    };
    struct Category {
        std::string text;
        int id = 0;
        int sortOrder = 0;
        KVColor color = KVColor::Black;
        int style = 0;
    };
    struct Element {
        std::string text;
        int elementId = 0;
        int categoryId = 0;
    };
    struct Link {
        int elementId = 0;
        int linkedElementId = 0;
    };

    explicit KVLegacyTagImporter(KVTagManager& manager) : mManager(manager) {}
    KVLegacyTagImporter(const KVLegacyTagImporter&) = delete;
    KVLegacyTagImporter& operator=(const KVLegacyTagImporter&) = delete;

    // The cursor stands on the root of a user-data fragment (the element holding
    // "UserDocumentData" or "UserParagraphData"); it is left where it stood. Each answers whether
    // older data was found and taken out of the fragment.
    bool ReadDocumentData(KVXML& item);
    bool ReadParagraphData(KVXML& item, const KVGenericRange<int>& paragraph);
    // Nothing at all when no category was read. Stretches are kept within their paragraphs.
    void Convert();

    const std::vector<Instance>& GetInstances() const { return mInstances; }
    const std::vector<Category>& GetCategories() const { return mCategories; }
    const std::vector<Element>& GetElements() const { return mElements; }
    const std::vector<Link>& GetLinks() const { return mLinks; }

private:
    void ReadCategoryList(KVXML& item);
    void ReadElementList(KVXML& item);

    KVTagManager& mManager;
    std::vector<Instance> mInstances;
    std::vector<Category> mCategories;
    std::vector<Element> mElements;
    std::map<int, KVUUID> mCategoryIds;
    std::map<int, KVUUID> mElementIds;
    std::vector<Link> mLinks;
};

/*
 * Collects older tagging data from XML fragments into plain lists, then turns the lists into
 * manager objects. The two public readers can run once per fragment; each adds to the lists and
 * removes the node it consumed. Convert belongs after them, since elements, links and instances
 * refer to one another by the file's integer ids, which it resolves through two maps from those
 * integers to manager ids.
 */
#include "tagging/Document/KVLegacyTagImporter.h"

#include <algorithm>
#include <charconv>

#include "Common/Fonts/KVFontDesc.h"
#include "tagging/Manager/KVTagManager.h"
#include "xml/Cursor/KVXML.h"

namespace {

// The text's leading decimal integer; `fallback` when it has none.
int ToInt(const std::string& text, int fallback) {
    // Skips leading spaces, then stops at the first non-digit: " 12pt" gives 12. A number too
    // large for int gives the fallback, as does text with no number.
    int value = fallback;
    const char* begin = text.data();
    while (begin != text.data() + text.size() && *begin == ' ') ++begin;
    const auto result = std::from_chars(begin, text.data() + text.size(), value);
    return result.ec == std::errc() ? value : fallback;
}

int IntAttribute(const KVXML& item, const char* name) {
    return ToInt(item.GetAttribute(name), 0);
}

// 0 to 255 into the 16-bit channel.
int Channel(const KVXML& item, const char* name) {
    // Clamping comes first so that the shift stays within 16 bits: 128 becomes 32768, and 300 is
    // cut to 255 and becomes 65280.
    return std::clamp(IntAttribute(item, name), 0, 255) << 8;
}

// Restores the cursor of the item when the read ends.
class CursorKeeper {
public:
    explicit CursorKeeper(KVXML& item) : mItem(item), mNode(item.GetCurrentNode()) {}
    ~CursorKeeper() { mItem.SetCurrentNode(mNode); }
    CursorKeeper(const CursorKeeper&) = delete;
    CursorKeeper& operator=(const CursorKeeper&) = delete;

private:
    KVXML& mItem;
    KVXMLNodeHandle mNode;
};

}  // namespace

bool KVLegacyTagImporter::ReadDocumentData(KVXML& item) {
    // The early returns below can leave the cursor one level down; the keeper puts it back on
    // every path.
    const CursorKeeper keeper(item);
    if (!item.MoveToChild("UserDocumentData")) return false;
    if (!item.MoveToChild("TaglornDocumentData")) return false;
    if (item.MoveToChild("CategoryList")) {
        ReadCategoryList(item);
        item.MoveToParent();
    }
    if (item.MoveToChild("ElementList")) {
        ReadElementList(item);
        item.MoveToParent();
    }
    // Steps up to "UserDocumentData", because the node to remove must be a child of the cursor's
    // element.
    item.MoveToParent();
    item.RemoveChild("TaglornDocumentData");
    return true;
}

void KVLegacyTagImporter::ReadCategoryList(KVXML& item) {
    // With no category the cursor stays on the list element, which is also where the closing
    // MoveToParent leads, so the caller can always step up once.
    if (!item.MoveToChild("Category")) return;
    do {
        Category category{item.GetAttribute("Text"), IntAttribute(item, "ID"),
                          IntAttribute(item, "SortOrder")};
        if (item.MoveToChild("TextColor")) {
            category.color = KVColor(Channel(item, "red"), Channel(item, "green"), Channel(item, "blue"));
            item.MoveToParent();
        }
        // The styles combine as bits: bold with underline gives 5.
        if (item.MoveToChild("TextStyle")) {
            if (item.GetAttribute("bold") == "1") category.style |= 1;
            if (item.GetAttribute("italic") == "1") category.style |= 2;
            if (item.GetAttribute("underline") == "1") category.style |= 4;
            item.MoveToParent();
        }
        mCategories.push_back(category);
    } while (item.MoveToNextSiblingNamed("Category"));
    item.MoveToParent();
}

void KVLegacyTagImporter::ReadElementList(KVXML& item) {
    if (!item.MoveToChild("Element")) return;
    do {
        const Element element{item.GetAttribute("Text"), IntAttribute(item, "ElementID"),
                              IntAttribute(item, "Category")};
        mElements.push_back(element);
        if (item.MoveToChild("Links")) {
            if (item.MoveToChild("Link")) {
                // The linked id is stored unresolved, as its element may come later in the list.
                // Unreadable text gives -1 and not 0, the id that an element without a readable
                // number receives.
                do mLinks.push_back({element.elementId, ToInt(item.GetText(), -1)});
                while (item.MoveToNextSiblingNamed("Link"));
                item.MoveToParent();
            }
            item.MoveToParent();
        }
    } while (item.MoveToNextSiblingNamed("Element"));
    item.MoveToParent();
}

bool KVLegacyTagImporter::ReadParagraphData(KVXML& item, const KVGenericRange<int>& paragraph) {
    const CursorKeeper keeper(item);
    if (!item.MoveToChild("UserParagraphData")) return false;
    if (!item.MoveToChild("TaglornParagraphData")) return false;
    if (item.MoveToChild("TaglornElementInstance")) {
        do {
            Instance instance{IntAttribute(item, "ElementID"), paragraph, IntAttribute(item, "Offset"),
                              IntAttribute(item, "Length")};
            // Length 0, which an unreadable length also yields, means the whole paragraph: for 100
            // to 140 the offset becomes 0 and the length 40.
            if (instance.length == 0) {
                instance.offset = 0;
                instance.length = paragraph.end - paragraph.start;
            }
            mInstances.push_back(instance);
        } while (item.MoveToNextSiblingNamed("TaglornElementInstance"));
        item.MoveToParent();
    }
    item.MoveToParent();
    item.RemoveChild("TaglornParagraphData");
    return true;
}

// The order matters: elements need the category map, and links and instances need the element map.
void KVLegacyTagImporter::Convert() {
    if (mCategories.empty()) return;
    for (const Category& category : mCategories) {
        // A category already in the manager under this name is reused and keeps its own format;
        // the color and style read here are then dropped.
        if (const KVTagCategory* found = mManager.FindCategoryByName(category.text, true)) {
            mCategoryIds[category.id] = found->GetId();
            continue;
        }
        KVFontDesc format;
        format.SetTextColor(category.color);
        format.SetStyle(category.style);
        const KVUUID id = KVUUID::Create();
        mManager.AddCategory(category.text, id, format, 0);
        mCategoryIds[category.id] = id;
    }
    for (const Element& element : mElements) {
        const auto category = mCategoryIds.find(element.categoryId);
        // An element whose category id was not read is looked up and added under the nil id.
        const KVUUID categoryId = category == mCategoryIds.end() ? KVUUID::Nil() : category->second;
        const KVTagDefinition* found = mManager.FindDefinitionByName(element.text, categoryId, true);
        mElementIds[element.elementId] =
            found ? found->GetId() : mManager.AddDefinitionWithNewId(element.text, categoryId);
    }
    for (const Link& link : mLinks) {
        const auto from = mElementIds.find(link.elementId);
        const auto to = mElementIds.find(link.linkedElementId);
        // A link is dropped unless both of its ends were read as elements.
        if (from != mElementIds.end() && to != mElementIds.end()) mManager.AddLink(from->second, to->second);
    }
    // Offsets and lengths come from the file: a stretch is cut to its own paragraph, and one that
    // holds nothing of it is passed over.
    for (const Instance& instance : mInstances) {
        const auto element = mElementIds.find(instance.elementId);
        if (element == mElementIds.end() || element->second.is_nil()) continue;
        // A negative offset counts as 0, and a negative length gives an empty stretch, which is
        // skipped below.
        const long start = static_cast<long>(instance.paragraph.start) + std::max(instance.offset, 0);
        const long end = instance.length > 0 ? start + instance.length : start;
        // For a paragraph from 100 to 140, offset 30 with length 20 gives 130 to 150, cut to 130
        // to 140. Offset 50 puts both ends at 140, so nothing is tagged.
        const int clampedStart = static_cast<int>(std::min<long>(start, instance.paragraph.end));
        const int clampedEnd = static_cast<int>(std::min<long>(end, instance.paragraph.end));
        if (clampedEnd <= clampedStart) continue;
        mManager.AddTag(element->second, {clampedStart, clampedEnd}, false);
    }
}

#include "tagging/Document/KVXMLTagDataNode.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <deque>
#include <optional>
#include <set>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "script/Document/KVSPDocument.h"
#include "script/Paragraphs/KVSPParagraphDataMgr.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPTextParts.h"
#include "tagging/Document/KVLegacyTagImporter.h"
#include "tagging/Document/KVXMLKeptTagData.h"
#include "tagging/Manager/KVTagManager.h"
#include "xml/Cursor/KVXML.h"
#include "xml/KVXMLUserDataCollection.h"
#include "xml/Scopes/KVXMLNewNode.h"
#include "xml/Values/KVXMLUtils.h"

namespace {

// A whole decimal number of the range; nothing for any other text.
std::optional<long> ParseNumber(std::string_view text, long low, long high) {
    long value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    if (value < low || value > high) return std::nullopt;
    return value;
}

// A sort order or tag sequence number: 0 (the next one) unless a non-negative number.
std::int32_t ReadOrdinal(const KVXML& xml) {
    return static_cast<std::int32_t>(ParseNumber(xml.GetAttribute("Number"), 0, INT32_MAX).value_or(0));
}

// Exactly 13 characters of "#" and hexadecimal digits in either case.
bool IsColorText(const std::string& text) {
    if (text.size() != 13 || text[0] != '#') return false;
    for (std::size_t i = 1; i < text.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    return true;
}

KVFontDesc ReadCategoryFormat(const KVXML& xml) {
    KVFontDesc format;
    const std::string color = xml.GetAttribute("Color");
    if (IsColorText(color)) format.SetTextColor(KVXMLUtils::ToColor(color));
    const std::string background = xml.GetAttribute("Background");
    if (IsColorText(background)) format.SetBackgroundColor(KVXMLUtils::ToColor(background));
    const std::string style = xml.GetAttribute("Style");
    if (!style.empty()) {
        const int bits = KVXMLUtils::ToStyle(style);
        if (bits > 0) format.SetStyle(bits);
        format.SetValidStyles(bits);
    }
    return format;
}

// Parses the text of the current element as an id, read in place where the document holds it;
// false (and a random id) when malformed.
bool ReadIdText(const KVXML& xml, KVUUID& id) {
    if (const std::optional<std::string_view> text = xml.GetTextInPlace()) return KVUUID::FromText(*text, id);
    return KVUUID::FromString(xml.GetText(), id);
}

// Calls `visit` on each child element of the cursor's element with the name given, in order, the
// cursor on it; the cursor ends where it was. The children are walked once, their names compared
// where the document holds them: a file's thousands of tags would otherwise be looked for by name
// child after child.
template <class Visit>
void ForEachChildNamed(KVXML& xml, std::string_view name, const Visit& visit) {
    if (!xml.MoveToFirstChild()) return;
    do {
        if (xml.GetNodeType() == KVXML::kElementNode && xml.IsNodeNamed(name)) visit();
    } while (xml.MoveToNextSibling());
    xml.MoveToParent();
}

// The attribute's value, read in place where the document holds it (`copy` holds it otherwise).
std::string_view AttributeText(const KVXML& xml, const std::string& name, std::string& copy) {
    if (const std::optional<std::string_view> value = xml.GetAttributeInPlace(name)) return *value;
    copy = xml.GetAttribute(name);
    return copy;
}

}  // namespace

KVXMLTagDataNode::KVXMLTagDataNode(KVXML& xml, KVScript& script) : mXML(xml), mScript(script) {}

KVTagManager* KVXMLTagDataNode::GetManager() const {
    return mScript.GetTagManager();
}

KVUUID KVXMLTagDataNode::ReadUUIDAttribute(const std::string& name) const {
    KVUUID id;
    if (!KVUUID::FromString(mXML.GetAttribute(name), id)) return KVUUID::Create();
    return id;
}

// ---- writing ------------------------------------------------------------------------------

namespace {

// The names as strings made once: each of thousands of elements would otherwise make them anew.
const std::string kTagsName = "Tags", kTagName = "Tag", kDefIdName = "DefId", kNumberName = "Number",
                  kIdName = "Id", kDefinitionName = "TagDefinition", kCatIdName = "CatId",
                  kLabelName = "Label", kLinkedToName = "LinkedTo";

// About the bytes of a tag number's element without its ids, of a tag's element (its label
// short) without its links, and of a child holding an id, with line breaks and indentation: room
// made at once for thousands of them.
constexpr std::size_t kTagBytes = 48, kDefinitionBytes = 192, kIdChildBytes = 64;

// Ids' texts for one element's attributes or children, their strings reused from element to
// element (a deque: a text handed out stays where it is while more are added).
class IdTexts {
public:
    std::string_view Add(const KVUUID& id) {
        if (mCount == mTexts.size()) mTexts.emplace_back();
        char* text = mTexts[mCount++].data();
        KVUUID::ToChars(id, text);
        return mViews.emplace_back(text, KVUUID::kTextSize);
    }
    void Clear() {
        mCount = 0;
        mViews.clear();
    }
    std::span<const std::string_view> Views() const { return mViews; }

private:
    std::deque<std::array<char, KVUUID::kTextSize>> mTexts;
    std::size_t mCount = 0;
    std::vector<std::string_view> mViews;
};

// The ids of the tags that exist, found by hashing: looked up once per id of every tag number.
class IdSet {
public:
    explicit IdSet(const KVTagManager::Definitions& definitions) {
        std::size_t size = 16;
        while (size < 2 * definitions.size()) size *= 2;
        mSlots.resize(size);
        mFilled.resize(size, false);
        for (const auto& [id, tag] : definitions) {
            std::size_t slot = SlotOf(id);
            while (mFilled[slot]) slot = (slot + 1) & (mSlots.size() - 1);
            mSlots[slot] = id;
            mFilled[slot] = true;
        }
    }
    bool Contains(const KVUUID& id) const {
        for (std::size_t slot = SlotOf(id); mFilled[slot]; slot = (slot + 1) & (mSlots.size() - 1))
            if (mSlots[slot] == id) return true;
        return false;
    }

private:
    // Both halves of the id: made ids differ in their random bits, read ones may differ only at the end.
    std::size_t SlotOf(const KVUUID& id) const {
        std::uint64_t low = 0;
        std::uint64_t high = 0;
        std::memcpy(&low, id.data, sizeof low);
        std::memcpy(&high, id.data + sizeof low, sizeof high);
        const std::uint64_t mixed = (low ^ high) * 0x9E3779B97F4A7C15ull;
        return static_cast<std::size_t>(mixed >> 32) & (mSlots.size() - 1);
    }

    std::vector<KVUUID> mSlots;
    std::vector<bool> mFilled;
};

// A number's digits in the buffer, as a text.
std::string_view Digits(long number, char (&buffer)[24]) {
    const std::to_chars_result written = std::to_chars(buffer, buffer + sizeof buffer, number);
    return {buffer, static_cast<std::size_t>(written.ptr - buffer)};
}

}  // namespace

void KVXMLTagDataNode::Write() {
    if (!GetManager()) return;
    mXML.WriteStreamedChild(kTagData, [this](KVXML& stream) {
        WriteCategories(stream);
        KVTagManager& manager = *GetManager();
        KVXMLKeptTagData::Append(stream, manager, manager.GetTagNumberListInUse(),
                                 [this](KVXML& into, const KVXMLKeptTagData::Numbers& numbers) {
                                     WriteDefinitions(into);
                                     std::vector<bool> used(KVTagManager::kMaxTagNumber + 1, false);
                                     for (const std::uint16_t number : numbers) used[number] = true;
                                     WriteTags(into, used);
                                 });
    });
}

void KVXMLTagDataNode::WriteCategories(KVXML& document) {
    const KVTagManager& manager = *GetManager();
    if (manager.GetCategories().empty()) return;
    KVXMLNewNode categories(document, "TagCategories");
    std::string text;
    for (const auto& [id, category] : manager.GetCategories()) {
        KVXMLNewNode node(document, "TagCategory");
        KVUUID::ToString(id, text);
        document.SetPlainAttribute(kIdName, text);
        document.SetAttribute("Name", category.GetName());
        document.SetIntAttribute(kNumberName, category.GetOrder());
        if (const KVFontDesc* format = category.GetFormat()) KVXMLUtils::WriteFontDesc(document, *format);
    }
}

void KVXMLTagDataNode::WriteDefinitions(KVXML& document) {
    const KVTagManager& manager = *GetManager();
    if (manager.GetDefinitions().empty()) return;
    KVXMLNewNode definitions(document, "TagDefinitions");
    std::size_t linkCount = 0;
    for (const auto& [id, tag] : manager.GetDefinitions()) linkCount += tag.GetLinks().size();
    document.ReserveText(manager.GetDefinitions().size() * kDefinitionBytes + linkCount * kIdChildBytes);
    IdTexts ids;
    IdTexts links;
    char digits[24];
    for (const auto& [id, tag] : manager.GetDefinitions()) {
        ids.Clear();
        links.Clear();
        for (const KVUUID& linked : tag.GetLinks()) links.Add(linked);
        const KVXMLFlatElement::Attribute attributes[] = {
            {&kIdName, ids.Add(id), true},
            {&kCatIdName, ids.Add(tag.GetCategoryId()), true},
            {&kNumberName, Digits(tag.GetNumber(), digits), true},
            {&kLabelName, tag.GetName(), false}};
        document.AddFlatChild({kDefinitionName, attributes, &kLinkedToName, links.Views()});
    }
}

void KVXMLTagDataNode::WriteTags(KVXML& document) {
    WriteTags(document, GetManager()->GetTagNumbersInUse());
}

void KVXMLTagDataNode::WriteTags(KVXML& document, const std::vector<bool>& used) {
    const KVTagManager& manager = *GetManager();
    const IdSet existing(manager.GetDefinitions());
    // The element is written only when some number has a tag to write: what goes in is found first.
    std::vector<std::pair<std::uint16_t, const KVUUID*>> written;
    for (const auto& [number, ids] : manager.GetTagNumbers()) {
        if (!used[number]) continue;
        for (const KVUUID& id : ids)
            if (existing.Contains(id)) written.emplace_back(number, &id);
    }
    if (written.empty()) return;
    KVXMLNewNode tags(document, kTagsName);
    document.ReserveText(manager.GetTagNumbers().size() * kTagBytes + written.size() * kIdChildBytes);
    IdTexts ids;
    char digits[24];
    for (std::size_t i = 0; i < written.size();) {
        const std::uint16_t number = written[i].first;
        ids.Clear();
        for (; i < written.size() && written[i].first == number; ++i) ids.Add(*written[i].second);
        const KVXMLFlatElement::Attribute attributes[] = {{&kNumberName, Digits(number, digits), true}};
        document.AddFlatChild({kTagName, attributes, &kDefIdName, ids.Views()});
    }
}

// ---- reading ------------------------------------------------------------------------------

bool KVXMLTagDataNode::Read() {
    KVTagManager* manager = GetManager();
    if (!manager) return false;
    bool result = false;
    if (mXML.MoveToChild(kTagData)) {
        result = ReadCategories();
        result = ReadDefinitions() && result;
        result = ReadTags() && result;
        mXML.MoveToParent();
    }
    manager->FinishRead();
    mLeftOut.Tell();
    return result;
}

std::vector<KVTagCategory> KVXMLTagDataNode::ReadCategoryList(KVXML& xml) {
    std::vector<KVTagCategory> categories;
    if (!xml.MoveToChild("TagCategories")) return categories;
    if (xml.MoveToChild("TagCategory")) {
        do {
            KVUUID id;
            if (!KVUUID::FromString(xml.GetAttribute("Id"), id)) id = KVUUID::Create();
            categories.emplace_back(xml.GetAttribute("Name"), id, ReadCategoryFormat(xml), ReadOrdinal(xml));
        } while (xml.MoveToNextSiblingNamed("TagCategory"));
        xml.MoveToParent();
    }
    xml.MoveToParent();
    return categories;
}

bool KVXMLTagDataNode::ReadCategories() {
    KVTagManager& manager = *GetManager();
    const std::vector<KVTagCategory> categories = ReadCategoryList(mXML);
    for (const KVTagCategory& category : categories)
        if (!manager.AddCategory(category.GetName(), category.GetId(), *category.GetFormat(),
                                 category.GetOrder()))
            mLeftOut.Count();
    return !categories.empty();
}

bool KVXMLTagDataNode::ReadDefinitions() {
    KVTagManager& manager = *GetManager();
    if (!mXML.MoveToChild("TagDefinitions")) return false;
    bool any = false;
    if (mXML.MoveToChild("TagDefinition")) {
        any = true;
        do {
            const KVUUID id = ReadUUIDAttribute("Id");
            const KVUUID category = ReadUUIDAttribute("CatId");
            if (!manager.FindCategory(category) ||
                !manager.AddDefinition(mXML.GetAttribute("Label"), id, category, ReadOrdinal(mXML))) {
                mLeftOut.Count();
                continue;
            }
            if (!mXML.MoveToChild("LinkedTo")) continue;
            do {
                KVUUID linked;
                if (ReadIdText(mXML, linked))
                    manager.AddLink(id, linked);
                else
                    mLeftOut.Count();
            } while (mXML.MoveToNextSiblingNamed("LinkedTo"));
            mXML.MoveToParent();
        } while (mXML.MoveToNextSiblingNamed("TagDefinition"));
        mXML.MoveToParent();
    }
    mXML.MoveToParent();
    return any;
}

// A file holds thousands of tags: their names are the strings made once and their numbers and
// ids are read in place, so that no string is made for each.
bool KVXMLTagDataNode::ReadTags() {
    KVTagManager& manager = *GetManager();
    if (!mXML.MoveToChild(kTagsName)) return false;
    bool any = false;
    std::string copy;
    ForEachChildNamed(mXML, kTagName, [&] {
        any = true;
        const auto number =
            ParseNumber(AttributeText(mXML, kNumberName, copy), 1, KVTagManager::kMaxTagNumber);
        bool ids = false;
        if (number) {
            ForEachChildNamed(mXML, kDefIdName, [&] {
                ids = true;
                KVUUID id;
                if (ReadIdText(mXML, id) && manager.FindDefinition(id))
                    manager.AddTag(static_cast<std::uint16_t>(*number), id, false);
                else
                    mLeftOut.Count();
            });
        }
        // A tag without a number or without an id is left out.
        if (!ids) mLeftOut.Count();
    });
    mXML.MoveToParent();
    return any;
}

bool KVXMLTagDataNode::ReadLegacyData(KVSPDocument& document) {
    KVScript* script = document.GetScript();
    KVSPTextParts* text = script ? script->GetTextParts() : nullptr;
    KVTagManager* manager = script ? script->GetTagManager() : nullptr;
    if (!manager || !text) return false;
    bool found = false;
    const auto importer = [&]() { return manager->GetLegacyImporter(true); };
    if (const auto* data = dynamic_cast<const KVXMLUserDataCollection*>(document.GetUserData())) {
        for (const KVXMLUserDataCollection::Item& item : *data)
            if (item && importer()->ReadDocumentData(*item)) found = true;
    }
    if (KVSPParagraphDataMgr* paragraphs = text->GetParagraphDataMgr()) {
        for (KVAbstractParagraphRun* run :
             paragraphs->GetRunsInRange(KVRangeSpec(text->GetPagedText().GetDocumentRange()))) {
            const auto* paragraph = dynamic_cast<KVSPParagraphRun*>(run);
            const auto* data =
                paragraph ? dynamic_cast<const KVXMLUserDataCollection*>(paragraph->GetUserData().get())
                          : nullptr;
            if (!data) continue;
            for (const KVXMLUserDataCollection::Item& item : *data)
                if (item && importer()->ReadParagraphData(*item, run->GetRange())) found = true;
        }
    }
    if (found)
        KVNotificationCenter::GetInstance().PostNotification(KVScript::kDocModified,
                                                             text->GetPagedText().GetSubjectSender());
    return found;
}

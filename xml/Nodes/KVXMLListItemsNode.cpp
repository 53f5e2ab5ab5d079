#include "xml/Nodes/KVXMLListItemsNode.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Graphics/KVColor.h"
#include "Common/Notify/KVAttributeKeys.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Text/KVFolioText.h"
#include "script/Lists/KVItemList.h"
#include "script/Lists/KVListItem.h"
#include "script/Script/KVScript.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Readers/KVXMLCollectionReader.h"
#include "xml/Readers/KVXMLLeftOut.h"
#include "xml/Scopes/KVXMLNewNode.h"
#include "xml/Scopes/KVXMLReadNode.h"
#include "xml/Text/KVXMLKeptParagraphs.h"
#include "xml/Text/KVXMLNewBody.h"
#include "xml/Text/KVXMLNodeReader.h"
#include "xml/Text/KVXMLReadBody.h"
#include "xml/Text/KVXMLText.h"
#include "xml/Values/KVXMLSubordinateTo.h"
#include "xml/Values/KVXMLUtils.h"

namespace {

constexpr const char* kItem = "ListItem";
constexpr const char* kContent = "Content";
// The font every body text read starts in, before its paragraphs bring their own formats.
constexpr const char* kContentFont = "Arial";

// About what an item with an empty body prints (an item with words in its body prints more).
constexpr std::size_t kItemBytes = 800;

// Indexed by item type.
constexpr const char* kTypeWords[] = {"Beat", "Scene", "Structure"};

// The lists this element stores.
bool IsStoredType(int type) {
    return type == kBeatListItem || type == kStructurePointListItem;
}

// The attributes of an item's element the reader takes, listed in one pass where the document
// can (KVXML::VisitAttributes), else asked for by name: views into the document or into the
// texts held here, valid while both stand. A missing attribute is empty.
class ItemAttributes {
public:
    explicit ItemAttributes(const KVXML& document) {
        const bool listed = document.VisitAttributes([this](std::string_view name, std::string_view value) {
            if (name == "Id") {
                id = value;
            } else if (name == "Title") {
                title = value;
            } else if (name == "Type") {
                type = value;
            } else if (name == "Color") {
                color = value;
            }
        });
        if (listed) return;
        id = mHeld[0] = document.GetAttribute("Id");
        title = mHeld[1] = document.GetAttribute("Title");
        type = mHeld[2] = document.GetAttribute("Type");
        if (document.HasAttribute("Color")) color = mHeld[3] = document.GetAttribute("Color");
    }
    ItemAttributes(const ItemAttributes&) = delete;
    ItemAttributes& operator=(const ItemAttributes&) = delete;

    std::string_view id;
    std::string_view title;
    std::string_view type;
    // Nothing when the element has no "Color".
    std::optional<std::string_view> color;

private:
    std::string mHeld[4];
};

// A colour text is its colour (the palette of older files translated); a missing "Color" or any
// other text is white, the colour every new item starts with (another text counted as left out).
// The items of a file share a few colours: the texts read first are not parsed again.
class ColorReader {
public:
    explicit ColorReader(KVXMLLeftOut& leftOut) : mLeftOut(leftOut) {}

    KVColor Read(const std::optional<std::string_view>& color) {
        if (color)
            for (const auto& [text, known] : mKnown)
                if (*color == text) return known;
        const std::string text(color.value_or(std::string_view()));
        if (!KVXMLUtils::IsColorString(text)) {
            if (color) mLeftOut.Count();
            return KVColor::White;
        }
        const KVColor read = KVColor::MapLegacyColor(KVXMLUtils::ToColor(text));
        if (mKnown.size() < kKeptColors) mKnown.emplace_back(text, read);
        return read;
    }

private:
    static constexpr std::size_t kKeptColors = 8;
    KVXMLLeftOut& mLeftOut;
    // Colour texts read and their colours; only texts that are colours.
    std::vector<std::pair<std::string, KVColor>> mKnown;
};

// The item type of a "Type" word: its index in kTypeWords; kNoListItemType for any other.
int TypeOfWord(std::string_view word) {
    for (int type = 0; type < static_cast<int>(std::size(kTypeWords)); ++type)
        if (word == kTypeWords[type]) return type;
    return kNoListItemType;
}

class ItemReader : public KVXMLCollectionReader {
public:
    ItemReader(KVXML& document, KVScript& script, KVXMLLeftOut& leftOut)
        : KVXMLCollectionReader(document), mScript(script), mLeftOut(leftOut), mColors(leftOut) {}

protected:
    void ReadItem() override;

private:
    void ReadLink(KVListItem& item) const;
    // Whether the body is taken from its "Content" element without being read now: as the new
    // body it already is, or waiting with its element. Nothing when the item has no "Content".
    bool TakesBody(KVAttributeValue<std::shared_ptr<KVFolioText>>& body) const;
    // With the cursor on the "Content" element, and its bytes as the document answered them
    // (KVXML::GetElementBytes), asked for once for both.
    using ElementBytes = std::optional<std::string_view>;
    bool ReadsNewBody(const KVAttributeValue<std::shared_ptr<KVFolioText>>& body,
                      const ElementBytes& bytes) const;
    bool ReadsBodyLater(KVAttributeValue<std::shared_ptr<KVFolioText>>& body,
                        const ElementBytes& bytes) const;
    // The body held by the "Content" child of the cursor's element, in a new text.
    static std::shared_ptr<KVFolioText> ReadBody(KVXML& document);

    KVScript& mScript;
    KVXMLLeftOut& mLeftOut;
    ColorReader mColors;
};

void ItemReader::ReadItem() {
    KVXML& document = GetDocument();
    const ItemAttributes attributes(document);
    KVUUID id;
    // A damaged id gives the item a new random one: the item itself is kept.
    if (!KVUUID::FromText(attributes.id, id)) mLeftOut.Count();
    const KVColor color = mColors.Read(attributes.color);
    const int type = TypeOfWord(attributes.type);
    // The item's body waits: one the file holds replaces it unmade, and a new body is made only
    // when first shown or edited.
    using BodyValue = KVAttributeValue<std::shared_ptr<KVFolioText>>;
    const std::shared_ptr<KVListItem> item =
        mScript.CreateListItemWithID(id, type, std::make_shared<BodyValue>(BodyValue::NewBody::kWaits));
    if (!item) {
        mLeftOut.Count();
        return;
    }
    // The new item's values are filled without reports: nothing can show it yet, and nobody is
    // to hear of a file's items while it is read.
    if (KVAttributeValue<double>* goal = item->FindValue(kPageGoalAttributeKey))
        goal->SetValue(KVListItem::kNoPageGoal);
    if (KVAttributeValue<KVString>* value = item->FindValue(kTitleAttributeKey))
        value->Fill(KVString(std::string(attributes.title)));
    if (KVAttributeValue<KVColor>* value = item->FindValue(kColorAttributeKey)) value->SetValue(color);
    ReadLink(*item);

    KVAttributeValue<std::shared_ptr<KVFolioText>>* value = item->FindValue(kContentAttributeKey);
    if (value && TakesBody(*value)) return;
    std::shared_ptr<KVFolioText> content = ReadBody(document);
    if (value) value->SetValue(std::move(content));
}

bool ItemReader::TakesBody(KVAttributeValue<std::shared_ptr<KVFolioText>>& body) const {
    const KVXMLReadNode content(GetDocument(), kContent);
    if (!content.Exists()) return false;
    const ElementBytes bytes = GetDocument().GetElementBytes();
    return ReadsNewBody(body, bytes) || (KVXMLText::DefersPlainTexts() && ReadsBodyLater(body, bytes));
}

std::shared_ptr<KVFolioText> ItemReader::ReadBody(KVXML& document) {
    auto content = std::make_shared<KVFolioText>();
    content->ApplyFontDesc(KVFontDesc::MakeFont(kContentFont), KVRangeSpec(0, content->GetTextLength()),
                           KVFolioText::UndoRecording::kNone);
    KVXMLText(document, content.get()).ReadElement(kContent);
    return content;
}

// A body of plain paragraphs waits with its element (its bytes in the file where the document
// holds them, else a copy), read into a text when first shown or asked for, and saved from it
// while it waits: making a text is most of what reading an item costs, and most cards of a file
// are not looked at in a session. A body holding anything else (pictures, fields, tab stops, data
// of a newer program) is read now, as is one with a paragraph past the longest, which refuses the
// file now.
bool ItemReader::ReadsBodyLater(KVAttributeValue<std::shared_ptr<KVFolioText>>& body,
                                const ElementBytes& bytes) const {
    KVXML& document = GetDocument();
    const std::optional<int> nodes = KVXMLText::PlainParagraphNodes(document);
    if (!nodes) return false;
    std::shared_ptr<const KVXMLReadBody> source;
    if (bytes) {
        source = std::make_shared<const KVXMLReadBody>(std::string(*bytes));
    } else {
        // The copy's root holds the copied "Content", and its cursor stands there.
        std::unique_ptr<KVXML> copy = document.CopyCurrentNode();
        if (!copy) return false;
        source = std::make_shared<const KVXMLReadBody>(std::move(copy));
    }
    // The progress the body's readers would have counted now.
    KVXMLNodeReader::CountNodesRead(*nodes);
    body.SetWaitingValue([source] { return ReadBody(source->GetCopy()); }, source);
    return true;
}

// A body element holding what a new body prints reads as the new body the item already has: the
// same text, neither read nor made again, that the next save prints from the kept bytes of every
// new body.
bool ItemReader::ReadsNewBody(const KVAttributeValue<std::shared_ptr<KVFolioText>>& body,
                              const ElementBytes& bytes) const {
    return body.IsNewBody() && KVXMLNewBody::IsNewBodyElement(GetDocument(), bytes);
}

// Every link comes back with its type, number and order; a page goal through the script, which
// keeps the item's "PageGoal" in step with it.
void ItemReader::ReadLink(KVListItem& item) const {
    const KVSubordinateTo link = KVXMLSubordinateTo::Read(GetDocument());
    if (link.GetType() == KVSubordinateTo::kNone) return;
    if (link.GetType() != KVSubordinateTo::kPageGoal) {
        item.SetSubordinateTo(link);
        return;
    }
    const double page = mScript.SetItemPageGoal(item.GetID(), link.GetNumber());
    if (item.GetSubordinateTo().GetType() == KVSubordinateTo::kPageGoal)
        item.SetSubordinateTo(KVSubordinateTo(KVSubordinateTo::kPageGoal, page, link.GetOrder()));
}

// What an item's element is printed from: the item's values, and its body as the change mark, the
// new body or the element waiting to be read it was (a body that waits with no such element, or has
// no text, has none of them, and does not stand).
struct ItemSource {
    // The body as a new body, or by its mark; it stands when it is either.
    struct Body {
        explicit Body(const KVAttributeValue<std::shared_ptr<KVFolioText>>* body) {
            if (!body) {
                stands = true;
            } else if (body->IsNewBody()) {
                newBody = stands = true;
            } else if (body->GetWaitingSource()) {
                waiting = body->WatchWaitingSource();
                stands = true;
            } else if (body->IsMade() && body->GetValue()) {
                mark = KVAttributeValue<std::shared_ptr<KVFolioText>>::ChangeMarkOf(*body->GetValue());
                stands = mark != 0;
            }
        }
        bool operator==(const Body& other) const {
            // The same source, by its ownership: a source gone and another made in its memory differ.
            const bool sameSource =
                !waiting.owner_before(other.waiting) && !other.waiting.owner_before(waiting);
            return newBody == other.newBody && sameSource && mark == other.mark && stands == other.stands;
        }
        bool newBody = false;
        // What a body still waiting is printed from (KVXMLReadBody).
        std::weak_ptr<const KVKeptForm> waiting;
        std::uint64_t mark = 0;
        bool stands = false;
    };

    explicit ItemSource(const KVListItem& item)
        : id(item.GetID()),
          type(item.GetType()),
          link(item.GetSubordinateTo()),
          title(TitleOf(item) ? *TitleOf(item) : KVString()),
          color(ColorOf(item)),
          body(item.FindValue(kContentAttributeKey)) {}

    // Whether the item is as it was when this was taken: the same as comparing with its source,
    // without copying its title.
    bool Matches(const KVListItem& item) const {
        if (item.GetID() != id || item.GetType() != type || !(item.GetSubordinateTo() == link)) return false;
        const KVString* name = TitleOf(item);
        if (!(name ? *name == title : title == KVString())) return false;
        return ColorOf(item) == color && Body(item.FindValue(kContentAttributeKey)) == body;
    }

    static const KVString* TitleOf(const KVListItem& item) {
        const KVAttributeValue<KVString>* name = item.FindValue(kTitleAttributeKey);
        return name ? &name->GetValue() : nullptr;
    }
    static KVColor ColorOf(const KVListItem& item) {
        const KVAttributeValue<KVColor>* value = item.FindValue(kColorAttributeKey);
        return value ? value->GetValue() : KVColor::Unset;
    }

    KVUUID id;
    int type;
    KVSubordinateTo link;
    KVString title;
    KVColor color;
    Body body;
};

// What an item's element was last printed from, and from its second save unchanged on the whole
// "ListItem" element as a document printed it, kept with the item for the next save
// (KVListItem::SetSavedForm): appended again while the item's change count stands, or else while
// everything it was printed from is as it was (a change that came back, or one of what only a
// board shows). A body of another mark (edited, undone, replaced) or no longer a new body prints
// the element anew.
struct KeptItem : KVKeptForm {
    KeptItem(ItemSource from, KVListItem::ChangeCount at, std::unique_ptr<KVXMLKeptChildren> kept)
        : source(std::move(from)), counts(at), children(std::move(kept)) {}
    bool Stands(const KVListItem& item) const {
        const KVListItem::ChangeCount now = item.GetChangeCount();
        if (now == counts) return true;
        if (!source.Matches(item)) return false;
        counts = now;
        return true;
    }
    ItemSource source;
    // Taken anew when the item is found unchanged by its values.
    mutable KVListItem::ChangeCount counts;
    // Null until the item is saved unchanged a second time.
    std::unique_ptr<KVXMLKeptChildren> children;
};

// The change counts of a list and of each of its items, in the list's order.
class ListCounts {
public:
    using Items = std::vector<std::pair<const KVListItem*, KVListItem::ChangeCount>>;
    // The items' counts as their writer took them, an empty entry for an empty pointer.
    ListCounts(const KVItemList& list, Items items)
        : mList(list.GetChangeCount()), mItems(std::move(items)) {}

    // While the list's count stands it holds the items taken, in their order: a walk of them, each
    // item's counts compared, no look-up and no walk of the list's tree.
    bool Stand(const KVItemList& list) const {
        if (list.GetChangeCount() != mList || list.GetItemMap().size() != mItems.size()) return false;
        for (const auto& [item, counts] : mItems)
            if (item && item->GetChangeCount() != counts) return false;
        return true;
    }

private:
    std::uint64_t mList = 0;
    // Held by the list while its count stands; followed only then.
    Items mItems;
};

// The counts a list's items were printed at, and from its second save unchanged on the elements
// of all of them as a document printed them, kept with the list for the next save
// (KVList::SetSavedForm): appended again, one piece, while the counts stand. Taken only when
// every item's element is told by its counts (each item kept its own form) and the printing
// changed none of them.
struct KeptList : KVKeptForm {
    KeptList(ListCounts at, std::unique_ptr<KVXMLKeptChildren> kept)
        : counts(std::move(at)), children(std::move(kept)) {}
    ListCounts counts;
    // Null until the list is saved unchanged a second time.
    std::unique_ptr<KVXMLKeptChildren> children;
};

}  // namespace

int KVXMLListItemsNode::TextToItemType(const std::string& text) {
    return TypeOfWord(text);
}

std::string KVXMLListItemsNode::ItemTypeToText(int type) {
    if (type < 0 || type >= static_cast<int>(std::size(kTypeWords))) return {};
    return kTypeWords[type];
}

void KVXMLListItemsNode::Write() {
    GetXML().WriteStreamedChild(GetName(), [this](KVXML& stream) { WriteContentInto(stream); });
}

void KVXMLListItemsNode::WriteContent() {
    WriteContentInto(GetXML());
}

void KVXMLListItemsNode::WriteContentInto(KVXML& document) {
    KVScript& script = GetScript();
    std::vector<std::shared_ptr<KVItemList>> lists;
    std::size_t count = 0;
    for (const int type : script.GetListTypes()) {
        if (!IsStoredType(type)) continue;
        if (std::shared_ptr<KVItemList> list = script.GetList(type)) {
            count += std::as_const(*list).GetItemMap().size();
            lists.push_back(std::move(list));
        }
    }
    // Room for all at once: the text would otherwise be copied as it grows, a large part of a
    // save whose bodies are the bytes kept from the save before.
    document.ReserveText(count * kItemBytes);
    for (const std::shared_ptr<KVItemList>& list : lists) WriteList(document, *list);
}

void KVXMLListItemsNode::WriteList(KVXML& document, const KVItemList& list) const {
    const auto* kept = dynamic_cast<const KeptList*>(list.GetSavedForm());
    const bool stood = kept && kept->counts.Stand(list);
    if (stood && kept->children && document.AppendKept(*kept->children)) return;
    // Each item's counts as its own kept form holds them: those its element was printed (or found
    // unchanged) at.
    ListCounts::Items counts;
    counts.reserve(list.GetItemMap().size());
    bool told = true;
    std::size_t written = 0;
    const auto writeItems = [this, &list, &counts, &told, &written](KVXML& into) {
        for (const auto& [id, item] : list.GetItemMap()) {
            if (!item) {
                counts.emplace_back(nullptr, KVListItem::ChangeCount());
                continue;
            }
            WriteItem(into, *item);
            const auto* itemKept = dynamic_cast<const KeptItem*>(item->GetSavedForm());
            told = told && itemKept;
            if (itemKept) counts.emplace_back(item.get(), itemKept->counts);
            ++written;
        }
    };
    // A list is kept from its second save unchanged on, as its items are.
    std::unique_ptr<KVXMLKeptChildren> children;
    if (stood) {
        children = document.WriteKeeping(writeItems);
    } else {
        writeItems(document);
    }
    // Kept children, even none, open their parent's content: a list of no items keeps nothing, so
    // that an element of empty lists stays an empty element.
    if (!told || written == 0) {
        list.SetSavedForm(nullptr);
        return;
    }
    if (stood && !children) return;
    list.SetSavedForm(std::make_unique<KeptList>(ListCounts(list, std::move(counts)), std::move(children)));
}

void KVXMLListItemsNode::WriteItem(KVXML& document, const KVListItem& item) const {
    const auto* kept = dynamic_cast<const KeptItem*>(item.GetSavedForm());
    const bool stood = kept && kept->Stands(item);
    if (stood && kept->children && document.AppendKept(*kept->children)) return;
    ItemSource source(item);
    const KVListItem::ChangeCount counts = item.GetChangeCount();
    // An item is kept from its second save unchanged on: keeping costs more than printing once,
    // and the first save after an open meets every item.
    std::unique_ptr<KVXMLKeptChildren> children;
    if (stood) {
        children = document.WriteKeeping([this, &item](KVXML& into) { WriteElement(into, item); });
    } else {
        WriteElement(document, item);
    }
    // What it was printed from is kept only when it stood throughout: a body printed unmade or
    // without a mark, or one the printing made or changed, is printed anew next time.
    if (!source.body.stands || !source.Matches(item) || !(item.GetChangeCount() == counts)) {
        item.SetSavedForm(nullptr);
        return;
    }
    if (stood && !children) return;
    item.SetSavedForm(std::make_unique<KeptItem>(std::move(source), counts, std::move(children)));
}

void KVXMLListItemsNode::WriteElement(KVXML& document, const KVListItem& item) const {
    // The names as strings made once: each item's element would otherwise make them anew.
    static const std::string id = "Id", title = "Title", type = "Type", colorName = "Color";
    KVXMLNewNode node(document, kItem);
    // An id's text and a type word hold nothing to clean or escape.
    std::string idText;
    KVUUID::ToString(item.GetID(), idText);
    document.SetPlainAttribute(id, idText);
    const KVAttributeValue<KVString>* name = item.FindValue(kTitleAttributeKey);
    document.SetAttribute(title, name ? name->GetValue().ToStdString() : std::string());
    document.SetPlainAttribute(type, ItemTypeToText(item.GetType()));
    const KVAttributeValue<KVColor>* color = item.FindValue(kColorAttributeKey);
    if (color && color->GetValue() != KVColor::Unset)
        document.SetAttribute(colorName, KVXMLUtils::FromColor(color->GetValue()));
    if (item.GetSubordinateTo().GetType() != KVSubordinateTo::kNone)
        KVXMLSubordinateTo::Write(document, item.GetSubordinateTo());
    KVXMLNewNode body(document, kContent);
    if (KVAttributeValue<std::shared_ptr<KVFolioText>>* content = item.FindValue(kContentAttributeKey)) {
        KVXMLKeptParagraphs::Write(document, *content);
    } else {
        KVXMLText(document, nullptr).WriteParagraphs();
    }
}

void KVXMLListItemsNode::Read() {
    KVXML& document = GetXML();
    KVXMLReadNode node(document, GetName());
    if (!node.Exists()) return;
    KVXMLLeftOut leftOut(kListItemDataWords);
    ItemReader(document, GetScript(), leftOut).Read(kItem);
    leftOut.Tell();
}

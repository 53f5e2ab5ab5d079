#include "engine/format/detail/TELinkLists.h"

#include "engine/document/TEDocument.h"
#include "engine/draw/TEDrawRecords.h"
#include "engine/format/detail/TEFormatRangeSupport.h"

#include <algorithm>
#include <cstring>

namespace TextEngine::detail {

MemoryRef LinkListOf(const Document* doc, LinkList list) {
    MemoryRef links = list == LinkList::kTargets ? doc->linkTargets : doc->linkSources;
    // A list whose records are not link records (a damaged document) holds no link.
    if (!links || GetRecordSize(links) != static_cast<std::int16_t>(sizeof(LinkRecord))) return nullptr;
    return links;
}

std::int64_t FirstLinkEndingAfter(MemoryRef links, std::int64_t offset) {
    const std::int64_t count = links ? GetRecordCount(links) : 0;
    if (count == 0) return -1;
    MemoryLock lock(links);
    const LinkRecord* records = lock.As<LinkRecord>();
    // Linear: overlapping links need not keep their ends in order.
    const LinkRecord* found = std::find_if(records, records + count,
                                           [offset](const LinkRecord& link) { return link.end > offset; });
    return std::min<std::int64_t>(found - records, count - 1);
}

std::int64_t LinkHolding(MemoryRef links, std::int64_t offset) {
    const std::int64_t index = FirstLinkEndingAfter(links, offset);
    if (index < 0 || index == GetRecordCount(links) - 1) return -1;
    LinkRecord link;
    GetRecord(links, index, &link);
    return link.start <= offset && offset < link.end ? index : -1;
}

std::u16string LinkName(const LinkRecord& link) {
    if (!link.nameRef) {
        const char16_t* end = std::find(link.name, link.name + kLinkNameUnits, u'\0');
        return {link.name, end};
    }
    MemoryLock lock(link.nameRef);
    const auto* units = lock.As<char16_t>();
    const std::int64_t room = GetByteSize(link.nameRef) / 2;
    return {units, std::find(units, units + room, u'\0')};
}

void StoreLinkName(Document* doc, LinkRecord* link, const std::u16string& name) {
    std::fill(std::begin(link->name), std::end(link->name), u'\0');
    link->nameRef = nullptr;
    const auto length = static_cast<std::int64_t>(name.size());
    if (length <= kLinkNameInlineMax) {
        std::copy(name.begin(), name.end(), link->name);
        return;
    }
    link->nameRef =
        NewTaggedClearedMemory(GetMemoryGlobals(doc->self), sizeof(char16_t), length + 1, 0, doc->memoryTag);
    MemoryLock lock(link->nameRef);
    std::memcpy(lock.Data(), name.data(), name.size() * sizeof(char16_t));
}

void FreeLinkName(LinkRecord* link) {
    link->nameRef = DisposeMemoryIfAny(link->nameRef);
    std::fill(std::begin(link->name), std::end(link->name), u'\0');
}

void RedrawAllText(Document* doc, std::int64_t from, std::int64_t to) {
    RelayoutAndRedraw(doc, from, to, kDrawLineByLine, false);
}

}  // namespace TextEngine::detail

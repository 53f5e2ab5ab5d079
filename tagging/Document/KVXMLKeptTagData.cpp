#include "tagging/Document/KVXMLKeptTagData.h"

#include <utility>

#include "xml/Cursor/KVXML.h"

KVXMLKeptTagData::KVXMLKeptTagData(std::uint64_t changeCount, const Numbers& used,
                                   std::unique_ptr<KVXMLKeptChildren> children)
    : mChangeCount(changeCount), mUsed(used), mChildren(std::move(children)) {}

KVXMLKeptTagData::~KVXMLKeptTagData() = default;

bool KVXMLKeptTagData::Stands(const KVTagManager& manager, const Numbers& used) const {
    return mChangeCount == manager.GetChangeCount() && mUsed == used;
}

void KVXMLKeptTagData::Append(KVXML& document, KVTagManager& manager, const Numbers& used,
                              const Write& write) {
    const auto* kept = dynamic_cast<const KVXMLKeptTagData*>(manager.GetKeptForm());
    if (kept && kept->Stands(manager, used) && document.AppendKept(*kept->mChildren)) return;
    // What was kept no longer stands, whether this document can keep anything or not.
    manager.SetKeptForm(nullptr);
    const std::uint64_t changeCount = manager.GetChangeCount();
    std::unique_ptr<KVXMLKeptChildren> children =
        document.WriteKeeping([&](KVXML& into) { write(into, used); });
    // A write that changed the manager keeps nothing, as nothing kept could stand.
    if (!children || manager.GetChangeCount() != changeCount) return;
    manager.SetKeptForm(
        std::unique_ptr<KVXMLKeptTagData>(new KVXMLKeptTagData(changeCount, used, std::move(children))));
}

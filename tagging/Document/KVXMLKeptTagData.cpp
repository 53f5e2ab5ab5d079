#include "tagging/Document/KVXMLKeptTagData.h"

#include <utility>

#include "xml/Cursor/KVXML.h"

KVXMLKeptTagData::KVXMLKeptTagData(const KVTagManager& manager, const std::vector<bool>& used,
                                   std::unique_ptr<KVXMLKeptChildren> children)
    : mDefinitions(manager.GetDefinitions()),
      mTagNumbers(manager.GetTagNumbers()),
      mUsed(used),
      mChildren(std::move(children)) {}

KVXMLKeptTagData::~KVXMLKeptTagData() = default;

bool KVXMLKeptTagData::Stands(const KVTagManager& manager, const std::vector<bool>& used) const {
    return mUsed == used && mTagNumbers == manager.GetTagNumbers() &&
           mDefinitions == manager.GetDefinitions();
}

void KVXMLKeptTagData::Append(KVXML& document, KVTagManager& manager, const std::vector<bool>& used,
                              const Write& write) {
    const auto* kept = dynamic_cast<const KVXMLKeptTagData*>(manager.GetSavedForm());
    if (kept && kept->Stands(manager, used) && document.AppendKept(*kept->mChildren)) return;
    // What was kept no longer stands, whether this document can keep anything or not.
    manager.SetSavedForm(nullptr);
    std::unique_ptr<KVXMLKeptChildren> children =
        document.KeepChildren([&](KVXML& into) { write(into, used); });
    if (!children || !document.AppendKept(*children)) {
        write(document, used);
        return;
    }
    manager.SetSavedForm(
        std::unique_ptr<KVXMLKeptTagData>(new KVXMLKeptTagData(manager, used, std::move(children))));
}

#pragma once
// KVXMLKeptTagData: the tag definitions and tag numbers of "TagData" as a save printed them, kept
// with the tag manager.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Common/Core/KVKeptForm.h"
#include "tagging/Manager/KVTagManager.h"

class KVXML;
class KVXMLKeptChildren;

// The definitions and the numbers make most of a tagged script's file and seldom change from one
// save to the next. The bytes a save printed for them are kept with the manager, together with the
// manager's change count and the numbers the text carried; a later save that finds both as they
// were appends the bytes again instead of writing them. A document that builds a tree has them
// written every time.
class KVXMLKeptTagData final : public KVKeptForm {
public:
    // The numbers in use: each once, in increasing order (KVTagManager::GetTagNumberListInUse).
    using Numbers = std::vector<std::uint16_t>;
    using Write = std::function<void(KVXML&, const Numbers& used)>;

    // Appends below the current element of the document what `write` appends for the manager
    // and the numbers in use: the kept bytes where they stand, otherwise written, and kept where
    // the document can.
    static void Append(KVXML& document, KVTagManager& manager, const Numbers& used, const Write& write);

    ~KVXMLKeptTagData() override;

private:
    KVXMLKeptTagData(std::uint64_t changeCount, const Numbers& used,
                     std::unique_ptr<KVXMLKeptChildren> children);
    bool Stands(const KVTagManager& manager, const Numbers& used) const;

    std::uint64_t mChangeCount;
    // A list, not flags for every number: the comparison at each save is over the few in use.
    Numbers mUsed;
    std::unique_ptr<KVXMLKeptChildren> mChildren;  // never null
};

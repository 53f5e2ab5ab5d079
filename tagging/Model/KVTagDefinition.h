#pragma once
// KVTagDefinition: one tag (one named element of a category, such as one prop) with the tags
// linked to it.

#include <cstdint>
#include <set>
#include <string>

#include "Common/Core/KVUUID.h"
#include "tagging/Model/KVTagRecord.h"

// Held by value in the tag manager's definition map; travels as a structured record (stream id -1)
// of field 0 the id text, field 1 the name, one field 3 per linked id (a nested link record) and
// last field 2 the category id text. The number is not part of the record.
class KVTagDefinition : public KVTagRecord {
public:
    static constexpr std::int32_t kCategoryField = 2;
    static constexpr std::int32_t kLinkField = 3;
    using Links = std::set<KVUUID>;

    // An empty name, nil ids, number 0 and no links (a tag about to be read).
    KVTagDefinition() = default;
    KVTagDefinition(std::string name, const KVUUID& id, const KVUUID& categoryId, std::int32_t number);
    KVTagDefinition(const KVTagDefinition&) = default;
    KVTagDefinition& operator=(const KVTagDefinition&) = default;
    ~KVTagDefinition() override = default;

    // Names byte for byte, ids, category ids, numbers and link sets.
    bool operator==(const KVTagDefinition& other) const;
    bool operator!=(const KVTagDefinition& other) const { return !(*this == other); }

    ReadFunctors GetReadFunctors() override;
    WriteFunctors GetWriteFunctors() const override;

    const KVUUID& GetCategoryId() const { return mCategoryId; }
    void SetCategoryId(const KVUUID& id) { mCategoryId = id; }
    std::int32_t GetNumber() const { return mNumber; }
    void SetNumber(std::int32_t number) { mNumber = number; }
    // The ids linked to this tag; they may name tags that are not registered.
    const Links& GetLinks() const { return mLinks; }
    Links& GetLinks() { return mLinks; }
    void SetLinks(Links links) { mLinks = std::move(links); }

private:
    KVUUID mCategoryId;
    std::int32_t mNumber = 0;
    Links mLinks;
};

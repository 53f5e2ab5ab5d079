#pragma once
// KVTagCategory: a kind of production element (cast, props, vehicles ...) and the format its tagged
// text is shown in.

#include <cstdint>
#include <memory>
#include <string>

#include "Common/Fonts/KVFontDesc.h"
#include "tagging/Model/KVTagRecord.h"

// Held by value in the tag manager's category map; travels as a structured record (stream id -1)
// of field 0 the id text, field 1 the name and field 2 the format as a nested record (an empty field
// when the category has none). The order is not part of the record.
class KVTagCategory : public KVTagRecord {
public:
    static constexpr std::int32_t kFormatField = 2;

    // An empty name, the nil id, no format and order 0 (a category about to be read).
    KVTagCategory() = default;
    // Keeps its own copy of the format.
    KVTagCategory(std::string name, const KVUUID& id, const KVFontDesc& format, std::int32_t order);
    KVTagCategory(const KVTagCategory& other);
    KVTagCategory& operator=(const KVTagCategory& other);
    ~KVTagCategory() override = default;

    ReadFunctors GetReadFunctors() override;
    WriteFunctors GetWriteFunctors() const override;

    // Null only for a category read from a record without a format.
    const KVFontDesc* GetFormat() const { return mFormat.get(); }
    void SetFormat(const KVFontDesc& format) { mFormat = std::make_unique<KVFontDesc>(format); }
    std::int32_t GetOrder() const { return mOrder; }
    void SetOrder(std::int32_t order) { mOrder = order; }

private:
    std::unique_ptr<KVFontDesc> mFormat;
    std::int32_t mOrder = 0;
};

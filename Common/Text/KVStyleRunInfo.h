#pragma once
// KVStyleRunInfo: one tab stop of a paragraph.

#include <cstdint>

// A tab stop: its position in the text's layout units, its type and whether it is the same in
// every paragraph of the range it was read from (records built by code are common).
class KVStyleRunInfo {
public:
    // Tab types; the document format names them "Left", "Center", "Right", "Decimal".
    enum TabType : std::int32_t { kLeftTab = 1, kCenterTab = 2, kRightTab = 3, kDecimalTab = 4 };

    KVStyleRunInfo() = default;
    KVStyleRunInfo(std::int32_t position, std::int32_t type, bool common)
        : mPosition(position), mType(type), mCommon(common) {}

    std::int32_t GetPosition() const { return mPosition; }
    void SetPosition(std::int32_t position) { mPosition = position; }
    std::int32_t GetType() const { return mType; }
    void SetType(std::int32_t type) { mType = type; }
    bool IsCommon() const { return mCommon; }
    void SetCommon(bool common) { mCommon = common; }

    friend bool operator==(const KVStyleRunInfo&, const KVStyleRunInfo&) = default;

private:
    std::int32_t mPosition = 0;
    std::int32_t mType = kLeftTab;
    bool mCommon = true;
};

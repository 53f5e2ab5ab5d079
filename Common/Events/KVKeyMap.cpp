#include "Common/Events/KVKeyMap.h"

#include <iterator>

#include "Common/Events/KVKey.h"

namespace {

// Every binding of the key map: key code, name, control character, hardware key code.
const KVKeyMap::Row kKeyTable[] = {
    {0x20000, "UpArrow", 0x1E, 126},   {0x20001, "DownArrow", 0x1F, 125},
    {0x20002, "LeftArrow", 0x1C, 123}, {0x20003, "RightArrow", 0x1D, 124},
    {0x20004, "Enter", 0x0D, 36},      {0x20004, "Enter", 0x03, 76},  // keypad Enter
    {0x20005, "Delete", 0x08, 51},     {0x20006, "FwdDelete", 0x7F, 117},
    {0x20007, "Tab", 0x09, 48},        {0x20008, "Esc", 0x1B, 53},
    {0x20009, "Home", 0x01, 115},      {0x2000A, "End", 0x04, 119},
    {0x2000B, "PageUp", 0x0B, 116},    {0x2000C, "PageDown", 0x0C, 121},
    {0x2000D, "F1", 0x10, 122},        {0x2000E, "F2", 0x10, 120},
    {0x2000F, "F3", 0x10, 99},         {0x20010, "F4", 0x10, 118},
    {0x20011, "F5", 0x10, 96},         {0x20012, "F6", 0x10, 97},
    {0x20013, "F7", 0x10, 98},         {0x20014, "F8", 0x10, 100},
    {0x20015, "F9", 0x10, 101},        {0x20016, "F10", 0x10, 109},
    {0x20017, "F11", 0x10, 103},       {0x20018, "F12", 0x10, 111},
    {0x20019, "F13", 0x10, 105},       {0x2001A, "F14", 0x10, 107},
    {0x2001B, "F15", 0x10, 113},       {0x2001C, "Num0", '0', 82},
    {0x2001D, "Num1", '1', 83},        {0x2001E, "Num2", '2', 84},
    {0x2001F, "Num3", '3', 85},        {0x20020, "Num4", '4', 86},
    {0x20021, "Num5", '5', 87},        {0x20022, "Num6", '6', 88},
    {0x20023, "Num7", '7', 89},        {0x20024, "Num8", '8', 91},
    {0x20025, "Num9", '9', 92},
};

}  // namespace

KVKeyMap& KVKeyMap::GetInstance() {
    static KVKeyMap instance;
    return instance;
}

const KVKeyMap::Row* KVKeyMap::GetTable(std::size_t& count) {
    count = std::size(kKeyTable);
    return kKeyTable;
}

KVKeyMap::KVKeyMap() {
    for (const Row& row : kKeyTable) {
        mBindings.emplace(MakeBindingKey(row.character, row.virtualKeyCode), row.keyCode);
        mNames.emplace(row.keyCode, row.name);
    }
}

std::int32_t KVKeyMap::MakeBindingKey(std::uint32_t character, std::int32_t virtualKeyCode) {
    const std::uint32_t key = character | (static_cast<std::uint32_t>(virtualKeyCode) << 16);
    return static_cast<std::int32_t>(key);
}

std::int32_t KVKeyMap::LookupBinding(std::uint32_t character, std::int32_t virtualKeyCode) const {
    // A character beyond 16 bits would spill into the virtual-code half of the binding key.
    if (character > 0xFFFF) return KVKey::kCharacterKey;
    const auto found = mBindings.find(MakeBindingKey(character, virtualKeyCode));
    return found == mBindings.end() ? KVKey::kCharacterKey : found->second;
}

std::int32_t KVKeyMap::FindBinding(std::int32_t keyCode) const {
    for (const auto& [bindingKey, code] : mBindings) {
        if (code == keyCode) return bindingKey;
    }
    return 0;
}

std::int32_t KVKeyMap::FindCode(const std::string& name) const {
    for (const auto& [code, keyName] : mNames) {
        if (keyName == name) return code;
    }
    return KVKey::kCharacterKey;
}

std::string KVKeyMap::GetName(std::int32_t keyCode) const {
    const auto found = mNames.find(keyCode);
    return found == mNames.end() ? std::string() : found->second;
}

#pragma once
// The table of named keys: bindings from (character, virtual key code) to key codes, and the
// names of the key codes. Virtual key codes are the hardware codes the platform views report
// (the platform layer translates its native key events to them); the characters are the control
// characters that go with those keys.

#include <cstdint>
#include <map>
#include <string>

class KVKeyMap {
public:
    // The process-wide map, made on first use.
    static KVKeyMap& GetInstance();

    KVKeyMap(const KVKeyMap&) = delete;
    KVKeyMap& operator=(const KVKeyMap&) = delete;

    // The binding key of a character and a virtual key code: character | virtual code << 16.
    static std::int32_t MakeBindingKey(std::uint32_t character, std::int32_t virtualKeyCode);

    // Key code bound to the character and virtual key code; KVKey::kCharacterKey when none.
    std::int32_t LookupBinding(std::uint32_t character, std::int32_t virtualKeyCode) const;
    // The first binding key, in binding-key order, bound to the key code; 0 when none.
    std::int32_t FindBinding(std::int32_t keyCode) const;
    // The first key code, in code order, with this name; KVKey::kCharacterKey when none.
    std::int32_t FindCode(const std::string& name) const;
    // Name of the key code; empty when it has none.
    std::string GetName(std::int32_t keyCode) const;

    // One row of the key-map table.
    struct Row {
        std::int32_t keyCode;
        const char* name;
        std::uint32_t character;
        std::int32_t virtualKeyCode;
    };
    // Every binding of the key map, in table order (the keypad Enter is a second Enter row).
    static const Row* GetTable(std::size_t& count);

private:
    KVKeyMap();

    std::map<std::int32_t, std::int32_t> mBindings;
    std::map<std::int32_t, std::string> mNames;
};

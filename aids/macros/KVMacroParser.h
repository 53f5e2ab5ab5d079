#pragma once
// KVMacroParser: turns an alias typed in a screenplay into its macro.

#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "script/Typing/KVTypedCharacterHandler.h"

class KVMacroObject;
class KVSPText;

// Offered every character typed in a screenplay text before it goes in. An alias recognised the
// moment its last character is typed replaces the typed characters by its macro at once (and the
// character is not typed); an alias typed as a whole word is replaced when a word separator
// follows it (the separator is then typed as usual); an alias asking for confirmation leaves the
// text as typed and offers the macro, which Return accepts. Aliases compare as whole UTF-16
// units, with exact case under Match Case and ignoring case otherwise; the shortest alias ending
// with the typed character wins. Per-position tables of the aliases' last 32 units (by their low
// byte) reject most keys after a bit test or two; they are built from the text's own macro list
// and built again whenever that list's aliases change. Main thread only.
class KVMacroParser : public KVTypedCharacterHandler {
public:
    static constexpr int kLookBack = 32;

    static std::shared_ptr<KVMacroParser> GetInstance();

    // True when the character was used (an alias ending with it was replaced by its macro).
    bool HandleTypedCharacter(KVSPText& text, char16_t character) override;

    // The tables from the list; nothing when it is the list already loaded, unchanged.
    void LoadAliases(const std::vector<KVMacroObject>& macros);
    // The macro whose alias the typed character ends at the caret; null when none.
    const KVMacroObject* FindAliasEndingHere(KVSPText& text, char16_t character, int caret);
    static bool AliasEquals(const KVMacroObject& macro, const std::u16string& typed);
    // Whether the macro's alias works in the caret paragraph's element ("All", or no list, is
    // every element).
    static bool IsActiveHere(KVSPText& text, const KVMacroObject& macro);
    // The word ending at the offset (after the last separator before it).
    static std::u16string GetWordBeforeCaret(KVSPText& text, int offset);
    // Spaces, tabs, returns and the punctuation that ends a word.
    static bool IsSeparator(char16_t unit);
    // How often the tables were built (a list that did not change builds nothing).
    int GetLoadCount() const { return mLoads; }

private:
    struct Alias {
        std::u16string text;  // as stored, or upper-cased without Match Case
        std::int32_t options = 0;
        std::size_t index = 0;  // in the macro list
    };

    bool ApplyAlias(KVSPText& text, const KVMacroObject& macro, int caret, bool afterSeparator,
                    char16_t character);
    void ExpandWordBeforeSeparator(KVSPText& text, char16_t character, int caret);
    bool Loaded(const std::vector<KVMacroObject>& macros) const;

    // Row k: the low bytes of the units at distance k from the end of some alias.
    std::array<std::bitset<256>, kLookBack> mPositions;
    std::bitset<256> mFinal;
    std::vector<Alias> mAliases;
    // What the tables were built from: each macro's alias and options, in list order.
    std::vector<std::pair<std::string, std::int32_t>> mLoadedFrom;
    const std::vector<KVMacroObject>* mMacros = nullptr;
    int mLoads = 0;
};

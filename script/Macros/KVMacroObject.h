#pragma once
// KVMacroObject: one macro of a screenplay text.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Common/Streams/KVStreamObject.h"

// A text that typing can insert at once, with the element its paragraph takes and the element
// of the paragraph that follows it (a transition), both by element name; an empty name stands
// for none. The text's macro list holds macros by value; renaming or removing an element renames
// or clears the names its macros carry.
//
// The shortcut is stored as three flags, '1' or '0', for Shift, Command and Option, followed by
// the key's name (its character, or the key map's name of a named key): "0111" is
// Command-Option-1. Its text form, as the document file holds it, names Command "Ctrl" and
// Option "Alt": "Ctrl+Alt+1".
//
// The alias part replaces a typed trigger (the alias text) by the macro's text, under the alias
// options, in the elements of the activate-in list (element names, each followed by the
// separator byte 0xFF; empty for every element).
//
// Record: a version (int32), the name, the text, the element, the transition, the shortcut
// (strings) and the alias options (int32); the alias text and the activate-in list are kept in
// memory only (the document file stores them).
class KVMacroObject : public KVStreamObject {
public:
    static constexpr std::int32_t kVersion = 1;
    // Alias option bits.
    static constexpr std::int32_t kWordOnly = 1;
    static constexpr std::int32_t kConfirm = 2;
    static constexpr std::int32_t kMatchCase = 4;
    static constexpr std::int32_t kSmartReplace = 8;
    // Ends each element name of the activate-in list.
    static constexpr char kActivateInSeparator = '\xFF';

    KVMacroObject() = default;
    KVMacroObject(std::string name, std::string text, std::string element, std::string transition)
        : mName(std::move(name)),
          mText(std::move(text)),
          mElement(std::move(element)),
          mTransition(std::move(transition)) {}

    void Read(KVIStream& stream) override;
    void Write(KVOStream& stream) override;

    const std::string& GetName() const { return mName; }
    void SetName(const std::string& name) { mName = name; }
    const std::string& GetText() const { return mText; }
    void SetText(const std::string& text) { mText = text; }
    const std::string& GetElement() const { return mElement; }
    void SetElement(const std::string& element) { mElement = element; }
    const std::string& GetTransition() const { return mTransition; }
    void SetTransition(const std::string& transition) { mTransition = transition; }
    std::int32_t GetAliasOptions() const { return mAliasOptions; }
    void SetAliasOptions(std::int32_t options) { mAliasOptions = options; }
    bool HasAliasOption(std::int32_t bit) const { return (mAliasOptions & bit) != 0; }
    const std::string& GetShortcut() const { return mShortcut; }
    void SetShortcut(const std::string& shortcut) { mShortcut = shortcut; }
    // The shortcut's text form: "Ctrl+", "Shift+", "Alt+" for the flags set, then the key
    // character upper-cased (a key map's name as it is); empty for no shortcut.
    std::string GetShortcutText() const;
    // Takes the text form: each flag is set when the text holds its word ("Shift", "Ctrl",
    // "Alt"), and the key is what follows the last "+", or the text's last character when no
    // "+" is followed by anything. An empty text, or "None" (what a macro without a shortcut is
    // written as), gives no shortcut.
    void SetShortcutText(const std::string& text);

    const std::string& GetAliasText() const { return mAliasText; }
    void SetAliasText(const std::string& text) { mAliasText = text; }
    // The activate-in list in its stored form (names each followed by the separator).
    const std::string& GetActivateIn() const { return mActivateIn; }
    void SetActivateIn(const std::string& activateIn) { mActivateIn = activateIn; }
    // The element names of the activate-in list, in order; none means every element. Empty
    // names are left out.
    std::vector<std::string> GetActivateInNames() const;
    void SetActivateInNames(const std::vector<std::string>& names);

    // The first macro, in list order, whose alias is the text: byte for byte, or upper-cased
    // alike for a macro without Match Case; null when none.
    static const KVMacroObject* FindByAlias(const std::vector<KVMacroObject>& macros,
                                            const std::string& text);

    // Whether the shortcut asks for exactly these modifiers and this key name; a shortcut
    // without a key never matches.
    bool MatchesShortcut(bool shift, bool command, bool option, const std::string& keyName) const;

private:
    std::string mName;
    std::string mText;
    std::string mElement;
    std::string mTransition;
    // A new macro replaces its trigger smartly.
    std::int32_t mAliasOptions = kSmartReplace;
    std::string mShortcut;
    std::string mAliasText;
    std::string mActivateIn;
};

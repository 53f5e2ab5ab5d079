#pragma once
// KVCharacterHighlight: how a character's cues are highlighted, and the list of those settings.

#include <cstddef>
#include <string>
#include <vector>

#include "Common/Graphics/KVColor.h"

class KVScript;

// One character's highlight record in a screenplay text: the name, whether it is highlighted
// and the colour.
struct KVCharacterHighlight {
    std::string name;
    bool highlighted = false;
    KVColor color = KVColor::White;

    bool operator==(const KVCharacterHighlight& other) const = default;
};

// The highlight settings of a script's characters in their order. Names are matched ignoring
// case; a name without an entry reads as not highlighted, in white. Copied by value.
class KVCharacterHighlightList {
public:
    using Entries = std::vector<KVCharacterHighlight>;

    KVCharacterHighlightList() = default;
    explicit KVCharacterHighlightList(Entries entries) : mEntries(std::move(entries)) {}

    // The entry of the name; a name without one first gets the default entry, appended.
    KVCharacterHighlight GetHighlight(const std::string& name);
    // The entry of the name, or the default one for it; the list is not changed (drawing asks
    // this way and must leave the document as it was).
    KVCharacterHighlight LookUp(const std::string& name) const;
    void Add(const std::string& name, bool visible, const KVColor& color);
    std::size_t GetCount() const { return mEntries.size(); }
    // An index past the end throws std::out_of_range (also for the two edits below).
    KVCharacterHighlight GetAt(std::size_t index) const;
    void ToggleVisible(std::size_t index);
    // Another colour makes the entry visible; the colour it has already changes nothing.
    void SetColor(std::size_t index, const KVColor& color);
    // True when the list is not empty and every entry is visible.
    bool AreAllVisible() const;
    void ShowAll();
    void HideAll();
    const Entries& GetEntries() const { return mEntries; }

    // The list the highlight dialog edits: the script's speaking characters by name, each with
    // its stored entry or the default one. The stored list is not changed.
    static KVCharacterHighlightList ForScript(KVScript& script);

    bool operator==(const KVCharacterHighlightList& other) const = default;

private:
    const KVCharacterHighlight* Find(const std::string& name) const;

    Entries mEntries;
};

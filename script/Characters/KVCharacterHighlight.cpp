/*
 * Keeps highlight settings per character name and builds the list that the dialog edits. Lookups
 * go through Find, whereas edits go by index. ForScript joins the stored settings to the current
 * cast, working on its own copy.
 */
#include "script/Characters/KVCharacterHighlight.h"

#include <stdexcept>

#include "Common/Strings/KVString.h"
#include "script/Characters/KVCastListUtils.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPTextData.h"

// The first match wins, since Add does not look for duplicates. The pointer refers into mEntries
// and is good only until the list changes, so callers copy the entry out.
const KVCharacterHighlight* KVCharacterHighlightList::Find(const std::string& name) const {
    const KVString key(name);
    for (const KVCharacterHighlight& entry : mEntries)
        if (key.EqualsNoCase(KVString(entry.name))) return &entry;
    return nullptr;
}

KVCharacterHighlight KVCharacterHighlightList::GetHighlight(const std::string& name) {
    if (const KVCharacterHighlight* found = Find(name)) return *found;
    mEntries.push_back({name, false, KVColor::White});
    return mEntries.back();
}

KVCharacterHighlight KVCharacterHighlightList::LookUp(const std::string& name) const {
    const KVCharacterHighlight* found = Find(name);
    return found ? *found : KVCharacterHighlight{name, false, KVColor::White};
}

void KVCharacterHighlightList::Add(const std::string& name, bool visible, const KVColor& color) {
    mEntries.push_back({name, visible, color});
}

KVCharacterHighlight KVCharacterHighlightList::GetAt(std::size_t index) const {
    return mEntries.at(index);
}

void KVCharacterHighlightList::ToggleVisible(std::size_t index) {
    KVCharacterHighlight& entry = mEntries.at(index);
    entry.highlighted = !entry.highlighted;
}

void KVCharacterHighlightList::SetColor(std::size_t index, const KVColor& color) {
    KVCharacterHighlight& entry = mEntries.at(index);
    // Returning here also keeps a hidden entry hidden when its present colour is chosen again.
    if (entry.color == color) return;
    entry.color = color;
    entry.highlighted = true;
}

bool KVCharacterHighlightList::AreAllVisible() const {
    // Without this test the loop would report an empty list as all visible.
    if (mEntries.empty()) return false;
    for (const KVCharacterHighlight& entry : mEntries)
        if (!entry.highlighted) return false;
    return true;
}

void KVCharacterHighlightList::ShowAll() {
    for (KVCharacterHighlight& entry : mEntries) entry.highlighted = true;
}

void KVCharacterHighlightList::HideAll() {
    for (KVCharacterHighlight& entry : mEntries) entry.highlighted = false;
}

KVCharacterHighlightList KVCharacterHighlightList::ForScript(KVScript& script) {
    KVSPText* text = script.GetText();
    if (!text) return {};
    const KVCharacterHighlightList stored(KVSPTextData::Of(*text).GetCharacterHighlights());
    const KVCastMemberList cast =
        KVCastListUtils::Sort(KVCastListUtils(script).GetScriptCastList(), KVScript::kAlphabetical, {});
    KVCharacterHighlightList list;
    // The cast decides what is listed, so a stored entry whose name is no longer a speaking member
    // is left out.
    for (const KVCastMember& member : cast.GetMembers()) {
        if (!member.speaking) continue;
        // A stored entry brings its own spelling: "Anna" stored for the member "ANNA" is listed as
        // "Anna".
        const KVCharacterHighlight entry = stored.LookUp(member.name);
        list.Add(entry.name, entry.highlighted, entry.color);
    }
    return list;
}

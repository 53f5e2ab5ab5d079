/*
 * Edits stay in a working list until Accept merges them into the script's stored highlights by
 * name. A second list keeps the state at opening, and comparing the two decides whether there is
 * anything to write. Row numbers are cast to an unsigned index, so a negative row turns into a
 * huge one and fails the list's range check.
 */
#include "script/Characters/KVHighlightCharactersDlg.h"

#include <vector>

#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Strings/KVString.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "FolioText/Text/KVFolioText.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPTextData.h"
#include "script/Text/KVSPTextParts.h"

// mList copies mOpened, which relies on mOpened being declared first in the class.
KVHighlightCharactersDlg::KVHighlightCharactersDlg(KVScript& script)
    : mScript(script), mOpened(KVCharacterHighlightList::ForScript(script)), mList(mOpened) {
    KVUsageAnalytics::TrackEvent("Highlight Characters", std::string(), std::string());
}

void KVHighlightCharactersDlg::ToggleVisible(int row) {
    mList.ToggleVisible(static_cast<std::size_t>(row));
}

bool KVHighlightCharactersDlg::ChooseColor(int row, const KVColor& color) {
    const KVCharacterHighlight before = mList.GetAt(static_cast<std::size_t>(row));
    // Without this test, picking a hidden row's own colour again would switch the row on.
    if (before.color == color) return false;
    mList.SetColor(static_cast<std::size_t>(row), color);
    return true;
}

bool KVHighlightCharactersDlg::SetDisplayAll(DisplayAll state) {
    if (state == DisplayAll::kMixed) return false;
    const KVCharacterHighlightList before = mList;
    if (state == DisplayAll::kOn)
        mList.ShowAll();
    else
        mList.HideAll();
    return !(before == mList);
}

KVHighlightCharactersDlg::DisplayAll KVHighlightCharactersDlg::GetDisplayAll() const {
    // Never answers kMixed: with two of three rows visible the box shows off.
    return mList.AreAllVisible() ? DisplayAll::kOn : DisplayAll::kOff;
}

int KVHighlightCharactersDlg::FindRowWithName(const std::string& name) const {
    const KVCharacterHighlightList::Entries& entries = mList.GetEntries();
    for (std::size_t row = 0; row < entries.size(); ++row)
        if (entries[row].name == name) return static_cast<int>(row);
    return -1;
}

bool KVHighlightCharactersDlg::Accept() {
    if (!IsChanged()) return false;
    // Characters not listed (not speaking now, or gone from the script) keep their entries, so
    // that a character brought back finds its colour again.
    KVSPText* text = mScript.GetText();
    if (!text) return false;
    std::vector<KVCharacterHighlight> stored = KVSPTextData::Of(*text).GetCharacterHighlights();
    for (const KVCharacterHighlight& edited : mList.GetEntries()) {
        bool found = false;
        for (KVCharacterHighlight& entry : stored) {
            // Names match ignoring case and the stored spelling stays: an edited "ANNA" updates a
            // stored "Anna". Only the first match is updated.
            if (!KVString(entry.name).EqualsNoCase(KVString(edited.name))) continue;
            entry.highlighted = edited.highlighted;
            entry.color = edited.color;
            found = true;
            break;
        }
        // Once anything has changed, untouched rows without a stored entry are added too.
        if (!found) stored.push_back(edited);
    }
    mScript.SetCharacterHighlights(stored);
    // Done before posting, so observers find the dialog unchanged and a second Accept answers
    // false.
    mOpened = mList;
    KVNotificationCenter::GetInstance().PostNotification(
        KVFolioText::kTextChanged, KVSPTextParts::Of(*text).GetPagedText().GetSubjectSender());
    return true;
}

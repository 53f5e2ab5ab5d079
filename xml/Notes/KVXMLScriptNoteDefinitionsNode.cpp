/*
 * Loads the note manager's marker definitions from the document and saves them back. Read empties
 * the manager's own vector, which the inherited loop refills through ReadItem, and only then turns
 * the active id into an index, since that needs the finished list. Write turns the index back into
 * an id.
 */
#include "xml/Notes/KVXMLScriptNoteDefinitionsNode.h"

#include <algorithm>
#include <string>
#include <vector>

#include "Common/Strings/KVString.h"
#include "script/Notes/KVNoteMarker.h"
#include "script/Notes/KVScriptNoteMgr.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Scopes/KVXMLNewNode.h"
#include "xml/Scopes/KVXMLReadNode.h"
#include "xml/Values/KVXMLUtils.h"

namespace {

constexpr const char* kElement = "ScriptNoteDefinitions";
constexpr const char* kItem = "ScriptNoteDefinition";

// The first character of the text as one UTF-16 unit; 0 for an empty text or a character that
// takes two units.
char16_t MarkerOf(const std::string& text) {
    const std::u16string units = KVString(text).ToUTF16();
    if (units.empty()) return 0;
    const char16_t first = units.front();
    // Units from 0xD800 to 0xDFFF are halves of a surrogate pair and mean nothing alone: "§x"
    // gives 0x00A7, while U+1F600, stored as D83D DE00, gives 0.
    return first >= 0xD800 && first <= 0xDFFF ? 0 : first;
}

std::string TextOf(char16_t marker) {
    if (marker == 0) return {};
    return KVString::FromUTF16(&marker, 1).ToStdString();
}

}  // namespace

void KVXMLScriptNoteDefinitionsNode::Read() {
    std::vector<KVNoteMarker>& markers = mNotes.GetNoteMarkers();
    markers.clear();
    KVXMLReadNode node(GetDocument(), kElement);
    if (node.Exists()) KVXMLCollectionReader::Read(kItem);
    // Keeps index 0 valid, also when the element is there but each of its items was dropped.
    if (markers.empty()) markers.emplace_back();
    if (node.Exists()) {
        ReadActive();
    } else {
        mNotes.SetActiveMarkerIndex(0);
    }
    mLeftOut.Tell();
}

void KVXMLScriptNoteDefinitionsNode::ReadItem() {
    const KVXML& document = GetDocument();
    const int id = document.GetIntAttribute("ID");
    if (id < 0) {
        mLeftOut.Count();
        return;
    }
    KVNoteMarker marker;
    marker.SetID(id);
    marker.SetName(document.GetAttribute("Name"));
    const std::string text = document.GetAttribute("Marker");
    if (!text.empty()) marker.SetMarker(MarkerOf(text));
    const std::string color = document.GetAttribute("Color");
    // A damaged colour is counted, yet the definition stays with whatever ToColor makes of the
    // text; an empty one is not counted.
    if (!color.empty() && !KVXMLUtils::IsColorString(color)) mLeftOut.Count();
    marker.SetColor(KVXMLUtils::ToColor(color));
    std::vector<KVNoteMarker>& markers = mNotes.GetNoteMarkers();
    const auto same = std::find_if(markers.begin(), markers.end(),
                                   [id](const KVNoteMarker& kept) { return kept.GetID() == id; });
    // Replacing in place keeps the first position: ids 3, 5, 3 leave 3, 5, with the values of the
    // last 3.
    if (same != markers.end()) {
        *same = marker;
    } else {
        markers.push_back(marker);
    }
}

// The definition whose id is "Active" becomes the active one, the first when none has it.
void KVXMLScriptNoteDefinitionsNode::ReadActive() {
    const int active = GetDocument().GetIntAttribute("Active");
    const std::vector<KVNoteMarker>& markers = mNotes.GetNoteMarkers();
    const auto found = std::find_if(markers.begin(), markers.end(), [active](const KVNoteMarker& marker) {
        return marker.GetID() == active;
    });
    // With ids 4, 7, 9, an "Active" of 7 gives index 1 and an "Active" of 8 gives 0.
    mNotes.SetActiveMarkerIndex(found == markers.end() ? 0 : static_cast<int>(found - markers.begin()));
}

void KVXMLScriptNoteDefinitionsNode::Write() {
    const std::vector<KVNoteMarker>& markers = mNotes.GetNoteMarkers();
    if (markers.empty()) return;
    const auto active = static_cast<std::size_t>(mNotes.GetActiveMarkerIndex());
    KVXMLNewNode node(GetDocument(), kElement);
    // The clamp keeps at() from throwing on a stale index: 5 among three definitions picks the
    // last. The early return above keeps size() - 1 from wrapping.
    node.SetIntAttribute("Active", markers.at(std::min(active, markers.size() - 1)).GetID());
    for (const KVNoteMarker& marker : markers) {
        KVXMLNewNode item(GetDocument(), kItem);
        item.SetIntAttribute("ID", marker.GetID());
        item.SetAttribute("Name", marker.GetName());
        item.SetAttribute("Marker", TextOf(marker.GetMarker()));
        item.SetAttribute("Color", KVXMLUtils::FromColor(marker.GetColor()));
    }
}

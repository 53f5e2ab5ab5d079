/*
 * Stores a document window's frame and mode as attributes of one element and hands them back to
 * the document on a read. Numbers are parsed leniently, bad ones becoming 0, and the frame is then
 * checked as a whole, so that damaged sizes end in no change to the window.
 */
#include "xml/Nodes/KVXMLWindowStateNode.h"

#include <charconv>
#include <string>

#include "Common/Document/KVDocument.h"
#include "Common/UI/KVWindowState.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Scopes/KVXMLNewNode.h"
#include "xml/Scopes/KVXMLReadNode.h"
#include "xml/Values/KVXMLWord.h"

namespace {

constexpr const char* kElement = "WindowState";

// Normal has no row, being the fallback both ways: a mode not listed is written as "Normal", and
// an unknown or missing word reads as kNormal.
const KVXMLWord<int> kModeWords[] = {
    {KVWindowState::kMaximized, "Maximized"},
    {KVWindowState::kMinimized, "Minimized"},
};
constexpr const char* kNormalWord = "Normal";

std::string WordOfMode(int mode) {
    return KVXMLWords::WordOf(kModeWords, mode, kNormalWord);
}

int ModeOfWord(const std::string& word) {
    return KVXMLWords::ValueOf(kModeWords, word, KVWindowState::kNormal);
}

// The attribute's leading decimal integer (after blanks and a plus sign, as "%d" reads it); 0
// when it has none or does not fit an int.
int ReadCoordinate(const KVXML& document, const char* attribute) {
    const std::string text = document.GetAttribute(attribute);
    const char* first = text.data();
    const char* last = first + text.size();
    while (first != last && (*first == ' ' || (*first >= '\t' && *first <= '\r'))) ++first;
    // from_chars takes a minus sign but neither blanks nor a plus, hence the skipping before it.
    if (first != last && *first == '+') ++first;
    int value = 0;
    const auto result = std::from_chars(first, last, value);
    // Parsing stops at the first character that is no digit, so " +640px" gives 640; "99999999999"
    // is out of an int's range and gives 0.
    return result.ec == std::errc() ? value : 0;
}

// A negative size becomes 0, which makes the frame empty and so refused by Read; coordinates keep
// their sign.
int ReadSize(const KVXML& document, const char* attribute) {
    const int value = ReadCoordinate(document, attribute);
    return value < 0 ? 0 : value;
}

}  // namespace

void KVXMLWindowStateNode::Write() {
    const KVWindowState state = mOwner.GetWindowState();
    const KVGenericRect<int>& frame = state.GetFrame();
    KVXMLNewNode node(mDocument, kElement);
    node.SetIntAttribute("Left", frame.x);
    node.SetIntAttribute("Top", frame.y);
    node.SetIntAttribute("Width", frame.width);
    node.SetIntAttribute("Height", frame.height);
    node.SetAttribute("Mode", WordOfMode(state.GetDisplayState()));
}

void KVXMLWindowStateNode::Read() {
    KVXMLReadNode node(mDocument, kElement);
    if (!node.Exists()) return;
    const KVGenericRect<int> frame(ReadCoordinate(mDocument, "Left"), ReadCoordinate(mDocument, "Top"),
                                   ReadSize(mDocument, "Width"), ReadSize(mDocument, "Height"));
    // Leaves before the mode is looked at: a "Maximized" window with the width "abc" is not
    // maximized either.
    if (frame.IsEmpty()) return;
    mOwner.ApplyWindowState(KVWindowState(ModeOfWord(node.GetAttribute("Mode")), frame, true));
}

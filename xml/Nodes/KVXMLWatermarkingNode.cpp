/*
 * Moves a watermark's settings between the document and the watermark object, reading and writing
 * the same names. On a read, one count of unreadable numbers is carried through the opacity and
 * the image height and told at the end, so that two bad numbers give one warning. Each child is
 * read in a scope of its own, which brings the cursor back to the "Watermarking" element for the
 * next.
 */
#include "xml/Nodes/KVXMLWatermarkingNode.h"

#include <string>

#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Paged/KVWatermark.h"
#include "FolioText/Text/KVFolioText.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Readers/KVXMLLeftOut.h"
#include "xml/Readers/KVXMLStringVectorCollectionReader.h"
#include "xml/Scopes/KVXMLNewNode.h"
#include "xml/Scopes/KVXMLReadNode.h"
#include "xml/Text/KVXMLText.h"

namespace {

constexpr const char* kOpacity = "Opacity";
constexpr const char* kPosition = "Position";
constexpr const char* kTextChild = "DynamicContent";
constexpr const char* kDistributionChild = "Distribution";
constexpr const char* kNameItem = "Name";
constexpr const char* kImageChild = "WatermarkImage";
constexpr const char* kHeight = "Height";

// The text's leading integer; -1, counted as left out, when it starts with none.
int ToInt(const std::string& text, KVXMLLeftOut& leftOut) {
    const int value = KVString(text).ToInt();
    // ToInt answers -1 both for a text without a number and for a real "-1"; the second conversion
    // tells them apart, so that a stored "-1" is not counted.
    if (value == -1 && KVString(text).ToLong() != -1) leftOut.Count();
    return value;
}

}  // namespace

void KVXMLWatermarkingNode::Read() {
    KVXMLReadNode node(mDocument, kElementName);
    if (!node.Exists()) return;
    KVXMLLeftOut leftOut(kWatermarkDataWords);
    // Asked first, since a missing attribute would otherwise go through ToInt and overwrite the
    // opacity.
    if (mDocument.HasAttribute(kOpacity)) mWatermark.SetOpacity(ToInt(node.GetAttribute(kOpacity), leftOut));
    if (mDocument.HasAttribute(kPosition)) mWatermark.SetPosition(node.GetAttribute(kPosition));
    ReadText();
    ReadDistribution();
    ReadImage(leftOut);
    leftOut.Tell();
}

void KVXMLWatermarkingNode::ReadText() {
    {
        // A probe that closes before the text is read, because ReadElement goes to the child by
        // its name from the parent. Without the child the method returns before the removal below,
        // and the present text stays.
        const KVXMLReadNode child(mDocument, kTextChild);
        if (!child.Exists()) return;
    }
    // The file's text replaces the one there, rather than following it.
    KVFolioText& text = *mWatermark.GetText();
    if (text.GetTextLength() > 0) text.RemoveRange(KVRangeSpec(0, text.GetTextLength()));
    KVXMLText(mDocument, &text).ReadElement(kTextChild);
}

void KVXMLWatermarkingNode::ReadDistribution() {
    KVXMLReadNode node(mDocument, kDistributionChild);
    if (!node.Exists()) return;
    KVXMLStringVectorCollectionReader names(mDocument);
    names.Read(kNameItem);
    // Replaces the whole list rather than adding to it; an absent element has returned above and
    // leaves the names alone.
    mWatermark.SetDistribution(names.GetStrings());
}

void KVXMLWatermarkingNode::ReadImage(KVXMLLeftOut& leftOut) {
    KVXMLReadNode node(mDocument, kImageChild);
    if (!node.Exists()) return;
    mWatermark.SetHeight(ToInt(node.GetAttribute(kHeight), leftOut));
    // Only the reference is kept: what it names is opened by the user's own action, never here.
    mWatermark.SetImage(node.GetText());
}

void KVXMLWatermarkingNode::Write() {
    KVXMLNewNode node(mDocument, kElementName);
    node.SetIntAttribute(kOpacity, mWatermark.GetOpacity());
    node.SetAttribute(kPosition, mWatermark.GetPosition());
    KVXMLText(mDocument, mWatermark.GetText()).WriteElement(kTextChild, {});
    WriteDistribution();
    WriteImage();
}

void KVXMLWatermarkingNode::WriteDistribution() {
    // Written for an empty list too: a later read then sets the empty list, where a missing
    // element would keep the names already there.
    KVXMLNewNode node(mDocument, kDistributionChild);
    for (const std::string& name : mWatermark.GetDistribution()) {
        KVXMLNewNode item(mDocument, kNameItem);
        // An empty name still gets its item, which keeps the count and order: "Ann", "" and "Bob"
        // give three items, the middle one without text.
        if (!name.empty()) item.AddText(name);
    }
}

void KVXMLWatermarkingNode::WriteImage() {
    KVXMLNewNode node(mDocument, kImageChild);
    node.SetIntAttribute(kHeight, mWatermark.GetHeight());
    const std::string image = mWatermark.GetImage();
    // Without an image the element still stands and carries the height.
    if (!image.empty()) node.AddText(image);
}

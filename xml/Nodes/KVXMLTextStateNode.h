#pragma once
// KVXMLTextStateNode: the zoom, selection and invisibles switch of a text, as "TextState".

class KVTextInterface;
class KVXML;

// "Scaling" (the zoom as one of the percentages the zoom menu offers), "Selection" ("start,end")
// and "ShowInvisibles". Made on the stack for one read or write with the cursor on the element
// holding "TextState" (the root, or a title page), where it ends.
class KVXMLTextStateNode {
public:
    // Neither is owned.
    KVXMLTextStateNode(KVXML& document, KVTextInterface& text) : mDocument(document), mText(text) {}
    KVXMLTextStateNode(const KVXMLTextStateNode&) = delete;
    KVXMLTextStateNode& operator=(const KVXMLTextStateNode&) = delete;
    virtual ~KVXMLTextStateNode() = default;

    void Write();
    // Sets the zoom, then the selection (cut to the text, and posting "Selection Changed" with the
    // text as sender), then the invisibles switch; without the element, ApplyDefaults.
    void Read();
    // Zoom 1000, a caret at offset 0, invisibles hidden; posts nothing.
    void ApplyDefaults();

    // The percentage written for a zoom in thousandths, and the zoom read for a percentage.
    static int ScalingOfZoom(int zoom);
    static int ZoomOfScaling(int scaling);

private:
    KVXML& mDocument;
    KVTextInterface& mText;
};

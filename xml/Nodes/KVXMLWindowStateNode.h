#pragma once
// KVXMLWindowStateNode: the frame and mode of a document's window, as "WindowState".

class KVDocument;
class KVXML;

// "Left", "Top", "Width", "Height" (screen points) and "Mode" ("Normal", "Maximized",
// "Minimized"). Made on the stack for one read or write with the cursor on the root, where it
// ends.
class KVXMLWindowStateNode {
public:
    // Neither is owned.
    KVXMLWindowStateNode(KVXML& document, KVDocument& owner) : mDocument(document), mOwner(owner) {}
    KVXMLWindowStateNode(const KVXMLWindowStateNode&) = delete;
    KVXMLWindowStateNode& operator=(const KVXMLWindowStateNode&) = delete;

    void Write();
    // Hands the stored state to the document (whose delegate may refuse it) when its width and
    // height are both above 0; otherwise the window stays as it is. The origin may be negative
    // (a screen left of or above the main one); a negative size, a missing or unreadable value
    // reads as 0.
    void Read();

private:
    KVXML& mDocument;
    KVDocument& mOwner;
};

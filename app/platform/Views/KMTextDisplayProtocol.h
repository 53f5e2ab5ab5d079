#pragma once
// KMTextDisplayProtocol: what a view that shows a text display answers about it.

class KVTextDisplay;

// The focused view that shows a text display (the text view, the summary editors of the scene
// panes) wins over the front window's active panel where the program asks for the text the user
// types into.
class KMTextDisplayProtocol {
public:
    virtual ~KMTextDisplayProtocol() = default;

    // The display the view shows; null when it has none.
    virtual KVTextDisplay* GetTextDisplay() const = 0;

protected:
    KMTextDisplayProtocol() = default;
    KMTextDisplayProtocol(const KMTextDisplayProtocol&) = default;
    KMTextDisplayProtocol& operator=(const KMTextDisplayProtocol&) = default;
};

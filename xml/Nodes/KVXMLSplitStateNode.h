#pragma once
// KVXMLSplitStateNode: the panels of a screenplay's window, as "SplitState".

#include <cstdint>
#include <string>

class KVFontTable;
class KVIndexCardPrefs;
class KVSPDocument;
class KVSplitPanel;
class KVSplitPanels;
class KVSplitViewHost;
class KVSplitViewState;
class KVXML;

// The split mode, the active panel, the divider position and the index cards across, then one
// element per panel of the window (the second only while it is split), each with the index-card
// font as "FontSpec". The window is reached through the platform document (KVSplitViewHost).
// Made on the stack for one read or write with the cursor on the root, where it ends. Main thread
// only: reading lays out the window.
class KVXMLSplitStateNode {
public:
    // None is owned. The font table tells which index-card fonts are installed.
    KVXMLSplitStateNode(KVXML& document, KVSPDocument& screenplay);
    KVXMLSplitStateNode(KVXML& document, KVSPDocument& screenplay, const KVFontTable& fonts);
    KVXMLSplitStateNode(const KVXMLSplitStateNode&) = delete;
    KVXMLSplitStateNode& operator=(const KVXMLSplitStateNode&) = delete;

    // The document's saved split state and, when there is a window, its panels.
    void Write();
    // A window is first reset to one script panel in page view; the element then lays it out,
    // unless the layout it describes is not one a window can show (the reset layout stays). The
    // index-card font and count are read also without a window. A family that is not installed
    // becomes "Courier Korvel" 9 points; a count outside 1 to 9 becomes 2.
    void Read();

private:
    void WritePanel(const KVSplitPanel& panel);
    KVSplitViewState ReadState();
    void ReadPanel(int number, KVSplitPanels* panels);
    void ReadIndexCardFont();
    KVIndexCardPrefs& Prefs() const;
    KVSplitViewHost* Host() const;
    KVSplitPanels* Panels() const;

    KVXML& mDocument;
    KVSPDocument& mScreenplay;
    const KVFontTable& mFonts;
};

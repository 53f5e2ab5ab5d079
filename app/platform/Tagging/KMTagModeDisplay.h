#pragma once
// KMTagModeDisplay: what the program shows when tag mode changes.

// Whichever way tag mode goes on or off (the Script menu, the navigator's button, the reformat
// dialog, a collaboration session forbidding tagging), the front document's window is drawn
// again, so that the tags' colours show exactly while tag mode is on; the first tag made after
// tag mode went on brings the navigator's "Tags" tab forward, once the change is complete.
// Main thread only.
namespace KMTagModeDisplay {

// Fills tag mode's redraw and show-tags-tab actions (the program's start-up).
void Install();
// Empties them again.
void Uninstall();
// Draws the front document's window again (what tag mode's redraw does).
void RedrawFrontDocument();

}  // namespace KMTagModeDisplay

#pragma once
// The command-id tables of the text commands: one place that maps menu and toolbar ids to text
// attributes, used by the text views, the toolbar and the board edit controls alike.

#include <cstdint>
#include <string>

namespace KVFolioCommandTables {

// Character style bits of a style command: 402 bold, 403 italic, 404 underline, 1900 .. 1908 the
// further styles; every other id (401 plain among them) gives 0.
std::int32_t StyleBitsForCommand(int commandID);
// Style bits of an entry of the style menu (0 .. 13; the separator and other indexes give 0).
std::int32_t StyleBitsForMenuIndex(int index);
// The usage-event name of a style (the empty name for bits outside the table).
std::string StyleEventName(std::int32_t styleBits);
// Alignment of 412 .. 415 (left, centre, right, full); every other id gives left.
int AlignmentForCommand(int commandID);
// Line spacing (16.16) ↔ spacing menu index 1 .. 4; -1 / 0 outside the table.
int SpacingMenuIndex(std::int32_t spacing);
std::int32_t SpacingForMenuIndex(int index);
// Zoom menu index 1 .. 5 → zoom level; the zoom level text → zoom menu position 0 .. 4.
int ZoomForMenuIndex(int index);
int ZoomMenuPosition(const std::string& zoomText);

}  // namespace KVFolioCommandTables

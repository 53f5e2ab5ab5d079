#pragma once
// KMBeatBoardPDFWriter: a beat board written as a PDF file, as its board view draws it.

class KVDisplayBoard;
class KVFileSpec;

// One page the size of the board's cards with a margin around them (a board without cards: one
// card's size), drawn at 100 percent by a board view of its own, whatever the board's zoom.
// Main thread only.
namespace KMBeatBoardPDFWriter {

// The margin around the cards, in points.
inline constexpr int kMargin = 20;

// False, writing nothing, when the file cannot be written.
bool Write(KVDisplayBoard& board, const KVFileSpec& target);
// Makes Write the writer of the beat board's PDF export.
void Install();

}  // namespace KMBeatBoardPDFWriter

#pragma once
// The port's side of the kept line pictures (engine/port/TELinePictures.h).

#include <QPainter>

#include <vector>

#include "engine/port/TELinePictures.h"

namespace TextEngine {

// The rows of a line from its top to its bottom, in painter coordinates: the lines of a text tile
// its pages, so a line's picture holds those rows. Its box's columns, from left to right.
struct LineBand {
    double top = 0;
    double bottom = 0;
    double left = 0;
    double right = 0;
};

// Draws the glyphs of a line with the painter from the line's kept picture, or into a new one
// that is then kept, and answers true; answers false, drawing nothing, where pictures are not
// used (no scope, a painter that is not on pixels or records what it draws, a transform other
// than a scale and a move); the caller then draws the glyphs itself.
bool DrawLineFromPicture(QPainter& painter, const std::vector<LineGlyphs>& line, const LineBand& band);

}  // namespace TextEngine

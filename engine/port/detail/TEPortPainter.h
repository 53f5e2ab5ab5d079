#pragma once
// The Qt side of the drawing procedures: the painter of a port record and the raw fonts that
// draw the faces the port measures with.

#include "engine/core/TEGeometry.h"
#include "engine/port/TEPort.h"

#include <QColor>
#include <QPainter>
#include <QRawFont>

#include <string>

namespace TextEngine {

class FontFace;
struct PortRecord;

// The painter of the record's context: the application's painter, or one the drawing bracket
// opened on the record's bitmap. Null when there is none.
QPainter* PortPainter(const PortRecord* record);
// Opens (depth counted) and closes the painter of a bitmap context while a bracket is open.
void RetainBitmapPainter(PortRecord* record);
void ReleaseBitmapPainter(PortRecord* record);

// The painter of the engine's current port record, or null. The runs of a line that wait to be
// drawn together (TEPortLineBatch.h) are drawn first, so that what is painted next goes over them.
QPainter* CurrentPainter(const Document* doc);
// The same painter, the waiting runs left waiting: for the drawing of a run, which joins them.
QPainter* CurrentPainterKeepingBatch(const Document* doc);

// The face's file registered with the application font database and opened from it, so that
// glyph runs reach PDF output as text; at the face's size in points. Invalid without a GUI
// application or when the file cannot be registered.
QRawFont RawFontFor(const FontFace& face);
// The same for a font file and a size in points (the platform's graphics draw with it too).
QRawFont RawFontForFile(const std::string& path, int index, double size);

QColor ToQColor(const PortColor& color);
QColor ToQColor(const Color& color);
QRectF ToQRect(const Rect& rect);

// A 1-unit line without antialiasing: the pixel row at y from x for width units.
void FillHorizontalLine(QPainter* painter, double x, double y, double width, const QColor& color);

}  // namespace TextEngine

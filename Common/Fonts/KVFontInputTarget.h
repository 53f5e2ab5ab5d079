#pragma once
// KVFontInputTarget: the text that typed characters go into, as the language utilities see it.

class KVFontDesc;
class KVRangeSpec;

// What the language utilities need of a text to switch the font of its selection before typed
// characters are inserted: suspending and resuming its drawing, and applying a character format
// to a range. The text objects implement it (alongside their text interface).
class KVFontInputTarget {
public:
    virtual ~KVFontInputTarget() = default;

    // Raises the drawing-suspension counter by one.
    virtual void SuspendDrawing() = 0;
    // Lowers the counter by one; with redraw 1, redraws once drawing is no longer suspended.
    virtual void ResumeDrawing(int redraw) = 0;
    // Applies the valid fields of the format to the range (resolved against the text) as one
    // undo step.
    virtual void SetFontDesc(const KVFontDesc& format, const KVRangeSpec& range, int flag) = 0;
};

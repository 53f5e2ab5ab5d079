#pragma once
// KVPrintContextImp: the platform side of one print or PDF document being produced.

#include <string>

#include "Common/Graphics/KVGeometry.h"

class KVGraphics;

// What a platform implements so that a print job can produce pages: a document is begun once,
// then each page is bracketed by BeginPage and EndPage and drawn through the graphics that
// CreateGraphics makes. Rectangles are in points, y downward from the paper's top-left corner.
class KVPrintContextImp {
public:
    using Point = KVGenericPoint<int>;
    using Rect = KVGenericRect<int>;

    KVPrintContextImp() = default;
    KVPrintContextImp(const KVPrintContextImp&) = delete;
    KVPrintContextImp& operator=(const KVPrintContextImp&) = delete;
    virtual ~KVPrintContextImp() = default;

    // Begins the document under the job name `title` (UTF-8); false when it cannot begin.
    virtual bool BeginDocument(const std::string& title) = 0;
    // Ends the document; false when the output could not be completed.
    virtual bool EndDocument() = 0;
    virtual void BeginPage() = 0;
    virtual void EndPage() = 0;
    // A graphics for the current page whose bounds are {0, 0, paper width, paper height}
    // (width and height exchanged for landscape).
    virtual KVGraphics CreateGraphics() = 0;
    // The whole sheet, origin (0, 0).
    virtual Rect GetPaperRect() = 0;
    // The paper inset by 8 points on each side.
    virtual Rect GetPageRect() = 0;
    // The origin to give the page's graphics so that logical (0, 0) is the paper's top-left corner.
    virtual Point GetPageOrigin() = 0;
    // A custom paper of the rectangle's width and height, keeping the orientation.
    virtual void SetPaperSize(const Rect& rect) = 0;
    // True when the output goes to a file or a preview rather than a printer.
    virtual bool PrintsToFile() = 0;
    // Completes output that spans several documents (a PDF file written by several jobs); false
    // when it cannot be completed. Contexts whose EndDocument completes the output answer true.
    virtual bool FinishOutput() { return true; }
};

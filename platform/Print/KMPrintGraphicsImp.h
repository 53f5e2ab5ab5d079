#pragma once
// KMPrintGraphicsImp: the graphics of a print or PDF page.

#include "platform/Graphics/KMGraphicsImp.h"

// A KMGraphicsImp over the painter of a page that reports that it draws for a printer.
class KMPrintGraphicsImp : public KMGraphicsImp {
public:
    using KMGraphicsImp::KMGraphicsImp;
    bool IsPrinting() const override { return true; }
};

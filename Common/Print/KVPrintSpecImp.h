#pragma once
// KVPrintSpecImp: the platform side of the user's print settings.

#include <memory>
#include <string>

#include "Common/Graphics/KVGeometry.h"

class KVPrintContextImp;

// The user's print settings (page range, orientation, paper) as the platform keeps them, and the
// maker of print contexts over them. The base keeps the page-range text ("" means all pages).
class KVPrintSpecImp {
public:
    KVPrintSpecImp() = default;
    KVPrintSpecImp(const KVPrintSpecImp&) = delete;
    KVPrintSpecImp& operator=(const KVPrintSpecImp&) = delete;
    virtual ~KVPrintSpecImp() = default;

    // A new print context over these settings, owned by the caller (never null).
    virtual std::unique_ptr<KVPrintContextImp> CreatePrintContext() = 0;
    // The page range to print as text: "" for all pages, else e.g. "2-3". The base answers the
    // stored text.
    virtual std::string GetPageRangeText() const { return mPageRangeText; }
    // Landscape orientation; the base does nothing.
    virtual void SetLandscape() {}
    // The default (portrait) orientation; the base does nothing.
    virtual void SetOrientationDefault() {}
    // A paper of `width` × `height` inches; the base does nothing.
    virtual void SetPaperSize(double width, double height) {
        static_cast<void>(width);
        static_cast<void>(height);
    }

    // The paper's width and height in points as printed (orientation applied); the base answers
    // US Letter, 612 × 792.
    virtual KVGenericDimension<double> GetPaperSizeInPoints() const { return {612.0, 792.0}; }

    const std::string& GetStoredPageRangeText() const { return mPageRangeText; }
    void SetPageRangeText(const std::string& text) { mPageRangeText = text; }

private:
    std::string mPageRangeText;
};

// The do-nothing specification: its contexts are KVNullPrintContextImp.
class KVNullPrintSpecImp : public KVPrintSpecImp {
public:
    std::unique_ptr<KVPrintContextImp> CreatePrintContext() override;
};

#pragma once
// KVPrintSpec: handle of the user's print settings.

#include <memory>
#include <string>

#include "Common/Graphics/KVGeometry.h"

class KVPrintContext;
class KVPrintSpecImp;

// A value handle over a shared KVPrintSpecImp: copies share the settings. A default-constructed
// handle holds a KVNullPrintSpecImp, whose contexts print nothing.
class KVPrintSpec {
public:
    KVPrintSpec();
    // Shares (or, from a unique_ptr, takes) the implementation; null gives a null specification.
    explicit KVPrintSpec(std::shared_ptr<KVPrintSpecImp> imp);

    KVPrintContext CreatePrintContext() const;
    std::string GetPageRangeText() const;
    void SetPageRangeText(const std::string& text);
    void SetLandscape();
    // Back to the platform's default orientation (portrait).
    void SetOrientationDefault();
    // Inches.
    void SetPaperSize(double width, double height);
    // Points, orientation applied.
    KVGenericDimension<double> GetPaperSizeInPoints() const;

    // Borrowed; never null.
    KVPrintSpecImp* GetImp() const { return mImp.get(); }
    const std::shared_ptr<KVPrintSpecImp>& GetSharedImp() const { return mImp; }

private:
    std::shared_ptr<KVPrintSpecImp> mImp;
};

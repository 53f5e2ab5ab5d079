#pragma once
// KVPrintContext: handle of one print or PDF document being produced.

#include <memory>
#include <string>

#include "Common/Graphics/KVGeometry.h"

class KVGraphics;
class KVPrintContextImp;

// A value handle over a shared KVPrintContextImp: copies share the implementation, which is
// deleted with the last copy. A default-constructed handle holds a KVNullPrintContextImp.
class KVPrintContext {
public:
    using Point = KVGenericPoint<int>;
    using Rect = KVGenericRect<int>;

    KVPrintContext();
    // Shares (or, from a unique_ptr, takes) the implementation; null gives a null context.
    explicit KVPrintContext(std::shared_ptr<KVPrintContextImp> imp);

    bool BeginDocument(const std::string& title);
    bool EndDocument();
    void BeginPage();
    void EndPage();
    // The implementation's graphics with its origin set to GetPageOrigin.
    KVGraphics CreateGraphics();
    Rect GetPaperRect() const;
    Rect GetPageRect() const;
    Point GetPageOrigin() const;
    void SetPaperSize(const Rect& rect);
    bool PrintsToFile() const;
    // See KVPrintContextImp::FinishOutput.
    bool FinishOutput();

    // Borrowed; never null.
    KVPrintContextImp* GetImp() const { return mImp.get(); }

private:
    std::shared_ptr<KVPrintContextImp> mImp;
};

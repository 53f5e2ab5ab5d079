#pragma once
// KMPrintSpec: the Linux print specification over shared print settings.

#include <memory>

#include "Common/Print/KVPrintSpecImp.h"

class KMPrintInfo;

// Makes KMPrintContext objects over the same KMPrintInfo, answers the page-range text from the
// stored text or the chosen pages, and changes orientation and paper in the settings.
class KMPrintSpec : public KVPrintSpecImp {
public:
    // Over settings (not null), shared with the contexts it makes.
    explicit KMPrintSpec(std::shared_ptr<KMPrintInfo> info);
    ~KMPrintSpec() override;

    std::unique_ptr<KVPrintContextImp> CreatePrintContext() override;
    // The stored text when not empty; else "" when the chosen pages cover the allowed range,
    // else "first-last".
    std::string GetPageRangeText() const override;
    void SetLandscape() override;
    void SetOrientationDefault() override;
    // A custom paper of the size in inches, keeping the orientation.
    void SetPaperSize(double width, double height) override;
    KVGenericDimension<double> GetPaperSizeInPoints() const override;

    // The chosen pages (0 without settings).
    int GetFirstPage() const;
    int GetLastPage() const;

    const std::shared_ptr<KMPrintInfo>& GetPrintInfo() const { return mInfo; }

private:
    std::shared_ptr<KMPrintInfo> mInfo;
};

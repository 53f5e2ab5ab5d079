#pragma once
// KMPrintInfo: the Linux print settings one print specification and its contexts share.

#include <QPageLayout>
#include <QString>

#include <memory>
#include <utility>

class QPrinter;

// The page layout (paper, orientation, margins in points), the chosen and allowed page range,
// where the output goes and the job name, plus the platform session: the QPrinter that prints
// to a printer, made on first use and shared with whoever keeps the session alive.
class KMPrintInfo {
public:
    // Where the output goes (the codes of the platform's destination types).
    enum class Destination { kPrinter = 1, kFile = 2, kPreview = 4 };

    // Letter, portrait, no margins.
    KMPrintInfo();
    explicit KMPrintInfo(const QPageLayout& layout);
    // Copies the settings; the copy makes a session of its own.
    KMPrintInfo(const KMPrintInfo& other);
    KMPrintInfo& operator=(const KMPrintInfo&) = delete;
    ~KMPrintInfo();

    const QPageLayout& GetLayout() const { return mLayout; }
    QPageLayout& GetLayout() { return mLayout; }
    void SetLayout(const QPageLayout& layout) { mLayout = layout; }
    bool IsLandscape() const { return mLayout.orientation() == QPageLayout::Landscape; }
    // Largest paper side in points (200 inches, the largest page a PDF file can hold).
    static constexpr double kMaxPaperSide = 14400.0;

    // Replaces the paper with a custom one of `size` points named `name`, keeping orientation
    // and margins; a side that is not a number, not positive or above kMaxPaperSide leaves the
    // paper as it is and answers false.
    bool SetCustomPaper(const QSizeF& size, const QString& name);

    // The chosen pages and the allowed range (0 when not set).
    int GetFirstPage() const { return mFirstPage; }
    int GetLastPage() const { return mLastPage; }
    void SetPageRange(int first, int last);
    int GetMinPage() const { return mMinPage; }
    int GetMaxPage() const { return mMaxPage; }
    void SetAllowedPageRange(int min, int max);

    Destination GetDestination() const { return mDestination; }
    void SetDestination(Destination destination) { mDestination = destination; }
    const QString& GetOutputFile() const { return mOutputFile; }
    void SetOutputFile(const QString& path) { mOutputFile = path; }
    const QString& GetPrinterName() const { return mPrinterName; }
    void SetPrinterName(const QString& name) { mPrinterName = name; }
    const QString& GetJobName() const { return mJobName; }
    void SetJobName(const QString& name) { mJobName = name; }

    // The session printer (made on first use, configured from these settings when a document
    // begins). Shared: a print session keeps it alive.
    std::shared_ptr<QPrinter> GetSession();
    // Makes `session` the session printer (the print dialog hands over the printer the user set
    // up); null makes a new one on next use.
    void SetSession(std::shared_ptr<QPrinter> session) { mSession = std::move(session); }

    // The title up to, not including, its last "." (the whole title without one).
    static QString JobNameFromTitle(const QString& title);

private:
    QPageLayout mLayout;
    int mFirstPage = 0;
    int mLastPage = 0;
    int mMinPage = 0;
    int mMaxPage = 0;
    Destination mDestination = Destination::kPrinter;
    QString mOutputFile;
    QString mPrinterName;
    QString mJobName;
    std::shared_ptr<QPrinter> mSession;
};

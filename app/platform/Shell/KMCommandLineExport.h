#pragma once
// KMCommandLineExport: `--export-pdf OUT.pdf SCRIPT.kvx`, the script exported as a PDF with no
// window, for the drivers that run the program's own launch (the benchmarks' open, export and
// quit as one process). The writer's program interprets no such option: its command line takes
// files and the legacy conversion only, so the option counts only in a process that allowed it.

#include <functional>
#include <memory>
#include <string>
#include <vector>

class KMNSDocument;
class KVSaveAsFormat;
struct KVAlertRequest;
class QObject;

// Started at did-finish-launching when the arguments give the option with its target. The one
// file named opens hidden through the shared document controller (no window is made, so nothing
// paints and the spelling dictionary is never read), is exported as File > Save as PDF... exports
// it (the title page as the preference says), or in the format a driver chose, and is closed; no
// progress dialog shows meanwhile. A missing target or file, more than one file, a file that
// cannot be read or is no script, and an export that fails print one line on standard error and
// end the run with a failure status; the target is then left as it was. An alert the open would
// show is printed on standard error instead and answered with its default button. Main thread only.
class KMCommandLineExport {
public:
    static constexpr int kFailureStatus = 1;

    struct Hooks {
        // The run is over: 0, or kFailureStatus. May come from inside Begin.
        std::function<void(int status)> finish;
        // Prints a line that says why the run failed; empty: standard error.
        std::function<void(const std::string& line)> print;
    };

    enum class Outcome {
        kNotAsked,   // the arguments ask for no export: nothing was done
        kExporting,  // the file is opening; `finish` comes when the export is done
        kEnded,      // the arguments or the file would not do; `finish` came already
    };

    explicit KMCommandLineExport(Hooks hooks);
    ~KMCommandLineExport();
    KMCommandLineExport(const KMCommandLineExport&) = delete;
    KMCommandLineExport& operator=(const KMCommandLineExport&) = delete;

    Outcome Begin(const std::vector<std::string>& arguments);
    // Whether the process arguments ask for the export (well formed or not); never before
    // AllowInThisProcess.
    static bool IsAsked(const std::vector<std::string>& arguments);
    // Lets the option count in this process: a driver's step before the program's entry.
    static void AllowInThisProcess();
    // Has the export write the format instead of the PDF (as File > Export... writes it): a
    // driver's step before the program's entry, for comparing the two roads' files.
    static void ExportInThisProcessAs(const KVSaveAsFormat& format);

private:
    void ExportOpened(KMNSDocument* opened);
    // Whether the export wrote the target; the reason it did not is printed.
    bool Export(KMNSDocument& opened);
    void Finish(int status);
    // Puts back the progress dialogs' showing and the alerts' presenter the run replaced.
    void RestoreDialogs();
    void Print(const std::string& line) const;

    Hooks mHooks;
    std::string mSource;
    std::string mTarget;
    std::unique_ptr<QObject> mContext;  // the receiver of the turns the run takes
    bool mHidingProgress = false;       // progress dialogs are kept from showing until Finish
    bool mProgressWasShown = true;
    bool mAnsweringAlerts = false;  // alerts are printed and answered until Finish
    std::function<int(const KVAlertRequest&)> mPreviousPresenter;
};

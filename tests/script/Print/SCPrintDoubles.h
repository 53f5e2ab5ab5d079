#pragma once
// Test doubles of printing: a print context and a page printer that write what they are asked to
// do into one log, print settings whose contexts are such recorders, and a progress display that
// records its steps.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Common/Graphics/KVGraphics.h"
#include "Common/Print/KVPrintContextImp.h"
#include "Common/Print/KVPrintNullGraphicsImp.h"
#include "Common/Print/KVPrintSpec.h"
#include "Common/Print/KVPrintSpecImp.h"
#include "Common/UI/KVDialogFactory.h"
#include "Common/UI/KVProgressDialog.h"
#include "Common/UI/KVProgressUpdaterImp.h"
#include "FolioText/Display/KVFolioPrinterFactory.h"
#include "FolioText/Text/KVFolioText.h"
#include "tests/support/KVProgressRecording.h"

namespace ScriptTesting {

// What the recorders saw, one entry per call: "begin(title)", "page", "end page", "end", and
// "<name>@<offset>" for each page drawn, with the name the test gave the text.
struct SCPrintLog {
    std::vector<std::string> entries;
    std::vector<KVGenericRect<int>> paperSizes;
    bool beginSucceeds = true;
    // Names of the texts the printer may meet.
    std::vector<std::pair<const KVFolioText*, std::string>> names;
    // Called before each page is drawn (may be empty); may throw to fail the page.
    std::function<void(KVFolioText& text, int offset)> onPage;

    std::string NameOf(const KVFolioText& text) const {
        for (const auto& [known, name] : names)
            if (known == &text) return name;
        return "?";
    }
    // The drawn pages only.
    std::vector<std::string> Drawn() const {
        std::vector<std::string> drawn;
        for (const std::string& entry : entries)
            if (entry.find('@') != std::string::npos) drawn.push_back(entry);
        return drawn;
    }
};

class SCRecordingContext : public KVPrintContextImp {
public:
    SCRecordingContext(SCPrintLog& log, bool toFile) : mLog(log), mToFile(toFile) {}
    bool BeginDocument(const std::string& title) override {
        mLog.entries.push_back("begin(" + title + ")");
        return mLog.beginSucceeds;
    }
    bool EndDocument() override {
        mLog.entries.push_back("end");
        return true;
    }
    void BeginPage() override { mLog.entries.push_back("page"); }
    void EndPage() override { mLog.entries.push_back("end page"); }
    KVGraphics CreateGraphics() override {
        return KVGraphics(std::make_unique<KVPrintNullGraphicsImp>(Rect(0, 0, 612, 792)));
    }
    Rect GetPaperRect() override { return {0, 0, 612, 792}; }
    Rect GetPageRect() override { return {8, 8, 596, 776}; }
    Point GetPageOrigin() override { return {}; }
    void SetPaperSize(const Rect& rect) override { mLog.paperSizes.push_back(rect); }
    bool PrintsToFile() override { return mToFile; }

private:
    SCPrintLog& mLog;
    bool mToFile;
};

// Print settings whose every context records into the log.
class SCRecordingSpecImp : public KVPrintSpecImp {
public:
    SCRecordingSpecImp(SCPrintLog& log, bool toFile) : mLog(log), mToFile(toFile) {}
    std::unique_ptr<KVPrintContextImp> CreatePrintContext() override {
        return std::make_unique<SCRecordingContext>(mLog, mToFile);
    }

private:
    SCPrintLog& mLog;
    bool mToFile;
};

inline KVPrintSpec RecordingSpec(SCPrintLog& log, bool toFile = false) {
    return KVPrintSpec(std::make_shared<SCRecordingSpecImp>(log, toFile));
}

class SCRecordingPrinter : public KVFolioPrinterImp {
public:
    explicit SCRecordingPrinter(SCPrintLog& log) : mLog(log) {}
    int PrintPage(KVFolioText& text, KVPrintContextImp&, int offset) override {
        if (mLog.onPage) mLog.onPage(text, offset);
        mLog.entries.push_back(mLog.NameOf(text) + "@" + std::to_string(offset));
        return 0;
    }

private:
    SCPrintLog& mLog;
};

class SCRecordingPrinterFactory : public KVFolioPrinterFactory {
public:
    explicit SCRecordingPrinterFactory(SCPrintLog& log) : mLog(log) {}
    std::unique_ptr<KVFolioPrinterImp> CreatePrinter() override {
        return std::make_unique<SCRecordingPrinter>(mLog);
    }

private:
    SCPrintLog& mLog;
};

using SCProgressRecord = kvtest::ProgressRecord;
using SCProgressDialogFactory = kvtest::RecordingProgressDialogFactory;

}  // namespace ScriptTesting

#pragma once
// The program's services as it starts them, for the benchmarks that measure the real windows in a
// child process: the platform, the text engine, the editing commands and letter pages; at the end
// every document is closed and destroyed and the services go again.

#include <QApplication>

#include <memory>

#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Print/KVPrintAreaInfo.h"
#include "Common/Print/KVPrintFactory.h"
#include "FolioText/Utils/KVTextEngineStart.h"
#include "FolioText/Wrapper/KVFolioWrapper.h"
#include "app/platform/Documents/KMDocumentController.h"
#include "platform/App/KMPlatform.h"
#include "script/Commands/KVEditingCommandMaker.h"
#include "tests/support/KVLetterPrintFactory.h"

namespace KorvelBench {

// Lets the notification centre and the event loop deliver what is pending, as the program's loop
// does before the user sees a window.
inline void SettleProgram() {
    for (int pass = 0; pass < 10; ++pass) {
        KVNotificationCenter::GetInstance().Perform();
        QApplication::processEvents();
    }
}

// Closes and destroys every document the benchmark opened, and lets the event loop deliver what
// their windows left pending.
inline void CloseEveryDocument() {
    KMDocumentController::GetShared().CloseAllDocuments();
    KMDocumentController::GetShared().DestroyRemoved();
    QApplication::processEvents();
}

class BenchProgram {
public:
    BenchProgram() {
        KMPlatform::Install();
        KVFolioUtils::StartTextEngine();
        KVFolioWrapper::SetEngineGlobals(KVFolioUtils::TextEngineGlobals());
        KVEditingCommandMaker::Install();
        KVPrintFactory::SetInstance(std::make_unique<kvtest::LetterPrintFactory>());
        KVPrintAreaInfo::Invalidate();
    }
    ~BenchProgram() {
        KMDocumentController::GetShared().CloseAllDocuments();
        KMDocumentController::GetShared().DestroyRemoved();
        SettleProgram();
        KVPrintFactory::Reset();
        KVPrintAreaInfo::Invalidate();
        KVFolioWrapper::SetEngineGlobals(nullptr);
        KVFolioUtils::StopTextEngine();
    }
    BenchProgram(const BenchProgram&) = delete;
    BenchProgram& operator=(const BenchProgram&) = delete;
};

}  // namespace KorvelBench

/*
 * Keeps one set of print settings for the process and builds the platform's print objects from it
 * or from a given specification. Settings are copied on the way out into specifications and on the
 * way back in, so editing a specification leaves the kept settings alone until it is restored.
 * Specifications that do not wrap a KMPrintSpec are recognised by a failed cast, and each method
 * handles that case itself.
 */
#include "platform/Print/KMPrintFactory.h"

#include <QPageSize>
#include <QPrinterInfo>

#include <utility>

#include "Common/Print/KVPrintContext.h"
#include "Common/Print/KVPrintSpec.h"
#include "platform/Graphics/KMPDFFactory.h"
#include "platform/Print/KMPrintArea.h"
#include "platform/Print/KMPrintInfo.h"
#include "platform/Print/KMPrintSession.h"
#include "platform/Print/KMPrintSpec.h"
#include "platform/Print/KMPrintToPDFContext.h"

namespace {

const KMPrintSpec* PlatformSpec(const KVPrintSpec& spec) {
    return dynamic_cast<const KMPrintSpec*>(spec.GetImp());
}

KVPrintSpec SpecOver(const KMPrintInfo& info) {
    // KMPrintInfo's copy constructor leaves the printer session behind, so the new specification
    // does not share a QPrinter with the source.
    return KVPrintSpec(std::make_shared<KMPrintSpec>(std::make_shared<KMPrintInfo>(info)));
}

}  // namespace

KMPrintFactory::KMPrintFactory() : mSettings(MakeDefaultSettings()) {}

KMPrintFactory::~KMPrintFactory() = default;

std::unique_ptr<KMPrintInfo> KMPrintFactory::MakeDefaultSettings() {
    QPageSize paper = QPrinterInfo::defaultPrinter().defaultPageSize();
    // The size is invalid when the system has no default printer.
    if (!paper.isValid()) paper = QPageSize(QPageSize::Letter);
    // ExactMatch keeps Qt from replacing the printer's size with a nearby standard one.
    const QPageSize documentPaper(paper.size(QPageSize::Point), QPageSize::Point,
                                  QString::fromLatin1(kDocumentPaperName), QPageSize::ExactMatch);
    const QMarginsF margins(0, kDocumentPaperMargin, 0, kDocumentPaperMargin);
    return std::make_unique<KMPrintInfo>(
        QPageLayout(documentPaper, QPageLayout::Portrait, margins, QPageLayout::Point));
}

std::unique_ptr<KVPrintAreaImp> KMPrintFactory::CreatePrintArea() {
    return std::make_unique<KMPrintArea>();
}

KVPrintSpec KMPrintFactory::GetDefaultPrintSpec() {
    return SpecOver(*mSettings);
}

std::unique_ptr<KVPrintSessionImp> KMPrintFactory::CreatePrintSession(const KVPrintSpec& spec) {
    const KMPrintSpec* platformSpec = PlatformSpec(spec);
    if (!platformSpec) return nullptr;
    return std::make_unique<KMPrintSession>(*platformSpec->GetPrintInfo());
}

std::optional<KVPrintContext> KMPrintFactory::CreatePDFContext(const KVPrintSpec& spec,
                                                               const KVFileSpec& target) {
    const KMPrintSpec* platformSpec = PlatformSpec(spec);
    // A foreign specification falls back to the process-wide settings here, whereas
    // CreatePrintSession answers null for it.
    const KMPrintInfo& info = platformSpec ? *platformSpec->GetPrintInfo() : *mSettings;
    std::unique_ptr<KMPrintToPDFContext> context = KMPDFFactory::CreatePDFContext(info, target);
    if (!context) return std::nullopt;
    return KVPrintContext(std::unique_ptr<KVPrintContextImp>(std::move(context)));
}

KVPrintSpec KMPrintFactory::CopyPrintSettings() {
    return SpecOver(*mSettings);
}

void KMPrintFactory::RestorePrintSettings(const KVPrintSpec& saved) {
    // Takes a copy, so `saved` can be restored again later; a foreign specification changes
    // nothing. The old object is destroyed, which ends any reference obtained from
    // GetPrintSettings.
    if (const KMPrintSpec* platformSpec = PlatformSpec(saved))
        mSettings = std::make_unique<KMPrintInfo>(*platformSpec->GetPrintInfo());
}

void KMPrintFactory::ReloadPrintSettings() {
    // Asks for the default printer's paper afresh and drops every change made to the settings,
    // including references to the old object.
    mSettings = MakeDefaultSettings();
}

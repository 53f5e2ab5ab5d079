#include "app/platform/Documents/KMKorvelDocumentFactory.h"

#include "app/platform/Documents/KMFolioDocument.h"
#include "app/platform/Documents/KMRTDocument.h"
#include "app/platform/Documents/KMSPDocument.h"
#include "app/platform/Windows/KMDocumentWindowController.h"

namespace {

std::unique_ptr<KMKorvelDocumentFactory>& Installed() {
    static std::unique_ptr<KMKorvelDocumentFactory> factory;
    return factory;
}

}  // namespace

KMKorvelDocumentFactory& KMKorvelDocumentFactory::GetInstance() {
    std::unique_ptr<KMKorvelDocumentFactory>& factory = Installed();
    if (!factory) factory = std::make_unique<KMKorvelDocumentFactory>();
    return *factory;
}

std::unique_ptr<KMKorvelDocumentFactory> KMKorvelDocumentFactory::SetInstance(
    std::unique_ptr<KMKorvelDocumentFactory> factory) {
    std::unique_ptr<KMKorvelDocumentFactory> previous = std::move(Installed());
    Installed() = std::move(factory);
    return previous;
}

std::shared_ptr<KMDocument> KMKorvelDocumentFactory::NewScriptDocument(KMNSDocument& owner) {
    return std::make_shared<KMSPDocument>(owner);
}

std::shared_ptr<KMDocument> KMKorvelDocumentFactory::NewTextDocument(KMNSDocument& owner) {
    return std::make_shared<KMRTDocument>(owner);
}

std::shared_ptr<KMDocument> KMKorvelDocumentFactory::CreateDocument(KMNSDocument&, const std::string&,
                                                                    const std::string&, const std::string&) {
    return nullptr;
}

std::shared_ptr<KMDocument> KMKorvelDocumentFactory::RefreshDocument(KMNSDocument&, const std::string&,
                                                                     const std::string&, const std::string&) {
    return nullptr;
}

std::optional<std::string> KMKorvelDocumentFactory::WriteDocument(KMDocument*) {
    return std::nullopt;
}

std::unique_ptr<KMDocumentWindowController> KMKorvelDocumentFactory::GetWindowController(
    KMDocument& document) {
    auto* folio = dynamic_cast<KMFolioDocument*>(&document);
    return folio ? folio->TakeWindowController() : nullptr;
}

std::string KMKorvelDocumentFactory::GetDefaultTemplateURL() {
    return {};
}

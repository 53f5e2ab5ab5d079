#include "app/platform/Documents/KMDocumentController.h"

#include <QCoreApplication>
#include <QTimer>
#include <algorithm>

#include "app/platform/Documents/KMNSDocument.h"

KMDocumentController::~KMDocumentController() = default;

KMDocumentController& KMDocumentController::GetShared() {
    static KMDocumentController controller;
    return controller;
}

KMNSDocument& KMDocumentController::AddDocument(std::unique_ptr<KMNSDocument> document) {
    mDocuments.push_back(std::move(document));
    return *mDocuments.back();
}

void KMDocumentController::RemoveDocument(KMNSDocument& document) {
    auto found = std::find_if(mDocuments.begin(), mDocuments.end(),
                              [&document](const auto& held) { return held.get() == &document; });
    if (found == mDocuments.end()) return;
    mRemoved.push_back(std::move(*found));
    mDocuments.erase(found);
    if (!QCoreApplication::instance()) {
        DestroyRemoved();
        return;
    }
    QTimer::singleShot(0, QCoreApplication::instance(), [this] { DestroyRemoved(); });
}

void KMDocumentController::DestroyRemoved() {
    // A document's end may close another: take the list first.
    auto removed = std::move(mRemoved);
    mRemoved.clear();
    removed.clear();
}

void KMDocumentController::CloseAllDocuments() {
    for (KMNSDocument* document : GetDocuments()) document->Close();
    DestroyRemoved();
}

std::vector<KMNSDocument*> KMDocumentController::GetDocuments() const {
    std::vector<KMNSDocument*> documents;
    for (const auto& document : mDocuments) documents.push_back(document.get());
    return documents;
}

std::vector<KMNSDocument*> KMDocumentController::GetOrderedDocuments() const {
    std::vector<KMNSDocument*> documents = GetDocuments();
    std::reverse(documents.begin(), documents.end());
    return documents;
}

std::vector<std::string> KMDocumentController::GetDisplayNames() const {
    std::vector<std::string> names;
    for (const auto& document : mDocuments) names.push_back(document->GetDisplayName());
    return names;
}

bool KMDocumentController::Contains(const KMNSDocument& document) const {
    return std::any_of(mDocuments.begin(), mDocuments.end(),
                       [&document](const auto& held) { return held.get() == &document; });
}

#pragma once
// A document factory for tests: it reads one kind of data as a new blank screenplay and refuses
// everything else, as the real factory refuses what is not a document; its native write answers
// what the test gives it, or throws.

#include <optional>
#include <string>

#include "Common/Core/KVException.h"
#include "app/platform/Documents/KMKorvelDocumentFactory.h"
#include "platform/Document/KMDocument.h"
#include "script/Document/KVSPDocument.h"

namespace apptest {

class FakeDocumentFactory : public KMKorvelDocumentFactory {
public:
    // The data this factory reads as a document.
    static constexpr const char* kScriptData = "<script/>";

    std::shared_ptr<KMDocument> CreateDocument(KMNSDocument& owner, const std::string& data,
                                               const std::string&, const std::string&) override {
        return data == kScriptData ? NewScriptDocument(owner) : nullptr;
    }
    std::shared_ptr<KMDocument> RefreshDocument(KMNSDocument& owner, const std::string& data,
                                                const std::string& extension,
                                                const std::string& displayName) override {
        return CreateDocument(owner, data, extension, displayName);
    }
    std::optional<std::string> WriteDocument(KMDocument* document) override {
        auto* script = document ? dynamic_cast<KVSPDocument*>(document->GetCoreDocument()) : nullptr;
        templateFlagSeen = script && script->IsTemplate();
        if (throws) throw KVException("cannot write", 0);
        return written;
    }

    // Writes what WriteDocument answers: the test's text.
    std::shared_ptr<KVPendingSave> WriteDocumentLater(KMDocument* document, const KVFileSpec& target,
                                                      KVPendingSave::Finished finished) override {
        return WriteTextLater(document, target, std::move(finished));
    }

    std::optional<std::string> written;
    bool throws = false;
    bool templateFlagSeen = false;
};

}  // namespace apptest

#include "FolioText/Tokens/KVBaseToken.h"

#include <exception>
#include <iostream>
#include <utility>

#include "Common/Streams/KVOStream.h"

KVBaseToken::KVBaseToken(const std::string& name, Grouping grouping) : mName(name), mGrouping(grouping) {}

KVBaseToken::~KVBaseToken() {
    KVBaseToken::RunCompletionHandler();
}

void KVBaseToken::SetCompletionHandler(CompletionHandler handler) {
    mCompletionHandler = std::move(handler);
}

void KVBaseToken::Read(KVIStream&) {}

void KVBaseToken::Write(KVOStream& stream) {
    stream << mName;
}

// The handler leaves its slot before it runs, so that it runs at most once even when it
// reaches the token again.
void KVBaseToken::RunCompletionHandler() {
    if (!mCompletionHandler) return;
    CompletionHandler handler = std::exchange(mCompletionHandler, nullptr);
    try {
        handler(*this);
    } catch (...) {
        ReportCurrentException(kHandlerFailure);
    }
}

void KVBaseToken::ReportCurrentException(const char* prefix) noexcept {
    try {
        try {
            throw;
        } catch (const std::exception& failure) {
            std::cerr << prefix << failure.what() << '\n' << std::flush;
        } catch (...) {
            std::cerr << prefix << "unknown exception" << '\n' << std::flush;
        }
    } catch (...) {
        // The error stream itself failed; there is nowhere left to report to.
    }
}

#pragma once
// What the tests of opening files share: a document factory that reads files of chosen extensions,
// a folder of files, and recorders of what an open tells ("document opened", usage events, alerts).

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Notify/KVMessage.h"
#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Notify/KVObserver.h"
#include "app/platform/Documents/KMDocumentController.h"
#include "tests/app/platform/Documents/APFakeDocumentFactory.h"
#include "tests/app/support/APAlertRecorder.h"
#include "tests/support/KVTestSupport.h"

namespace apptest {

// Reads a file as a new blank screenplay when its extension is one of those it was given and
// refuses the rest, records every read, and can run a step while a read is under way (another
// open, as an event could start one).

class OpeningDocumentFactory : public FakeDocumentFactory {
public:
    explicit OpeningDocumentFactory(std::set<std::string> extensions) : mExtensions(std::move(extensions)) {}

    std::shared_ptr<KMDocument> CreateDocument(KMNSDocument& owner, const std::string&,
                                               const std::string& extension,
                                               const std::string& displayName) override {
        reads.push_back(displayName);
        ++mDepth;
        deepest = std::max(deepest, mDepth);
        if (duringRead) duringRead(displayName);
        --mDepth;
        return mExtensions.count(extension) ? NewScriptDocument(owner) : nullptr;
    }

    // The display names of the files read, in order.
    std::vector<std::string> reads;
    // The most reads that were under way at once.
    int deepest = 0;
    // Runs inside every read with the file's display name.
    std::function<void(const std::string& displayName)> duringRead;

private:
    std::set<std::string> mExtensions;
    int mDepth = 0;
};

// Installs the factory and answers it (DocumentEnvironment puts the default one back at its end).
inline OpeningDocumentFactory& InstallOpeningFactory(std::set<std::string> extensions) {
    auto owned = std::make_unique<OpeningDocumentFactory>(std::move(extensions));
    OpeningDocumentFactory& factory = *owned;
    KMKorvelDocumentFactory::SetInstance(std::move(owned));
    return factory;
}

// A folder of files with the given names, each holding a line of text.
class DocumentFiles {
public:
    explicit DocumentFiles(const std::vector<std::string>& names) {
        for (const std::string& name : names) std::ofstream(mFolder.File(name)) << "INT. HOUSE - DAY\n";
    }
    std::string Path(const std::string& name) const { return mFolder.File(name); }
    std::string Folder() const { return mFolder.Path().string(); }

private:
    kvtest::TempDir mFolder;
};

// Records each "document opened": its path and its sender.
class OpenedRecorder : public KVObserver {
public:
    struct Post {
        std::string path;
        const void* sender;
    };
    OpenedRecorder() {
        KVNotificationCenter::GetInstance().AddObserver(this,
                                                        KMDocumentController::kDocumentOpenedNotification);
    }
    ~OpenedRecorder() override { KVNotificationCenter::GetInstance().RemoveObserver(this); }
    OpenedRecorder(const OpenedRecorder&) = delete;
    OpenedRecorder& operator=(const OpenedRecorder&) = delete;

    void Notify(const KVNotification& notification) override {
        const KVMessage* message = notification.GetMessage();
        posts.push_back({message ? message->GetData() : std::string(), notification.GetSender()});
    }
    std::vector<std::string> Paths() const {
        std::vector<std::string> paths;
        for (const Post& post : posts) paths.push_back(post.path);
        return paths;
    }
    std::vector<Post> posts;
};

// Records the names of the usage events reported in its lifetime.
class UsageEvents {
public:
    UsageEvents()
        : mPrevious(KVUsageAnalytics::SetSink(
              [this](const KVUsageAnalytics::Event& event) { names.push_back(event.name); })) {}
    ~UsageEvents() { KVUsageAnalytics::SetSink(mPrevious); }
    UsageEvents(const UsageEvents&) = delete;
    UsageEvents& operator=(const UsageEvents&) = delete;

    std::vector<std::string> names;

private:
    KVUsageAnalytics::Sink mPrevious;
};

}  // namespace apptest

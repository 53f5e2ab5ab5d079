#pragma once
// The services the application's documents need in a test, as the program starts them, and a
// recorder of the notifications they post.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Notify/KVObserver.h"
#include "FolioText/Display/KVTextPaneCommandMaker.h"
#include "FolioText/Utils/KVTextEngineStart.h"
#include "FolioText/Wrapper/KVFolioWrapper.h"
#include "app/Shell/KVKorvelApp.h"
#include "app/platform/Documents/KMDocumentController.h"
#include "app/platform/Documents/KMKorvelDocumentFactory.h"
#include "app/platform/Documents/KMNSDocument.h"
#include "app/platform/Documents/KMSaveChangesPrompt.h"
#include "app/platform/Shell/KMApplicationParts.h"

namespace apptest {

// Made at the start of a test and destroyed at its end: the program's parts, the text engine
// and the application object; the end closes every document still open, destroys them and puts
// the default document factory and close prompt back.
class DocumentEnvironment {
public:
    DocumentEnvironment() {
        KMApplicationParts::Install();
        KVFolioUtils::StartTextEngine();
        KVFolioWrapper::SetEngineGlobals(KVFolioUtils::TextEngineGlobals());
        mApp = std::make_unique<KVKorvelApp>();
    }
    ~DocumentEnvironment() {
        KMDocumentController::GetShared().CloseAllDocuments();
        KMKorvelDocumentFactory::SetInstance(nullptr);
        KMSaveChangesPrompt::SetInstance(nullptr);
        KVNotificationCenter::GetInstance().Perform();
        mApp.reset();
        KVTextPaneCommandMaker::Reset();
        KVFolioWrapper::SetEngineGlobals(nullptr);
        KVFolioUtils::StopTextEngine();
    }
    DocumentEnvironment(const DocumentEnvironment&) = delete;
    DocumentEnvironment& operator=(const DocumentEnvironment&) = delete;

private:
    std::unique_ptr<KVKorvelApp> mApp;
};

// Records, in order, each post of the names it follows: the name and the sender.
class NotificationRecorder : public KVObserver {
public:
    using Post = std::pair<std::string, const void*>;

    explicit NotificationRecorder(const std::vector<std::string>& names) {
        for (const std::string& name : names) KVNotificationCenter::GetInstance().AddObserver(this, name);
    }
    ~NotificationRecorder() override { KVNotificationCenter::GetInstance().RemoveObserver(this); }
    NotificationRecorder(const NotificationRecorder&) = delete;
    NotificationRecorder& operator=(const NotificationRecorder&) = delete;

    void Notify(const KVNotification& notification) override {
        mPosts.emplace_back(notification.GetName(), notification.GetSender());
    }
    const std::vector<Post>& GetPosts() const { return mPosts; }
    void Clear() { mPosts.clear(); }

private:
    std::vector<Post> mPosts;
};

}  // namespace apptest

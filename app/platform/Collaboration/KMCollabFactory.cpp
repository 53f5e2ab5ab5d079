/*
 * Puts the collaboration session's questions to the user in Qt dialogs and hands the answers back
 * to the session code. Each question first fills the server address from the preferences, then
 * runs its dialog through one replaceable runner, and copies what was typed only if the user went
 * ahead. It also supplies the document a session works in and its chat window.
 */
#include "app/platform/Collaboration/KMCollabFactory.h"

#include <functional>
#include <iostream>

#include <QApplication>
#include <QFile>

#include "Common/Prefs/KVPreferences.h"
#include "app/platform/Collaboration/KMCollabChatWindow.h"
#include "app/platform/Collaboration/KMCollabSessionWindows.h"
#include "app/platform/Documents/KMKorvelDocument.h"
#include "collab/Session/KVCollabSessionRequest.h"
#include "collab/Session/KVNetworkIPAddress.h"
#include "platform/Document/KMDocument.h"

namespace {

KMCollabFactory::Runner& CurrentRunner() {
    static KMCollabFactory::Runner runner;
    return runner;
}

// An empty runner tests false, so the dialog's own modal loop runs unless a replacement was set.
int Run(QDialog& dialog) {
    if (const KMCollabFactory::Runner& runner = CurrentRunner()) return runner(dialog);
    return dialog.exec();
}

// The authorities' PEM text, or null when the file is missing, too large or holds none.
std::shared_ptr<const std::string> ReadAuthorities(const std::string& path) {
    // No path means no setting, which gives null without the message an unreadable file causes.
    if (path.empty()) return nullptr;
    QFile file(QString::fromStdString(path));
    // A missing file reports size 0 and so fails at the opening; one above 1048576 bytes is
    // refused before it is opened.
    if (file.size() > KMCollabFactory::kMaxAuthoritiesSize || !file.open(QIODevice::ReadOnly)) {
        std::cerr << "collaboration: cannot read the certificate authorities in " << path << std::endl;
        return nullptr;
    }
    const QByteArray text = file.readAll();
    if (!text.contains("-----BEGIN CERTIFICATE-----")) {
        std::cerr << "collaboration: no certificate in " << path << std::endl;
        return nullptr;
    }
    return std::make_shared<const std::string>(text.toStdString());
}

}  // namespace

void KMCollabFactory::Install() {
    KVCollabFactory::SetCreator([] { return std::make_unique<KMCollabFactory>(); });
}

KMCollabFactory::Runner KMCollabFactory::SetRunner(Runner runner) {
    // After the swap the parameter holds the previous runner, so the caller can put it back later.
    std::swap(CurrentRunner(), runner);
    return runner;
}

std::string KMCollabFactory::LoginName() {
    return qEnvironmentVariable("USER").toStdString();
}

void KMCollabFactory::ConfigureAddress(KVNetworkIPAddress& address, bool withPort) {
    KVPreferences preferences;
    std::string host;
    preferences.GetString(kServerHostSetting, host);
    std::string authorities;
    preferences.GetString(kAuthoritiesSetting, authorities);
    address.SetHost(host);
    address.SetCertificates(ReadAuthorities(authorities));
    if (withPort) {
        std::int32_t port = KVNetworkIPAddress::kDefaultPort;
        preferences.GetInt(kServerPortSetting, port);
        // Ports outside 1 to 65535 fall back to the default: 0 and 70000 are replaced, 65535 is
        // kept.
        address.SetPort(port > 0 && port < 65536 ? port : KVNetworkIPAddress::kDefaultPort);
    }
}

void KMCollabFactory::AskStartSession(KVCollabSessionRequest& request) {
    if (request.userName.empty()) request.userName = LoginName();
    ConfigureAddress(request.address, true);
    KMCollabSessionWindow window(QApplication::activeWindow());
    Run(window);
    // A cancelled window matches neither branch below, so the request keeps its name, file and
    // room.
    request.action = window.Action();
    if (request.action == KVCollabSessionRequest::kHost) {
        request.userName = window.UserName();
        const std::string path = window.FilePath();
        // A script never saved has no path and is passed on as a default file spec.
        request.file = path.empty() ? KVFileSpec() : KVFileSpec(path);
    } else if (request.action == KVCollabSessionRequest::kJoin) {
        request.userName = window.UserName();
        request.roomName = window.RoomID();
    }
}

bool KMCollabFactory::AskStartHost(KVNetworkIPAddress& address, std::string& userName) {
    ConfigureAddress(address, false);
    KMCollabDetailsWindow window(false, QApplication::activeWindow());
    // On refusal the name stays as it was, but the address has already been filled in.
    if (Run(window) != QDialog::Accepted) return false;
    userName = window.UserName();
    return true;
}

bool KMCollabFactory::AskStartClient(KVNetworkIPAddress& address, std::string& userName,
                                     std::string& roomName) {
    if (userName.empty()) userName = LoginName();
    ConfigureAddress(address, false);
    KMCollabDetailsWindow window(true, QApplication::activeWindow());
    if (Run(window) != QDialog::Accepted) return false;
    userName = window.UserName();
    roomName = window.RoomID();
    return true;
}

std::shared_ptr<KVDocument> KMCollabFactory::OpenSessionDocument() {
    // Either step may yield null, and the caller then gets a null document.
    KMKorvelDocument* document = KMKorvelDocument::DocumentWithBlankScriptDoc(KMKorvelDocument::Show::kShown);
    KMDocument* mac = document ? document->GetMacDocument() : nullptr;
    return mac ? mac->GetDocument() : nullptr;
}

std::unique_ptr<KVCollabChatDialog> KMCollabFactory::CreateChatDialog(
    std::weak_ptr<KVCollabChatController> chat) {
    return std::make_unique<KMCollabChatDialog>(std::move(chat));
}

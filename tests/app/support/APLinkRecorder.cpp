/*
 * QDesktopServices routes each listed scheme to one receiver object, whose slot appends the link's
 * text to the recorder's own list.
 */
#include "tests/app/support/APLinkRecorder.h"

#include <QDesktopServices>
#include <QObject>
#include <QUrl>

namespace apptest {

namespace {

const char* const kSchemes[] = {"http", "https", "mailto"};

}  // namespace

class LinkRecorder::Receiver : public QObject {
    Q_OBJECT

public:
    explicit Receiver(QStringList& links) : mLinks(links) {}

public slots:
    void Open(const QUrl& url) { mLinks.push_back(url.toString()); }

private:
    QStringList& mLinks;
};

LinkRecorder::LinkRecorder() : mReceiver(std::make_unique<Receiver>(links)) {
    for (const char* scheme : kSchemes)
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), mReceiver.get(), "Open");
}

LinkRecorder::~LinkRecorder() {
    // Runs before the members are destroyed, so no handler is left pointing at a receiver that is
    // gone.
    for (const char* scheme : kSchemes) QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
}

}  // namespace apptest

#include "APLinkRecorder.moc"

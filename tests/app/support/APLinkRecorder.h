#pragma once
// Takes the web links the program hands to the desktop, in place of the browser.

#include <QStringList>

#include <memory>

namespace apptest {

// While it lives, every http, https and mailto link given to QDesktopServices::openUrl reaches
// the slot of a receiver object registered as the schemes' URL handler: it is recorded here and
// opens nothing. The schemes have no handler again at its end.
class LinkRecorder {
public:
    LinkRecorder();
    ~LinkRecorder();
    LinkRecorder(const LinkRecorder&) = delete;
    LinkRecorder& operator=(const LinkRecorder&) = delete;

    QStringList links;

private:
    class Receiver;
    std::unique_ptr<Receiver> mReceiver;
};

}  // namespace apptest

#include "app/platform/Views/KMTestStateWriter.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QInputMethodEvent>
#include <QLabel>
#include <QMainWindow>
#include <QPixmap>
#include <QSaveFile>
#include <QScreen>
#include <QStatusBar>
#include <QStringList>

#include "Common/Text/KVParagraphIterator.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVTextProcessor.h"
#include "Common/Text/KVTextProcessorRegistry.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "app/platform/Views/KMScriptContextMenu.h"
#include "script/Elements/KVElement.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"

namespace {

QByteArray PictureBytes(const QImage& picture) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.convertToFormat(QImage::Format_RGB32).save(&buffer, "PPM");
    return bytes;
}

// Whether the idle-time processors of the text (the spelling's marks, the automatic continueds)
// have caught up with it: until then the view may still change by itself.
bool ProcessorsCaughtUp(const KVTextInterface& text) {
    KVTextProcessorRegistry* registry = KVTextProcessorRegistry::TryGetInstance();
    if (!registry) return true;
    for (KVTextProcessor* processor : registry->GetProcessors())
        if (&processor->GetText() == &text && processor->IsReady()) return false;
    return true;
}

}  // namespace

KMTestStateWriter::KMTestStateWriter(const QString& folder, Source source)
    : mFolder(folder), mSource(std::move(source)) {
    QDir().mkpath(mFolder);
    connect(&mTimer, &QTimer::timeout, this, &KMTestStateWriter::Tick);
    mTimer.start(kTickMilliseconds);
}

KMTestStateWriter* KMTestStateWriter::CreateIfWanted(Source source, QObject* parent) {
    const QString folder = qEnvironmentVariable(kFolderVariable);
    if (folder.isEmpty()) return nullptr;
    auto* writer = new KMTestStateWriter(folder, std::move(source));
    writer->setParent(parent);
    return writer;
}

QString KMTestStateWriter::ReadState() const {
    KMFolioTextView* view = mSource.view();
    KVScript* script = mSource.script();
    if (!view || !script) return {};
    KVSPText& text = *script->GetText();
    // The spelling marks the view shows, as UTF-16 ranges "start-end".
    QStringList marks;
    for (const KVGenericRange<int>& mark : view->GetShownSpellingMarks())
        marks << QStringLiteral("%1-%2").arg(mark.start).arg(mark.end);
    QString state = QStringLiteral("active=%1 focus=%2 processed=%3 marks=%4\n")
                        .arg(view->isActiveWindow() ? 1 : 0)
                        .arg(view->hasFocus() ? 1 : 0)
                        .arg(ProcessorsCaughtUp(text) ? 1 : 0)
                        .arg(marks.join(QLatin1Char(',')));
    const KVParagraphIterator end = KVParagraphIterator::End(text);
    for (KVParagraphIterator it = KVParagraphIterator::Begin(text, nullptr); it != end; ++it) {
        const KVGenericRange<int> paragraph = *it;
        std::string characters = text.GetText(KVRangeSpec(paragraph), KVFolioText::CaseMapping::kAsStored,
                                              KVFolioText::EmbeddedMarks::kKeep)
                                     .ToStdString();
        if (!characters.empty() && characters.back() == '\r') characters.pop_back();
        const KVElement* element = script->GetElementAt(KVPositionSpec(paragraph.start));
        const std::string name = element ? element->GetName() : std::string();
        state += QString::fromStdString(name + "\t" + characters + "\n");
    }
    return state;
}

QString KMTestStateWriter::ReadPages() const {
    KVScript* script = mSource.script();
    if (!script) return {};
    KVSPText& text = *script->GetText();
    QString pages = QString::number(text.GetPageCount(KVFolioText::PageLayout::kLayOut)) + QLatin1Char('\n');
    const KVParagraphIterator end = KVParagraphIterator::End(text);
    for (KVParagraphIterator it = KVParagraphIterator::Begin(text, nullptr); it != end; ++it) {
        const int page = text.GetPageIndexAt(KVRangeSpec((*it).start), KVFolioText::PageLayout::kLayOut);
        pages += QString::number(page + 1) + QLatin1Char('\n');
    }
    return pages;
}

QString KMTestStateWriter::ReadStatus() const {
    KMFolioTextView* view = mSource.view();
    if (!view) return {};
    auto* window = qobject_cast<QMainWindow*>(view->window());
    QStatusBar* bar = window ? window->statusBar() : nullptr;
    QString status;
    if (!bar) return status;
    for (const QLabel* label : bar->findChildren<QLabel*>())
        if (label->isVisible()) status += label->text() + QLatin1Char('\n');
    return status;
}

QString KMTestStateWriter::ReadSelection() const {
    KVScript* script = mSource.script();
    if (!script) return {};
    KVSPText& text = *script->GetText();
    const KVGenericRange<int> selection = text.GetSelection();
    const std::string selected = text.GetText(KVRangeSpec(selection), KVFolioText::CaseMapping::kAsStored,
                                              KVFolioText::EmbeddedMarks::kKeep)
                                     .ToStdString();
    return QStringLiteral("%1 %2\n").arg(selection.start).arg(selection.end) +
           QString::fromStdString(selected) + QLatin1Char('\n');
}

void KMTestStateWriter::DeliverCommits(KMFolioTextView& view) {
    QFile file(QDir(mFolder).filePath(QStringLiteral("commit.txt")));
    if (!file.exists() || !file.open(QIODevice::ReadOnly)) return;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    file.close();
    file.remove();
    for (const QString& line : lines) {
        QInputMethodEvent event;
        event.setCommitString(line);
        QCoreApplication::sendEvent(&view, &event);
    }
}

void KMTestStateWriter::Tick() {
    // The selection is written while another window (a tool window over the script) is active
    // too: a test that opens one document reads what that window's actions selected.
    const QString selection = ReadSelection();
    if (selection != mLastSelection && WriteFileInPlace(QStringLiteral("selection.txt"), selection.toUtf8()))
        mLastSelection = selection;
    // Several windows share the folder: the active one writes; before any is active, each does.
    KMFolioTextView* view = mSource.view();
    // A tool window in front (the spelling window) leaves the document window the one written.
    QWidget* active = QApplication::activeWindow();
    const bool toolInFront = active && active->windowType() == Qt::Tool;
    if (!view || (active && !toolInFront && !view->isActiveWindow())) {
        // Another window writes the folder meanwhile: this one writes its state again once active.
        mLastWritten.clear();
        return;
    }
    DeliverCommits(*view);
    const QString status = ReadStatus();
    if (status != mLastStatus && WriteFileInPlace(QStringLiteral("status.txt"), status.toUtf8()))
        mLastStatus = status;
    // The context menu shown last, written while it is open too.
    const QString menu = QString::fromStdString([] {
        std::string lines;
        for (const std::string& title : KMScriptContextMenu::LastShownItems()) lines += title + "\n";
        return lines;
    }());
    if (menu != mLastMenu && WriteFileInPlace(QStringLiteral("menu.txt"), menu.toUtf8())) mLastMenu = menu;
    const QString state = ReadState();
    // A state seen for the first time may still have repaints on their way to the display.
    if (state == mLastRead && state != mLastWritten) Write(state);
    mLastRead = state;
}

void KMTestStateWriter::Write(const QString& state) {
    KMFolioTextView& view = *mSource.view();
    const QPoint origin = view.mapTo(view.window(), QPoint(0, 0));
    const QImage shown =
        view.screen()
            ->grabWindow(view.window()->winId(), origin.x(), origin.y(), view.width(), view.height())
            .toImage();
    const QImage rendered = view.grab().toImage();
    if (WriteFileInPlace(QStringLiteral("window.ppm"), PictureBytes(shown)) &&
        WriteFileInPlace(QStringLiteral("view.ppm"), PictureBytes(rendered)) &&
        WriteFileInPlace(QStringLiteral("pages.txt"), ReadPages().toUtf8()) &&
        WriteFileInPlace(QStringLiteral("state.txt"), state.toUtf8()))
        mLastWritten = state;
}

bool KMTestStateWriter::WriteFileInPlace(const QString& name, const QByteArray& bytes) const {
    // Written beside its name and renamed over the old file in one step: a reader polling the
    // folder finds either the old file or the new one, never none (removing the old file before
    // the rename left a moment without one).
    QSaveFile file(QDir(mFolder).filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return false;
    return file.commit();
}

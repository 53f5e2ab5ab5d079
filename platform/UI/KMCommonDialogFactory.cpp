/*
 * Builds the Qt dialogs behind the common dialog interface and translates fonts between the
 * application's descriptions and QFont. Dialogs made by the create calls are owned by the caller.
 * The print dialog maker and the Font dialog runner sit in slots shared by all factories, while
 * the font applier, the initial font source and the parent belong to one factory. Without a
 * runner, DoFontDialog goes from the source through ToQFont to the dialog and back through
 * FromQFont to the applier.
 */
#include "platform/UI/KMCommonDialogFactory.h"

#include <QApplication>
#include <QFont>
#include <QFontDialog>
#include <QGuiApplication>
#include <QString>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "Common/Core/KVSeams.h"
#include "Common/Document/KVDocumentSaveAsDialog.h"
#include "Common/Fonts/KVAppFonts.h"
#include "Common/Fonts/KVFontMappingMgr.h"
#include "platform/UI/KMChooseDialog.h"
#include "platform/UI/KMGenericPrintDialog.h"
#include "platform/UI/KMGenericSaveAsDialog.h"
#include "platform/UI/KMProgressDialog.h"
#include "platform/UI/KMSaveAsDialog.h"

namespace {

// The Qt family of an application family ("Courier Korvel" is served by the file registered as
// "Courier Prime"); any other name is kept.
QString ToQtFamily(const std::string& family) {
    // With no registry instance, or no face file that names a platform family, the name passes
    // through unchanged.
    if (const KVAppFonts* appFonts = KVAbstractSingleton<KVAppFonts>::PeekInstance()) {
        const KVAppFonts::FaceFile* file = appFonts->FindBest(family, 0);
        if (file && !file->platformFamily.empty()) return QString::fromStdString(file->platformFamily);
    }
    return QString::fromStdString(family);
}

// The application family that a Qt family serves, else the Qt family itself.
std::string FromQtFamily(const QString& qtFamily) {
    const std::string family = qtFamily.toStdString();
    if (const KVAppFonts* appFonts = KVAbstractSingleton<KVAppFonts>::PeekInstance()) {
        // The first face whose platform family matches exactly wins, so several application
        // families served by one Qt family all come back as the first listed.
        for (const KVAppFonts::FaceFile& file : appFonts->GetFaces())
            if (file.platformFamily == family) return file.family;
    }
    return family;
}

}  // namespace

void KMCommonDialogFactory::Install() {
    KVAbstractSingleton<KVCommonDialogFactory>::SetCreator(
        [] { return std::make_unique<KMCommonDialogFactory>(); });
    // Through the factory, so that a factory installed in its place makes the panel.
    KVDocumentSaveAsDialog::SetMaker([](const KVDocumentSaveAsDialog::Request& request) {
        // The request holds a pointer but CreateSaveAsDialog takes a reference, so a null document
        // is answered with no dialog before the dereference.
        if (!request.document) return std::unique_ptr<KVDocumentSaveAsDialog>();
        return KVAbstractSingleton<KVCommonDialogFactory>::GetInstance().CreateSaveAsDialog(
            *request.document, request.descriptions, request.extensions, request.title, request.defaultName);
    });
}

QWidget* KMCommonDialogFactory::Parent() const {
    // The active window is looked up at each call and may be null, which gives a dialog without a
    // parent. mParent is a plain pointer, so it must be replaced or reset before its widget is
    // destroyed.
    return mParent ? mParent : QApplication::activeWindow();
}

std::unique_ptr<KVGenericSaveAsDialog> KMCommonDialogFactory::CreateGenericSaveAsDialog(
    const std::string& defaultName) {
    return std::make_unique<KMGenericSaveAsDialog>(defaultName, Parent());
}

std::unique_ptr<KVChooseDialog> KMCommonDialogFactory::CreateChooseDialogWithTypes(
    const std::string& title, const std::string& prompt, const std::vector<std::string>& extensions) {
    return std::make_unique<KMChooseDialog>(title, prompt, extensions, Parent());
}

std::unique_ptr<KVDocumentSaveAsDialog> KMCommonDialogFactory::CreateSaveAsDialog(
    KVDocument& document, const std::vector<std::string>& descriptions,
    const std::vector<std::string>& extensions, const std::string& title, const std::string& defaultName) {
    KVDocumentSaveAsDialog::Request request{&document, descriptions, extensions, title, defaultName};
    return std::make_unique<KMSaveAsDialog>(request, Parent());
}

namespace {

// A seam the program's start-up fills (KVSeams).
constexpr char kCommonDialogFactoryPrintDialogMakerSeam[] = "platform.KMCommonDialogFactory.PrintDialogMaker";
using PrintDialogMakerSlot =
    KVSeamSlot<KMCommonDialogFactory::PrintDialogMaker, kCommonDialogFactoryPrintDialogMakerSeam>;

// A seam the program's start-up fills (KVSeams).
constexpr char kCommonDialogFactoryFontDialogSeam[] = "platform.KMCommonDialogFactory.FontDialogRunner";
using FontDialogRunnerSlot =
    KVSeamSlot<KMCommonDialogFactory::FontDialogRunner, kCommonDialogFactoryFontDialogSeam>;

}  // namespace

void KMCommonDialogFactory::SetPrintDialogMaker(PrintDialogMaker maker) {
    PrintDialogMakerSlot::Get() = std::move(maker);
}

std::unique_ptr<KVPrintDialog> KMCommonDialogFactory::CreatePrintDialog(KVDocument* document) {
    const PrintDialogMaker& maker = PrintDialogMakerSlot::Get();
    // The generic dialog below serves three cases: no document, no installed maker, and a maker
    // that answers null for this document.
    if (document && maker) {
        if (std::unique_ptr<KVPrintDialog> own = maker(*document, Parent())) return own;
    }
    return std::make_unique<KMGenericPrintDialog>(Parent());
}

namespace {

std::unique_ptr<KVProgressDialog> StartIndeterminate(const std::string& title, const std::string& message,
                                                     KVDialogFactory::ProgressModality modality) {
    // The empty function means there is no cancel callback, and the range 0 to 0 gives no
    // measurable amount of work; Start runs here, so the caller receives a dialog already started.
    auto dialog = std::make_unique<KMProgressDialog>(title, modality, std::function<void()>());
    dialog->Start(message, KVGenericRange<int>(0, 0));
    return dialog;
}

}  // namespace

std::unique_ptr<KVProgressDialog> KMCommonDialogFactory::CreateModalProgressDialog(const std::string& title,
                                                                                   const std::string& message,
                                                                                   int) {
    return StartIndeterminate(title, message, KVDialogFactory::ProgressModality::kModal);
}

std::unique_ptr<KVProgressDialog> KMCommonDialogFactory::CreateModelessProgressDialog(
    const std::string& title, const std::string& message, int) {
    return StartIndeterminate(title, message, KVDialogFactory::ProgressModality::kModeless);
}

void KMCommonDialogFactory::SetFontDialogRunner(FontDialogRunner runner) {
    FontDialogRunnerSlot::Get() = std::move(runner);
}

bool KMCommonDialogFactory::DoFontDialog() {
    // An empty runner tests false. An installed one takes over completely: this factory's initial
    // font source, parent and applier are not used.
    if (const FontDialogRunner& runner = FontDialogRunnerSlot::Get()) return runner();
    const QFont initial = mInitialSource ? ToQFont(mInitialSource()) : QGuiApplication::font();
    QWidget* parent = Parent();
    QFontDialog dialog(initial, parent);
    dialog.setOption(QFontDialog::DontUseNativeDialog, true);
    if (dialog.exec() != QDialog::Accepted) return false;
    // Only a confirmed choice reaches the applier; with none installed the answer is still true.
    if (mApplier) mApplier(FromQFont(dialog.selectedFont()));
    return true;
}

QFont KMCommonDialogFactory::ToQFont(const KVFontDesc& desc) {
    QFont font = QGuiApplication::font();
    // The default GUI font name keeps both the family and the size of the application font, so the
    // description's size is ignored there; the style bits below apply in either case.
    if (desc.GetName() != KVFontSpec::kDefaultGuiFontName) {
        const std::string family =
            KVAbstractSingleton<KVFontMappingMgr>::GetInstance().GetFontName(desc.GetName());
        font.setFamily(ToQtFamily(family));
        // Qt needs a point size above 0; otherwise the application font's size stays.
        if (desc.GetSize() > 0) font.setPointSize(desc.GetSize());
    }
    font.setBold(desc.HasStyle(KVFontSpec::kBold));
    font.setItalic(desc.HasStyle(KVFontSpec::kItalic));
    font.setUnderline(desc.HasStyle(KVFontSpec::kUnderline));
    return font;
}

KVFontDesc KMCommonDialogFactory::FromQFont(const QFont& font) {
    std::int32_t style = 0;
    if (font.bold()) style |= KVFontSpec::kBold;
    if (font.italic()) style |= KVFontSpec::kItalic;
    if (font.underline()) style |= KVFontSpec::kUnderline;
    // A font sized in pixels reports -1 points, hence the fallback of 12.
    const double points = font.pointSizeF() > 0 ? font.pointSizeF() : 12.0;
    // Halves round away from zero and the floor is 1: 10.5 points give 11, while 0.4 rounds to 0
    // and becomes 1.
    const auto size = static_cast<std::int32_t>(std::max(1.0, std::round(points)));
    return KVFontDesc(KVFontSpec(FromQtFamily(font.family()), size, style, KVColor::Black, KVColor::White));
}

#pragma once
// KMCommonDialogFactory: the Linux common dialogs (Qt).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/UI/KVCommonDialogFactory.h"

class QFont;
class QWidget;

// Shows the common dialogs with Qt's standard dialogs, always Qt's own widgets: the save panels
// are KMSavePanels (KMGenericSaveAsDialog, KMSaveAsDialog), the open panel a KMChooseDialog, the
// print dialog a KMGenericPrintDialog, the progress windows KMProgressDialogs. The Font dialog is
// a QFontDialog; a confirmed choice goes, as a full KVFontDesc, to the applier the application
// installs (the shell's font data source applies it to the front text).
class KMCommonDialogFactory : public KVCommonDialogFactory {
public:
    using FontApplier = std::function<void(const KVFontDesc& chosen)>;
    // Makes the print dialog of the document kinds with print options of their own (the
    // application installs the screenplay's); null for any other document.
    using PrintDialogMaker =
        std::function<std::unique_ptr<KVPrintDialog>(KVDocument& document, QWidget* parent)>;
    using InitialFontSource = std::function<KVFontDesc()>;
    // Shows the application's own Font dialog for the front document and applies a confirmed
    // choice; answers whether the user confirmed.
    using FontDialogRunner = std::function<bool()>;

    ~KMCommonDialogFactory() override = default;

    // Installs this factory as the KVCommonDialogFactory singleton's creator, and its Save As
    // dialog as the save panel of the documents' Save As and Export flows.
    static void Install();
    // Installs the maker of the document kinds' own print dialogs (empty: none), for every factory.
    static void SetPrintDialogMaker(PrintDialogMaker maker);
    // Installs the application's Font dialog (empty: the QFontDialog below), for every factory.
    static void SetFontDialogRunner(FontDialogRunner runner);

    std::unique_ptr<KVGenericSaveAsDialog> CreateGenericSaveAsDialog(const std::string& defaultName) override;
    std::unique_ptr<KVChooseDialog> CreateChooseDialogWithTypes(
        const std::string& title, const std::string& prompt,
        const std::vector<std::string>& extensions) override;
    std::unique_ptr<KVDocumentSaveAsDialog> CreateSaveAsDialog(KVDocument& document,
                                                               const std::vector<std::string>& descriptions,
                                                               const std::vector<std::string>& extensions,
                                                               const std::string& title,
                                                               const std::string& defaultName) override;
    // The document kind's own print dialog where the installed maker makes one, else the generic
    // print dialog.
    std::unique_ptr<KVPrintDialog> CreatePrintDialog(KVDocument* document) override;
    std::unique_ptr<KVProgressDialog> CreateModalProgressDialog(const std::string& title,
                                                                const std::string& message,
                                                                int unused) override;
    std::unique_ptr<KVProgressDialog> CreateModelessProgressDialog(const std::string& title,
                                                                   const std::string& message,
                                                                   int unused) override;

    // Runs the installed Font dialog; without one, a modal QFontDialog starting at the initial
    // format (when a source is installed) that hands a confirmed format to the applier. Answers
    // whether confirmed.
    bool DoFontDialog() override;

    void SetFontApplier(FontApplier applier) { mApplier = std::move(applier); }
    void SetInitialFontSource(InitialFontSource source) { mInitialSource = std::move(source); }
    // The parent of the dialogs (not owned; null: the active window).
    void SetParentWidget(QWidget* parent) { mParent = parent; }

    // The Qt font of a format: its family through the font mapping, its size in points, bold for
    // 0x1, italic for 0x2, underline for 0x4.
    static QFont ToQFont(const KVFontDesc& desc);
    // The full format of a Qt font: family, whole points (at least 1), the bold, italic and
    // underline bits; black on white.
    static KVFontDesc FromQFont(const QFont& font);

private:
    FontApplier mApplier;
    InitialFontSource mInitialSource;
    QWidget* Parent() const;

    QWidget* mParent = nullptr;
};

#pragma once
// KMFontDialog: the Linux font dialog, a table of the targets and the controls that edit the
// selected one's character format.

#include <QDialog>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "Common/Graphics/KVColor.h"
#include "dialogs/Font/KVFontDialogControls.h"
#include "dialogs/Font/KVFontDialogItem.h"
#include "platform/UI/KMDialogControls.h"

class KMFolioTextEditView;
class KVFolioText;
class KVFontDialogDataSource;
class KVFontDialogItem;

// The rows of a font data source on the left (headers and greyed rows cannot be selected), on
// the right the family, the size (1 to 200), the text and highlight colours, bold, italic,
// underline and strikeout (each on, off or mixed), the capitalisation and a sample in the
// format, a text of its own drawn by the text engine as the document's text is (read-only,
// without a caret; a mixed style shows off). Every change of a control rebuilds the selected row's
// description from all of them. OK checks the size (an alert outside 1 to 200 keeps the window open) and
// closes with the answer 1, Cancel with 0; only then does the caller apply the data source.
// Application-modal. Main thread only.
class KMFontDialog : public QDialog {
public:
    // The data source is shared with the caller; the row of its identifier is selected first.
    explicit KMFontDialog(std::shared_ptr<KVFontDialogDataSource> source, QWidget* parent = nullptr);
    ~KMFontDialog() override;

    // Runs the window modally; on OK applies the data source and answers true.
    bool DoFontDialog();
    // Shows the dialog for the front document (the focused text's selection and, in a
    // screenplay, its features and elements) and applies a confirmed choice; false when
    // cancelled or nothing is open. The dialog factory's Font dialog.
    static bool RunForFrontDocument();
    // Installs RunForFrontDocument as the dialog factory's Font dialog.
    static void Install();

    // The families the font pop-up lists.
    static std::vector<std::string> ListedFamilies();

    // ---- For the tests ----
    QListWidget& GetTable() const { return *mTable; }
    QComboBox& GetFontPopup() const { return *mFontPopup; }
    QComboBox& GetSizeBox() const { return *mSizeBox; }
    QCheckBox& GetStyleButton(int index) const { return *mButtons[static_cast<std::size_t>(index)]; }
    QComboBox& GetCapitalizationPopup() const { return *mCapsPopup; }
    KMFolioTextEditView& GetSample() const { return *mSample; }
    KVFolioText& GetSampleText() const { return *mSampleText; }
    QPushButton& GetOkButton() const { return *mOk; }
    // The control of a control id (a label, a pop-up, a button...).
    QWidget& GetControl(KVFontDialogControlID control) const;
    // The selected row, null when none is.
    KVFontDialogItem* GetSelectedItem() const;
    // Selects the table row (refused for headers and greyed rows, as a click is).
    void SelectRow(int index);
    // Sets a colour as the colour panel would.
    void SetTextColor(const KVColor& color);
    void SetHighlightColor(const KVColor& color);
    // The OK button's work: the size check, then accept.
    void Confirm();

    // OK and Cancel hide the colour panel the wells opened.
    void done(int result) override;

private:
    void BuildWindow();
    void FillTable();
    void ShowItem(KVFontDialogItem& item);
    KVFontDialogControls ReadControls() const;
    // Rebuilds the selected row's description from the controls and shows it in the sample.
    void UpdateFromControls();
    void UpdateSample(const KVFontDesc& desc);
    void ChooseColor(bool highlight);

    std::shared_ptr<KVFontDialogDataSource> mSource;
    QListWidget* mTable = nullptr;
    QLabel* mFontLabel = nullptr;
    QComboBox* mFontPopup = nullptr;
    QLabel* mSizeLabel = nullptr;
    QComboBox* mSizeBox = nullptr;
    QLabel* mColorLabel = nullptr;
    QPushButton* mColorWell = nullptr;
    QLabel* mHighlightLabel = nullptr;
    QPushButton* mHighlightWell = nullptr;
    std::array<QCheckBox*, 4> mButtons{};
    QComboBox* mCapsPopup = nullptr;
    std::shared_ptr<KVFolioText> mSampleText;
    KMFolioTextEditView* mSample = nullptr;
    QPushButton* mOk = nullptr;
    QPushButton* mCancel = nullptr;
    KVColor mTextColor = KVColor::Black;
    KVColor mHighlightColor = KVColor::White;
    int mShownRow = -1;
    // While a row is being shown, the controls' signals change nothing.
    bool mShowing = false;
};

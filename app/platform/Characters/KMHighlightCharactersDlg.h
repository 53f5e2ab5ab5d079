#pragma once
// KMHighlightCharactersDlg: the Linux highlight-characters dialog of a script window.

#include <QDialog>

#include <functional>
#include <memory>

#include "Common/Graphics/KVColor.h"

class KVHighlightCharactersDlg;
class KVSPDocument;
class QCheckBox;
class QPushButton;
class QTableWidget;

// A table of the script's speaking characters (name, colour pill, visible box) and a display-all
// box over the dialog logic. A click on a row's colour shows the colour menu at the pointer; a
// colour other than the row's switches the row on. OK writes the edits into the script when there
// are any, marks the document modified and redraws its window; Cancel drops them. Window-modal
// over the script window. Main thread only.
class KMHighlightCharactersDlg : public QDialog {
public:
    // The table's columns.
    static constexpr int kNameColumn = 0;
    static constexpr int kColorColumn = 1;
    static constexpr int kVisibleColumn = 2;

    // Asks the writer for a colour at a point (global screen coordinates), starting from the
    // current one; answers the colour chosen, or the current one when nothing was chosen.
    using ColorChooser = std::function<KVColor(const QPoint& at, const KVColor& current)>;

    // Over the screenplay document (not owned; it outlives the dialog).
    explicit KMHighlightCharactersDlg(KVSPDocument& document, QWidget* parent = nullptr);
    ~KMHighlightCharactersDlg() override;

    // Shows a new dialog window-modal over the parent without waiting; it deletes itself once
    // closed. Answers it (borrowed).
    static KMHighlightCharactersDlg* Open(KVSPDocument& document, QWidget* parent);

    // Replaces the colour chooser of every dialog (empty: the colour menu); answers the previous.
    static ColorChooser SetColorChooser(ColorChooser chooser);

    KVHighlightCharactersDlg& GetDialog() { return *mDialog; }
    QTableWidget* GetTable() const { return mTable; }
    QCheckBox* GetDisplayAllCheck() const { return mDisplayAll; }
    QPushButton* GetOKButton() const { return mOK; }
    QPushButton* GetCancelButton() const { return mCancel; }

    // What a click on a cell does: the colour column asks for a colour, the visible column
    // flips the row (as its box does); other cells do nothing.
    void ClickCell(int row, int column);

private:
    void Reload();
    void ShowDisplayAll();
    void DisplayAllClicked(bool on);
    void Accept();

    KVSPDocument& mDocument;
    std::unique_ptr<KVHighlightCharactersDlg> mDialog;
    QTableWidget* mTable = nullptr;
    QCheckBox* mDisplayAll = nullptr;
    QPushButton* mOK = nullptr;
    QPushButton* mCancel = nullptr;
};

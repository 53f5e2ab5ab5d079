#pragma once
// KMScreenplayPrintAccessory: the screenplay options tab of the print dialog.

#include <QWidget>

#include <utility>
#include <vector>

#include "FolioText/Print/KVScreenplayPrintOptions.h"
#include "platform/UI/KMDialogControls.h"

class QPrintDialog;

// Shows a KVScreenplayPrintOptions (not owned; it outlives the tab) as Qt widgets titled
// "Korvel" and hands every user change to it, then shows the options again, so the widgets
// never hold a state of their own. The widgets are named after what they show ("pagesOrScenes",
// "customPageRange", "customSceneRange", "oddOrEvenPages", "backToFront", "titlePage",
// "textInColor", "revisionInColor", "revisionRadio", "revisionPopup", "characterPopup",
// "topOfPage", "formatScan"); the radio groups are QButtonGroups whose ids are the choices' codes.
class KMScreenplayPrintAccessory : public QWidget {
    Q_OBJECT

public:
    explicit KMScreenplayPrintAccessory(KVScreenplayPrintOptions& options, QWidget* parent = nullptr);

    // Adds the tab to the dialog's options, which then owns it, in place of the dialog's own page
    // range. The tab scrolls when the dialog is not tall enough for it.
    void AddTo(QPrintDialog& panel);
    // Shows the options as they stand.
    void Refresh();

private:
    void BuildRangeRows();
    void BuildSwitches();
    void BuildRevisionRows();
    void BuildCharacterRows();
    // The user chose pages (0) or scenes (1): the field of the choice takes the focus.
    void RangeChosen(int code);

    KVScreenplayPrintOptions& mOptions;
    QButtonGroup* mPagesOrScenes = nullptr;
    QLineEdit* mPageRange = nullptr;
    QLineEdit* mSceneRange = nullptr;
    QComboBox* mOddOrEven = nullptr;
    QButtonGroup* mRevisionRadio = nullptr;
    QComboBox* mRevisionPopup = nullptr;
    QComboBox* mCharacterPopup = nullptr;
    QCheckBox* mTopOfPage = nullptr;
    std::vector<std::pair<QCheckBox*, KVScreenplayPrintOptions::Switch>> mSwitchBoxes;
};

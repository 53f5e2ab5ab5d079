#pragma once
// KMNavDetailPanel: the base of the navigator's lower panes, the fields of one scene or one note.

#include <QPointer>

#include <string>

#include "Common/Graphics/KVColor.h"
#include "app/platform/Navigator/KMNavPanelController.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QString;
class QWidget;

// Owns the pane's view and makes the fields every lower pane has: a one-line field, the colour
// pop-up of the menu colours and a text view. A field shown anew keeps its caret when it shows the
// text already. The custom colour comes back from the colour panel as the pane's colour message.
// Main thread only.
class KMNavDetailPanel : public KMNavPanelController {
public:
    ~KMNavDetailPanel() override;

    QWidget* GetView() const override { return mView; }

protected:
    // The view is named `objectName`.
    explicit KMNavDetailPanel(const char* objectName);
    // Deletes the view (its fields lose the focus meanwhile); a pane calls it while its model still
    // answers them.
    void DeleteView();

    QLineEdit* MakeLineField(const char* objectName) const;
    QComboBox* MakeColorPopup() const;
    QPlainTextEdit* MakeTextView(const char* objectName) const;

    static void ShowText(QLineEdit& field, const std::string& text);
    static void ShowText(QPlainTextEdit& view, const QString& text);
    // Shows the process's colour panel, which is not modal, from the pane's colour `current` (from
    // none while it is unset): the colour the writer confirms there is dispatched as a colour
    // message from `sender` (the pane's model) while this panel lives. False: no colour is chosen yet.
    bool SendCustomColor(const KVColor& current, const void* sender);

private:
    QPointer<QWidget> mView;
};

#pragma once
// KMSavePanel: the application's save panel, a Qt file dialog with the file-name guard.

#include <QFileDialog>

#include <string>
#include <vector>

// A QFileDialog (Qt's own widgets, never the desktop's) that saves one file. The allowed
// extensions limit the files it lists; a required extension is given to the entered name as
// KVGenericSaveAsDialog::AppendExtension says. On confirmation it refuses a name with ":" and the
// file of an open document (NoSlashDelegate1) and asks before it lets an existing file be
// replaced; after a refusal the panel stays open for another name. Main thread only.
class KMSavePanel : public QFileDialog {
public:
    explicit KMSavePanel(QWidget* parent = nullptr);

    void SetTitle(const std::string& title);
    // Puts the name into the name field; an empty name leaves the field empty.
    void SetDefaultName(const std::string& name);
    // Lists only files with these extensions (without dot), in one entry; empty: every file.
    void SetAllowedFileTypes(const std::vector<std::string>& extensions);
    // The extension (without dot) the chosen file must have; empty: the name as entered.
    void SetRequiredFileType(const std::string& extension);
    const std::string& GetRequiredFileType() const { return mRequiredType; }

    // Runs the panel modally; true when the user confirmed a file that passed the checks.
    bool Run();
    // The confirmed file's full path (with the required extension); empty before a confirmation.
    const std::string& GetChosenPath() const { return mChosenPath; }

    // The name filter of a format: its description followed by the extension's pattern.
    static QString NameFilter(const std::string& description, const std::string& extension);

protected:
    void accept() override;

private:
    // Asks before an existing file is replaced; true when the user agreed.
    static bool ConfirmReplace(const std::string& path);

    std::string mRequiredType;
    std::string mChosenPath;
};

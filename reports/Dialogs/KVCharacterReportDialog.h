#pragma once
// KVCharacterReportDialog: the character report's options: the character, what is included and
// the font.

#include <memory>
#include <string>
#include <vector>

#include "reports/Dialogs/KVReportDialog.h"

class KVCharacterReportPrefs;

class KVCharacterReportDialog : public KVReportDialog {
public:
    explicit KVCharacterReportDialog(KVSPDocument& document);
    ~KVCharacterReportDialog() override;

    void InitDialog() override;
    void SavePrefs() override;
    std::shared_ptr<KVReportPrefs> GetPrefs() override;

    virtual void SetCharacterList(const std::vector<std::string>&) {}
    // Selects the first entry equal to the name; an unknown name leaves the selection.
    virtual void SelectCharacter(const std::string&) {}
    // Empty when none is selected.
    virtual std::string GetSelectedCharacter() { return {}; }
    virtual void SetIncludeSceneHeadings(bool) {}
    virtual bool GetIncludeSceneHeadings() { return false; }
    virtual void SetIncludeDialogue(bool) {}
    virtual bool GetIncludeDialogue() { return false; }
    virtual void SetIncludeArcBeats(bool) {}
    virtual bool GetIncludeArcBeats() { return false; }

    // The names of the script's cast in byte order, the first selected; nothing when the script
    // has no cast.
    void FillCharacterList();
    // The cast names of the document's script in byte order (empty without cast).
    static std::vector<std::string> CastNames(KVSPDocument& document);

private:
    std::shared_ptr<KVCharacterReportPrefs> mPrefs;
};

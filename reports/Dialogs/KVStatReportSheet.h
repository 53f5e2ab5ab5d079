/*
 * Declares the sheet as pairs of hooks around one preferences object: a platform subclass
 * overrides the setters to show a choice and the getters to report it. Left as they are, the
 * setters do nothing and the getters answer false.
 */
#pragma once
// KVStatReportSheet: the statistics report's options: its three optional sections and the font.

#include <memory>

#include "reports/Dialogs/KVReportDialog.h"

class KVStatisticsReportPrefs;

class KVStatReportSheet : public KVReportDialog {
public:
    explicit KVStatReportSheet(KVSPDocument& document);
    ~KVStatReportSheet() override;

    void InitDialog() override;
    void SavePrefs() override;
    std::shared_ptr<KVReportPrefs> GetPrefs() override;

    virtual void SetCharacterSection(bool) {}
    virtual void SetSceneSection(bool) {}
    virtual void SetProfanitySection(bool) {}
    virtual bool GetCharacterSection() { return false; }
    virtual bool GetSceneSection() { return false; }
    virtual bool GetProfanitySection() { return false; }

private:
    // Holds the earlier choices until SavePrefs overwrites them.
    std::shared_ptr<KVStatisticsReportPrefs> mPrefs;
};

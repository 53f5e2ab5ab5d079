#pragma once
// A folder chooser that answers from a script in place of the folder dialog.

#include <memory>
#include <optional>
#include <string>

#include "Common/Document/KVAutoSaveDialogFactory.h"
#include "Common/Files/KVDirectoryFactory.h"
#include "Common/UI/KVChooseDirectoryDialogImp.h"

namespace apptest {

// What the folder chooser answers, and what it was asked.
struct ChooserScript {
    std::optional<std::string> chosen;  // none: the user cancels
    int runs = 0;
    std::string start;
    std::string title;
};

class FakeChooser : public KVChooseDirectoryDialogImp {
public:
    FakeChooser(ChooserScript& script, const KVDirectorySpec& start) : mScript(script), mCurrent(start) {}
    KVDirectory GetDirectory() override { return KVDirectory(mCurrent); }
    int DoModal() override {
        ++mScript.runs;
        if (!mScript.chosen) return kCancelled;
        mCurrent = KVDirectoryFactory::GetDirectorySpec(*mScript.chosen);
        return kConfirmed;
    }

private:
    ChooserScript& mScript;
    KVDirectorySpec mCurrent;
};

// The dialog factory that makes the scripted chooser (and no autosave question).
class FakeDialogFactory : public KVAutoSaveDialogFactory {
public:
    explicit FakeDialogFactory(ChooserScript& script) : mScript(script) {}
    std::unique_ptr<KVAskBeforeAutosaveDlgImp> CreateAskBeforeAutosaveDialog(const std::string&,
                                                                             const std::string&,
                                                                             const std::string&) override {
        return nullptr;
    }
    std::unique_ptr<KVChooseDirectoryDialogImp> CreateChooseDirectoryDialog(
        const KVDirectorySpec& start, const std::string& title) override {
        mScript.start = start.GetPath();
        mScript.title = title;
        return std::make_unique<FakeChooser>(mScript, start);
    }

private:
    ChooserScript& mScript;
};

}  // namespace apptest

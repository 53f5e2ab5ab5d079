#pragma once
// The native-file tests' fixture: screenplay and rich-text documents on recording platform
// documents, recorded alerts, native files in a temporary folder and their top-level children.

#include <memory>
#include <string>
#include <vector>

#include "Common/Strings/KVStringResourceFactory.h"
#include "Common/UI/KVDialogUtils.h"
#include "tests/Common/Document/KVDocumentTestSupport.h"
#include "tests/script/support/SCScriptFixture.h"
#include "tests/support/KVTestSupport.h"

class KVFolioDocument;
class KVKey;
class KVRTDocument;
class KVSPDocument;
class KVSPText;

namespace xmltest {

// String resources in which only the native format's description has a text, "Korvel Script", so
// that the save-as formats of the native file save (a format without a description does not).
class NativeDescriptionFactory : public KVStringResourceFactory {
public:
    std::unique_ptr<KVStringResourceImp> CreateStringResource(std::int32_t id) override;
};

class XMLDocumentFixture : public ScriptTesting::SCScriptFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    KVSPDocument& MakeScreenplay();
    // A new screenplay with the native file at the path opened into it (the open expected to succeed).
    KVSPDocument& OpenScreenplay(const std::string& path);
    KVRTDocument& MakeRichText();
    kvtest::FakePlatformDocument& PlatformOf(const KVDocument& document);

    // A path in the test's folder.
    std::string PathOf(const std::string& name) const { return mFolder.File(name); }
    // Writes the bytes to the file of the name in the test's folder; answers its path.
    std::string WriteFile(const std::string& name, const std::string& bytes) const;
    static std::string ReadFile(const std::string& path);

    // Opens a native file of the root's children (the root as a new file of the document's kind
    // has it) into the document and saves the document again; answers the saved file's bytes.
    std::string OpenAndSave(KVFolioDocument& document, const std::string& children);

    // The element children of the root of the text, in order.
    static std::vector<std::string> TopLevelChildren(const std::string& xml);
    // The built write steps a document of the kind writes, in order.
    static std::vector<std::string> BuiltWriteSteps(bool screenplay);

    // The writer's edits of a screenplay's text as the tests make them: a selection clamped to
    // the text, a key typed, and after each the deferred notifications and the layout.
    static void SelectClamped(KVSPText& text, int at, int length);
    static void AfterAction(KVSPText& text);
    static void PressKey(KVSPText& text, const KVKey& key);

    std::vector<std::string> mAlerts;

private:
    KVDialogUtils::Presenter mOldPresenter;
    kvtest::TempDir mFolder;
    std::vector<std::unique_ptr<kvtest::FakePlatformDocument>> mPlatforms;
    std::vector<std::shared_ptr<KVDocument>> mDocuments;
};

}  // namespace xmltest

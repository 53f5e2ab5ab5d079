/*
 * Runs the template-saving questions as a chain of early returns, where a step that is declined or
 * fails settles the outcome. One branch hands over to the caller's save panel; the other asks for
 * a name, prepares the folder, settles any clash with an existing file and only then calls the
 * caller's writer. The folder is made after the name is accepted, so cancelling before that leaves
 * the disk untouched.
 */
#include "app/Documents/KVSaveToMyTemplates.h"

#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

#include "Common/Files/KVDirectoryFactory.h"
#include "Common/Files/KVDirectorySpec.h"
#include "Common/UI/KVDialogType.h"
#include "Common/UI/KVDialogUtils.h"
#include "xml/Document/KVKorvelTemplateFormat.h"

namespace {

// Both slashes are refused, so an accepted name stays one path component below the templates
// folder.
constexpr std::string_view kRefusedCharacters = "!?><:\\/|*\"";

}  // namespace

bool KVSaveToMyTemplates::IsAcceptableName(const std::string& name) {
    return !name.empty() && name.find_first_of(kRefusedCharacters) == std::string::npos;
}

std::string KVSaveToMyTemplates::ReplaceMessage(const std::string& name) {
    return std::string(kReplaceButton) + " \"" + name + "\"?";
}

std::string KVSaveToMyTemplates::PrepareTemplatesFolder() {
    const std::string folder = KVDirectoryFactory::GetUserTemplatesDirectorySpec().GetPath();
    if (folder.empty()) return {};
    std::error_code error;
    // The result is not checked here, because it is also false when the folder was there already;
    // the directory test below decides.
    std::filesystem::create_directories(folder, error);
    if (!std::filesystem::is_directory(folder, error)) return {};
    return folder;
}

KVSaveToMyTemplates::Outcome KVSaveToMyTemplates::Run(const std::string& documentTitle,
                                                      const std::string& nameOfFile,
                                                      const Services& services) {
    // Shown left to right: "Save...", "Add to My Templates...", "Cancel".
    const int answer = KVDialogUtils::AskYesNoCancel(kQuestionIdentifier, kQuestion, kQuestionInformative,
                                                     kAddButton, kSaveButton, kCancelButton);
    // Answers count by position on screen, not by argument order: the first one shown is "Save..."
    // although the Add title is passed first.
    if (answer == KVDialogUtils::kFirstShownAnswer) {
        if (!services.runSavePanel) return Outcome::kCancelled;
        return services.runSavePanel(documentTitle) ? Outcome::kSavedThroughPanel : Outcome::kCancelled;
    }
    if (answer != KVDialogUtils::kSecondShownAnswer) return Outcome::kCancelled;

    KVStringQuestion question;
    question.prompt = kNamePrompt;
    question.title = kNameTitle;
    question.initialValue = nameOfFile;
    question.buttonTitle = kNameButton;
    question.filter = &KVSaveToMyTemplates::IsAcceptableName;
    const std::optional<std::string> name = KVDialogUtils::AskForString(question);
    // An entry the filter refuses never names a file, whatever the asker let through.
    if (!name || !IsAcceptableName(*name)) return Outcome::kCancelled;

    const std::string folder = PrepareTemplatesFolder();
    if (folder.empty() || !services.writeTemplate) return Outcome::kFailed;
    // The extension is appended rather than substituted, so "Act.1" keeps its own dot.
    const std::filesystem::path target =
        std::filesystem::path(folder) / (*name + "." + KVKorvelTemplateFormat::kExtension);
    std::error_code error;
    if (std::filesystem::exists(target, error)) {
        KVAlertRequest replace;
        replace.message = ReplaceMessage(*name);
        replace.informativeText = kReplaceInformative;
        replace.kind = KVDialogUtils::kAlertKindWarning;
        replace.dialogType = KVDialogType::GetConstant(1);
        replace.firstButtonTitle = kReplaceButton;
        replace.secondButtonTitle = kCancelButton;
        // Zero is the first button, "Replace"; any other answer leaves the existing file alone.
        if (KVDialogUtils::Alert(replace) != 0) return Outcome::kCancelled;
    }
    return services.writeTemplate(KVFileSpec(target.string())) ? Outcome::kAdded : Outcome::kFailed;
}

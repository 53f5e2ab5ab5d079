#pragma once
// KVSaveToMyTemplates: the flow that keeps a document as one of the writer's own templates.

#include <functional>
#include <string>

#include "Common/Files/KVFileSpec.h"

// First a three-button question: "Save..." runs the template save panel, "Add to My Templates..."
// asks for a name and writes the template into the writer's templates folder (made when
// missing), asking before it replaces a template of that name, "Cancel" ends it. The document
// itself keeps its file, its name and its modified state. Cancelling any question changes
// nothing. Main thread only.
class KVSaveToMyTemplates {
public:
    static constexpr const char* kQuestionIdentifier = "Save To My Templates";
    static constexpr const char* kQuestion = "Create a custom Korvel template?";
    static constexpr const char* kQuestionInformative =
        "You can add this document to the Template Chooser, or save it to your computer.";
    static constexpr const char* kSaveButton = "Save...";
    static constexpr const char* kAddButton = "Add to My Templates...";
    static constexpr const char* kCancelButton = "Cancel";
    static constexpr const char* kNamePrompt = "Save As:";
    static constexpr const char* kNameTitle = "Save As Template";
    static constexpr const char* kNameButton = "Save";
    static constexpr const char* kReplaceInformative =
        "A file with same name already exists in My Templates.\nReplacing it will overwrite its current "
        "contents.";
    static constexpr const char* kReplaceButton = "Replace";

    // What the flow needs of the document.
    struct Services {
        // The template save panel proposing the name; answers whether a template was written.
        std::function<bool(const std::string& proposedName)> runSavePanel;
        // Writes the document as a template to the file, complete or not at all; answers whether
        // it was written (a failure has been told to the user).
        std::function<bool(const KVFileSpec& target)> writeTemplate;
    };

    enum class Outcome { kCancelled, kSavedThroughPanel, kAdded, kFailed };

    // `documentTitle` is the name the save panel proposes, `nameOfFile` the name first offered
    // for the writer's templates.
    static Outcome Run(const std::string& documentTitle, const std::string& nameOfFile,
                       const Services& services);

    // Whether a name may be a template's file name: not empty and none of !?><:\/|* or the
    // double quote.
    static bool IsAcceptableName(const std::string& name);
    // "Replace" followed by a blank, the name between double quotes and a question mark.
    static std::string ReplaceMessage(const std::string& name);
    // The writer's templates folder, made with the folders above it when it is missing; empty
    // when it cannot be made.
    static std::string PrepareTemplatesFolder();

    KVSaveToMyTemplates() = delete;
};

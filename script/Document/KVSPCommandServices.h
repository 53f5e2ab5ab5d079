#pragma once
// KVSPCommandServices: what the screenplay document's commands ask of the subsystems above the
// script model (collaboration, speech, tagging, alternates, smart typing) and of the input dialog.

#include <memory>
#include <optional>
#include <string>

#include "Common/Core/KVAbstractSingleton.h"
#include "script/Document/KVSmartTypeState.h"

class KVDocument;
class KVSPDocument;
class KVSPText;

// One question put to the user as a line of text.
struct KVStringRequest {
    // The title, or the platform string resource that holds it (-1: none).
    std::string title;
    int titleResource = -1;
    std::string prompt;
    std::string initialValue;
    std::string defaultButtonTitle = "OK";
};

// Reached through KVAbstractSingleton<KVSPCommandServices>::GetInstance; the application
// installs the real one. The form made by Create knows no collaboration session, no speech and no
// tag manager; it puts its questions through the input dialog the platform installs for
// KVDialogUtils::AskForString (none installed: every question counts as cancelled). Main thread
// only.
class KVSPCommandServices : public KVAbstractSingleton<KVSPCommandServices> {
public:
    // The state of a collaboration session from which it is being set up or running.
    static constexpr int kSessionStarting = 3;

    ~KVSPCommandServices() override = default;

    static std::unique_ptr<KVSPCommandServices> Create();

    // Whether the document is the one of the current collaboration session.
    virtual bool IsCollaborating(const KVDocument& /*document*/) const { return false; }
    // Whether there is no session or this user owns it.
    virtual bool IsSessionHost() const { return true; }
    virtual int GetSessionState() const { return 0; }

    virtual bool IsSpeechAvailable() const { return false; }

    virtual bool IsTaggingAllowed() const { return false; }
    virtual bool IsTagMode(const KVSPText& /*text*/) const { return false; }
    virtual void SetTagMode(KVSPText& /*text*/, bool /*on*/) {}
    virtual void TagAllCharacters(KVSPDocument& /*document*/) {}

    // Whether alternates are active for the paragraph at the offset (the alternates preference).
    virtual bool CanTakeAlternate(KVSPText& text, int offset) const;

    // The smart-typing state at the text's caret; no session in the form made by Create.
    virtual KVSmartTypeState GetSmartTypeState(KVSPText& /*text*/) const { return {}; }

    // The entered text when the user confirms; nothing when cancelled.
    virtual std::optional<std::string> AskForString(const KVStringRequest& request);
};

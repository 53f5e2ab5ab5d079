#pragma once
// KVSPTextCollabCommandDelegate: the screenplay side of a collaboration session.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Notify/KVObserver.h"
#include "Common/Text/KVGenericRange.h"
#include "FolioText/Tokens/KVSPTextCommandDelegate.h"
#include "collab/Session/KVCollabControllerDelegate.h"
#include "collab/Text/KVCollabParticipantMarks.h"

class KVCollabFolioMouseListener;
class KVIStream;
class KVOStream;
class KVMouseListener;
class KVTextPane;
class KVSPText;
class KVString;
class KVUndoScope;

// While a session runs, the shared script's text asks this delegate about every command it
// issues. The owner of the script (the host that shared it) performs each command at once and
// then sends it to everybody else; any other participant sends its commands to the owner alone
// and performs them when the owner's copy comes back, so that every copy applies the same
// commands in the owner's order. Each command carries the range it applies to; the owner logs
// its own changes and moves a command's range over those its sender had not yet seen.
// It is also the session controller's delegate. Main thread.
class KVSPTextCollabCommandDelegate : public KVSPTextCommandDelegate, public KVCollabControllerDelegate {
public:
    using Range = KVGenericRange<int>;

    // The name of the packets that carry text commands.
    static constexpr const char* kCommandPacket = "command";
    // Longest command name a received packet may carry.
    static constexpr std::int32_t kMaxNameLength = 64;

    // Usage events.
    static constexpr const char* kHostEvent = "CHost";
    static constexpr const char* kJoinEvent = "CJoin";
    static constexpr const char* kShareEvent = "CShare";
    static constexpr const char* kLostEvent = "CLost";
    static constexpr const char* kReconnectEvent = "CReconnect";
    static constexpr const char* kTimeOutEvent = "CTimeOut";
    static constexpr const char* kKeepWorkingEvent = "CTimeOutCont";
    static constexpr const char* kControlEvent = "CControl";
    static constexpr const char* kChatEvent = "CChatMsg";
    static constexpr const char* kStatusEvent = "CStatusMsg";
    static constexpr const char* kDisconnectEvent = "CDisconnect";

    // The end-of-session question of a guest.
    static constexpr const char* kEndedMessage =
        "The Host has closed this collaboration session. Would you like to save a copy of the script and "
        "close it or don't save and keep it open?";
    static constexpr const char* kHostLostMessage =
        "Your session Host is no longer connected. The session will now end. You will need to start a new "
        "session to continue working. Would you like to Save and Close the shared script, or Keep Open?";
    static constexpr const char* kSaveAndClose = "Save and Close";
    static constexpr const char* kKeepOpen = "Keep Open";

    // What a guest's script does after the end-of-session question.
    using EndAnswerHandler = std::function<void(std::weak_ptr<KVDocument> document, bool saveAndClose)>;

    explicit KVSPTextCollabCommandDelegate(std::weak_ptr<KVCollabController> controller = {});
    ~KVSPTextCollabCommandDelegate() override;

    void SetController(std::weak_ptr<KVCollabController> controller) { mController = std::move(controller); }

    // ---- The text's command delegate ----
    void TokenCompleted(KVCommandTarget& text, KVBaseToken* token) override;
    void Disconnect(KVCommandTarget& text) override;
    void TextChanged(KVCommandTarget& text, int position, int delta) override;
    // No spelling is checked as one types during a session.
    bool AllowsAutoSpellCheck() override { return false; }
    // The other participants' carets within the drawn run.
    void DrawTextRange(KVCommandTarget& text, const Range& drawn, KVGraphics& context) override;
    bool AllowTokenRequest(KVCommandTarget& text) override;
    // A participant's copy, until the owner's copies of the commands it sent have come back.
    bool AwaitsOwnCommands() const override { return mCommandsAway > 0; }

    // The payload of a "command" packet: the range the command applies to, the participant whose
    // command it is, the change count its sender had heard of, and the token (a key written with
    // typedFont in place of the format it read, when given).
    static std::string CommandPayload(const Range& range, std::uint64_t origin, std::uint64_t changeCount,
                                      KVBaseToken& token, const KVFontDesc* typedFont = nullptr);

    // ---- The controller's delegate ----
    // Applies a received "command" packet; any other packet is ignored.
    void HandlePacket(const KVCollabPacket& packet) override;
    void WillStartSession(KVCollabController& controller, KVWindow* display, KVDocument* document,
                          StartMode mode) override;
    void DidStartSession(KVCollabController& controller, bool succeeded) override;
    bool IsSessionLive(KVCollabController& controller) override;
    void WillEndSession(KVCollabController& controller, bool promptUser, bool failed) override;
    void WillShareDocument(KVCollabController& controller) override;
    void DidSendDocument(KVCollabController& controller,
                         const std::vector<std::uint64_t>& recipients) override;
    void DidLoseConnection(KVCollabController& controller) override;
    void WillRequestControl(KVCollabController& controller) override;
    void WillSendChatMessage(KVCollabController& controller) override;
    void WillSendStatusMessage(KVCollabController& controller) override;
    void WillReconnect(KVCollabController& controller) override;
    void DidTimeOut(KVCollabController& controller) override;
    void DidKeepWorking(KVCollabController& controller) override;
    void DidChangeControl(KVCollabController& controller) override;
    void DidOpenReceivedDocument(KVCollabController& controller, KVDocument& document) override;
    // A guest reads the script it received into the session's document (the record's, made empty
    // when the guest joined) and attaches to it; false when the record has no screenplay to read
    // into or the script does not read.
    bool OpenReceivedDocument(KVCollabController& controller, std::uint32_t key,
                              KVXMLDocument& reader) override;
    bool IsCompatibleVersion(KVCollabController& controller, const std::string& version) override;
    bool CanShareDocument(KVCollabController& controller, KVDocument& document) override;

    // Whether a guest is asked to save and close its copy at the end of a session.
    virtual bool CanOfferSaveOnEnd() { return true; }

    // Makes this delegate the text's command delegate, a shared-history delegate the undo
    // manager's delegate of its document and, when the text shows in a pane, the collaboration
    // mouse listener the pane's; DetachFromText undoes the first and the last.
    void AttachToText(KVSPText& text);
    void DetachFromText();
    KVSPText* GetAttachedText() const { return mAttachedText; }

    // The range moved over the owner's changes logged since the received change count.
    Range RebaseRange(Range range) const;
    // The recorded selection of a participant in the shared script (none when unknown).
    Range GetParticipantRange(std::uint64_t id) const;
    void SetParticipantRange(std::uint64_t id, const Range& range);
    // The other participants' marks in the shared script: each at the start of its recorded
    // selection, in its colour.
    std::vector<KVCollabParticipantMarks::Mark> GetParticipantMarks() const;
    const KVCollabParticipantMarks& GetMarks() const { return mMarks; }

    // The owner's change log and the change count of the last command received.
    std::size_t GetChangeLogSize() const { return mChangeLog.size(); }
    std::uint64_t GetReceivedChangeCount() const { return mReceivedChangeCount; }
    void SetReceivedChangeCount(std::uint64_t count) { mReceivedChangeCount = count; }
    void LogChangeForTesting(int position, int delta) { mChangeLog.push_back({position, delta}); }
    // The "command" packets handed to the delegate and those it applied (tests, diagnostics).
    std::uint64_t GetCommandPacketCount() const { return mCommandPackets; }
    std::uint64_t GetAppliedCommandCount() const { return mAppliedCommands; }
    // The number of command names the delegate knows.
    std::size_t GetHandlerCount() const { return mHandlers.size(); }
    // Every command name the delegate applies, in the order they were registered.
    const std::vector<std::string>& GetHandlerNames() const { return mHandlerNames; }

    // Replaces what a guest's answer to the end-of-session question does (tests); answers the
    // handler it replaces.
    static EndAnswerHandler SetEndAnswerHandler(EndAnswerHandler handler);

    // What the handler of a command reads and works on.
    struct CommandContext {
        KVIStream* stream = nullptr;
        KVSPText* text = nullptr;
        std::uint64_t publisher = 0;
        std::uint64_t origin = 0;
        // The format a received key is typed with, as its sender read it.
        std::optional<KVFontDesc> typedFont;
    };

private:
    struct Change {
        std::int32_t position;
        std::int32_t delta;
    };
    struct SendValues {
        Range range;
        std::uint64_t origin = 0;
        bool isOwner = false;
        std::uint64_t owner = 0;
        // A key the owner relays goes on with the format it was typed with here.
        std::optional<KVFontDesc> typedFont;
    };

    static bool IsPlainKey(const KVBaseToken& token);
    // Leaving a heading, cue or transition adds its parts to the script's SmartType lists. SmartType
    // does so where it handles the key, which is only the copy of the writer who typed it, and
    // only while that copy's window is active; every copy learns here, at the same step of the
    // shared commands, so that the lists (and the cast that follows them) stay equal. Return or
    // Tab leaves the paragraph at the selection, and so does text that breaks it.
    static void LearnLeftParagraph(KVSPText& text, bool leaves);
    static bool LeavesParagraph(const KVBaseToken& token);
    static bool IsLeavingKey(const KVString& key);
    static bool BreaksParagraph(const std::string& typed) { return typed.find('\r') != std::string::npos; }
    // A space typed into an empty paragraph types nothing; a participant whose copy lagged sends
    // it on, and the owner decides with the paragraph as it stands (true: dropped).
    bool DropsReceivedSpace(const KVString& key);
    static void TypeKeyAsReceived(KVSPText& text, const KVBaseToken& token);
    // Selects the range with the format an insertion there takes read from the text alone: with
    // a range selected the engine keeps the format it last read for a caret, which each copy
    // read somewhere else. The caret passed on the way is not announced.
    void SelectWithFreshFormat(KVSPText& text, Range range);
    bool mSelectingQuietly = false;
    // While a received command applies: the local selection as every other copy sees it, moved
    // over the command's changes.
    Range mSeenSelection;
    // The key's token written with another format in place of the one it read.
    static void WriteKeyWithFont(KVOStream& stream, const KVBaseToken& token, const KVFontDesc& font);
    void InitializeCommandHandlers();
    void AddHandler(const char* name, std::function<void()> handler);
    void SendCommand(KVBaseToken& token, const SendValues& values, KVCollabController& controller);
    void ApplyCommand(KVCollabController& controller, KVSPText& text, const KVCollabPacket& packet);
    void RefreshBoards(KVDocument& document, bool editable);
    void AskEndQuestion(std::weak_ptr<KVDocument> document, bool failed);
    void CloseRemoteUndoScope();
    void RestoreMouseListener();

    // The range a handler's command applies to: the fixed range read, moved and clamped.
    Range ReadRange(Range fallback);
    KVSPText& Text() { return *mCommandContext->text; }
    KVIStream& Stream() { return *mCommandContext->stream; }
    bool CanRead(int bytes) const;

    // The view repaints where the participants' marks moved.
    void FollowMarks();
    // The attached text's caret shows in the local participant's colour (once it has one);
    // StopColoringCaret gives the text its own caret back.
    void FollowLocalCaret();
    void StopColoringCaret();
    KVColor mCaretColor = KVColor::None;

    KVCollabParticipantMarks mMarks;
    std::unique_ptr<CommandContext> mCommandContext;
    std::weak_ptr<KVCollabController> mController;
    bool mEnabled = true;
    std::unique_ptr<KVUndoScope> mRemoteUndoScope;
    std::unordered_map<std::string, std::function<void()>> mHandlers;
    std::vector<std::string> mHandlerNames;
    std::uint64_t mReceivedChangeCount = 0;
    std::deque<Change> mChangeLog;
    // The owner's change count when it last sent each participant its script: a participant's
    // command has seen at least those changes (its count may still be one from before the copy
    // it now edits, a guest let in late or let in again after a lost connection).
    std::unordered_map<std::uint64_t, std::uint64_t> mScriptSentAt;
    std::unordered_map<std::uint64_t, Range> mParticipantRanges;
    KVSPText* mAttachedText = nullptr;
    // The attached text's pane, the listener installed there and the one it replaced.
    KVTextPane* mMousePane = nullptr;
    std::shared_ptr<KVCollabFolioMouseListener> mMouseListener;
    std::shared_ptr<KVMouseListener> mSavedMouseListener;
    // Installs the listener in the attached text's pane, once it has one: a window made for the
    // session gives its text a pane only when it is first activated, which the watch waits for.
    void InstallMouseListener();
    struct PaneWatch : KVObserver {
        void Notify(const KVNotification&) override {}
    };
    PaneWatch mPaneWatch;
    bool mWatchingPanes = false;
    void StopWatchingPanes();
    // The owner's command being performed and sent: what it issues in turn stays local.
    KVBaseToken* mRelayedToken = nullptr;
    std::uint64_t mCommandPackets = 0;
    // The commands a participant sent the owner that have not yet come back.
    std::uint64_t mCommandsAway = 0;
    std::uint64_t mAppliedCommands = 0;
};

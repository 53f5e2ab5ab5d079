#pragma once
// KVBaseToken: one editing command as a named object with an optional completion handler.

#include <functional>
#include <string>

#include "Common/Streams/KVStreamObject.h"

// A command's name and grouping flag, and the handler a command delegate attaches to run once
// the command has been performed (relaying it, for instance). Tokens are written, never read:
// the written form is the command's wire form.
class KVBaseToken : public KVStreamObject {
public:
    using CompletionHandler = std::function<void(KVBaseToken&)>;

    // Whether the commands issued while this one runs are nested in it (the delegate then keeps
    // this token as its current one) or stand on their own.
    enum class Grouping : bool { kSingle = false, kClaimsNested = true };

    // The text written on the standard error stream before the message of a handler's exception.
    static constexpr const char* kHandlerFailure = "Unable to run completion handler: ";

    KVBaseToken(const std::string& name, Grouping grouping);
    KVBaseToken(const KVBaseToken&) = delete;
    KVBaseToken& operator=(const KVBaseToken&) = delete;
    // Runs a handler that has not run yet.
    ~KVBaseToken() override;

    std::string GetName() const { return mName; }
    bool IsGrouping() const { return mGrouping == Grouping::kClaimsNested; }
    // Replaces the handler; the previous one is dropped unrun.
    void SetCompletionHandler(CompletionHandler handler);

    // Tokens are never read back as objects.
    void Read(KVIStream& stream) override;
    // The command name (int32 byte count, then the bytes).
    void Write(KVOStream& stream) override;

    // Runs the handler once and drops it. What it throws is reported on the standard error
    // stream and goes no further: the handler runs from destructors.
    virtual void RunCompletionHandler();

protected:
    // Reports a failure of completion work on the standard error stream: the prefix, then the
    // text of the exception in flight (which must be called from a catch block).
    static void ReportCurrentException(const char* prefix) noexcept;

private:
    CompletionHandler mCompletionHandler;
    std::string mName;
    Grouping mGrouping;
};

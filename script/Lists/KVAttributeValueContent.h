#pragma once
// KVAttributeValue<std::shared_ptr<KVFolioText>>: the body text of a list item ("Content").

#include <cstdint>
#include <functional>
#include <memory>

#include "Common/Core/KVKeptForm.h"

#include "Common/Notify/KVAttributeValue.h"

class KVFolioText;
class KVUndoMgr;

// A styled-text attribute: a shared text object that callers edit in place (the text reports its
// own edits). A new value holds a new empty text whose typing format is Arial 12 points, black on
// white. Replacing the text reports the change; the value has no text form.
template <>
class KVAttributeValue<std::shared_ptr<KVFolioText>> : public KVValueBase {
public:
    // Makes a body that waits (see the constructor that takes one); answers a text, not null.
    using BodyMaker = std::function<std::shared_ptr<KVFolioText>()>;

    KVAttributeValue();
    // Holds the text (not null) from the start, with no new one made: a body read from elsewhere.
    explicit KVAttributeValue(std::shared_ptr<KVFolioText> body);
    // A body known to hold no characters, made by the maker only when first asked for: most
    // pasted cards have an empty body that nobody opens, and making a text is the costly part of
    // making a card. Until then the body has no words to show (IsMade).
    explicit KVAttributeValue(BodyMaker maker);
    // The body a new value has, made only when first asked for: a body read from a file that
    // holds what a new body holds, and nothing else, is this one.
    enum class NewBody { kWaits };
    explicit KVAttributeValue(NewBody);
    ~KVAttributeValue() override;

    // Makes a waiting body first.
    const std::shared_ptr<KVFolioText>& GetValue() const {
        if (mMaker) MakeBody();
        return mValue;
    }
    // Stores the text (a waiting body is dropped unmade), then reports the change.
    void SetValue(std::shared_ptr<KVFolioText> value);
    // Stores a body read from elsewhere that the maker makes when first asked for, its words
    // waiting with it (a file's body, read when first shown or asked), then reports the change.
    // The source, when given, is what the maker reads (a file's element of the body): answered
    // while the body waits, so that a writer of its kind prints the body from it, unmade.
    void SetWaitingValue(BodyMaker maker, std::shared_ptr<const KVKeptForm> source = nullptr);
    // What a body that waits with its words is read from; null once it is made, and for a body
    // that waits without a source. Asking does not make it.
    const KVKeptForm* GetWaitingSource() const { return mMaker ? mWaitingSource.get() : nullptr; }
    // The same, held weakly: it expires once the body is made, and it names that source alone.
    std::weak_ptr<const KVKeptForm> WatchWaitingSource() const { return mMaker ? mWaitingSource : nullptr; }
    // Whether the body has been made.
    bool IsMade() const { return !mMaker; }
    // Whether the body waits for a maker known to make it empty (a new value's, a pasted card's):
    // it has no words to show, and asking does not make it. A body that waits with its words
    // (SetWaitingValue) is made by whoever asks for them.
    bool WaitsEmpty() const { return mMaker && !mWaitsWithWords; }
    // The undo manager the body records its edits in (may be null); a waiting body gets it when
    // it is made.
    void SetUndoMgr(KVUndoMgr* undoMgr);

    // What a writer made of the body (its saved bytes), kept for the writer's next time; the value
    // never reads it. Answered while the body stands as it was at `mark` (the body's change mark,
    // ChangeMarkOf, taken before the form was made): null once the text is edited, reformatted,
    // undone or replaced, and null for a body that waits (asking does not make it).
    using KeptForm = KVKeptForm;
    const KeptForm* GetKeptForm() const;
    void SetKeptForm(std::unique_ptr<const KeptForm> form, std::uint64_t mark);
    // Whether the body is, unchanged, the one a new value makes: made that way (or waiting to be)
    // and neither edited, reformatted nor replaced since. Every such body prints the same bytes,
    // so a writer may print them from one kept form for all. Asking does not make a waiting body.
    bool IsNewBody() const;
    // The mark of the text's present state: it moves with every change of its characters, formats
    // and settings, undo and redo included, and never comes back, in this text or another.
    static std::uint64_t ChangeMarkOf(const KVFolioText& text);

    // The empty string.
    KVString ToString() const override { return KVString(); }
    // Ignores the text.
    void FromString(const KVString&) override {}

private:
    void MakeBody() const;
    // The body becomes the text, or the one the maker makes (with its words), then reports it.
    void Replace(std::shared_ptr<KVFolioText> value, BodyMaker maker,
                 std::shared_ptr<const KVKeptForm> source);
    // A new value's body, its typing format the default one.
    static std::shared_ptr<KVFolioText> MakeNewBody();

    // Made on first use when a maker waits; the value is the same body either way.
    mutable std::shared_ptr<KVFolioText> mValue;
    mutable BodyMaker mMaker;
    // Held while the maker waits; let go when the body is made.
    mutable std::shared_ptr<const KVKeptForm> mWaitingSource;
    KVUndoMgr* mUndoMgr = nullptr;
    std::unique_ptr<const KeptForm> mKeptForm;
    std::uint64_t mKeptMark = 0;
    // The body's mark when it was made as a new value's (0 when it was not); with a maker, whether
    // the maker makes that body.
    mutable std::uint64_t mNewMark = 0;
    bool mMakesNewBody = false;
    bool mWaitsWithWords = false;
};

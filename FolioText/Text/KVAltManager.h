#pragma once
// KVAltManager: the alternate versions of a screenplay text's paragraphs.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "Common/Streams/KVStreamObject.h"

class KVFolioText;

// Keeps every alternate version of a paragraph as a text object of its own under a small id
// (the paragraph's run lists the ids). Ids run from 1 to kMaxAlternates and then wrap to 0; an id
// in use is never handed out twice. Record: an int32 entry count, then for each entry in
// ascending id order the int32 id and the text object as a record; an id of -1 ends the list
// early, so nothing is ever stored under it.
class KVAltManager : public KVStreamObject {
public:
    using Alternates = std::map<std::int32_t, std::shared_ptr<KVFolioText>>;
    // The id that ends a stored list early; also NextAltId's answer when no id is free.
    static constexpr std::int32_t kEndOfList = -1;
    static constexpr std::int32_t kNoFreeID = -1;
    // The most alternates one text holds, and the highest id handed out.
    static constexpr std::int32_t kMaxAlternates = 16380;
    // The refusal of AddAlt and SetAlt when the text cannot be stored.
    static constexpr const char* kTooManyAlternates =
        "Too many alternates: no more alternate versions can be added to this script.";
    static constexpr const char* kInvalidAlternateID = "An alternate cannot be stored under the id -1.";

    KVAltManager();
    KVAltManager(const KVAltManager&) = delete;
    KVAltManager& operator=(const KVAltManager&) = delete;
    ~KVAltManager() override;

    // Replaces the entries by those of the record; at the end of the data nothing happens. A
    // damaged record throws KVException "Corrupted file" and leaves the entries as they were.
    void Read(KVIStream& stream) override;
    void Write(KVOStream& stream) override;

    const Alternates& GetAlternates() const { return mAlternates; }
    // Stores the text under the id NextAltId hands out and answers that id. When no id is free
    // nothing is stored and KVException kTooManyAlternates is thrown (storing under -1 would end
    // the list when it is read back and lose every alternate after it).
    std::int32_t AddAlt(std::shared_ptr<KVFolioText> text);
    // The next free id, kNoFreeID when kMaxAlternates alternates are held; moves the last id.
    std::int32_t NextAltId();
    // Stores the text under the id, replacing any text there, and answers the id; a null text
    // removes the entry. The id -1 throws KVException kInvalidAlternateID and stores nothing.
    std::int32_t SetAlt(std::int32_t id, std::shared_ptr<KVFolioText> text);
    // Raises the last id to the id when it is larger (after ids were read from a document);
    // answers the last id.
    std::int32_t NoteAltId(std::int32_t id);
    // Drops the entry when there is one.
    void RemoveAlt(std::int32_t id);
    // The text of the id; null when none.
    KVFolioText* FindAlt(std::int32_t id) const;
    // The shared text of the id; null when none.
    std::shared_ptr<KVFolioText> GetAlt(std::int32_t id) const;
    // Every id in ascending order.
    std::vector<std::int32_t> GetAltIds() const;
    // The last id handed out (0 for a new manager).
    std::int32_t GetLastID() const { return mLastID; }

private:
    Alternates mAlternates;
    std::int32_t mLastID = 0;
};

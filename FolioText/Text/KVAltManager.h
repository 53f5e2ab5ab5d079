#pragma once
// KVAltManager: the alternate versions of a screenplay text's paragraphs.

#include <cstdint>
#include <map>
#include <memory>

#include "Common/Streams/KVStreamObject.h"

class KVFolioText;

// Keeps every alternate version of a paragraph as a text object of its own under a small id
// (the paragraph's run lists the ids). Record: an int32 entry count, then for each entry in
// ascending id order the int32 id and the text object as a record; an id of -1 ends the list
// early. The alternates commands complete the manager's editing operations.
class KVAltManager : public KVStreamObject {
public:
    using Alternates = std::map<std::int32_t, std::shared_ptr<KVFolioText>>;
    // The id that ends a stored list early.
    static constexpr std::int32_t kEndOfList = -1;

    KVAltManager();
    KVAltManager(const KVAltManager&) = delete;
    KVAltManager& operator=(const KVAltManager&) = delete;
    ~KVAltManager() override;

    // Replaces the entries by those of the record; at the end of the data nothing happens. A
    // damaged record throws KVException "Corrupted file" and leaves the entries as they were.
    void Read(KVIStream& stream) override;
    void Write(KVOStream& stream) override;

    const Alternates& GetAlternates() const { return mAlternates; }
    // Stores the text under the id, replacing any text there; a null text removes the entry.
    void SetAlt(std::int32_t id, std::shared_ptr<KVFolioText> text);
    // The text of the id; null when none.
    KVFolioText* FindAlt(std::int32_t id) const;
    // The last id handed out (0 for a new manager).
    std::int32_t GetLastID() const { return mLastID; }

private:
    Alternates mAlternates;
    std::int32_t mLastID = 0;
};

#pragma once
// KVXMLTraitsDataNode: a traits model of the script, its traits, their values and the characters
// holding them.

#include <string>

class KVCharacterTraits;
class KVScript;
class KVXML;
class KVXMLLeftOut;

// Under the subclass's element: "Traits" with a "Trait" ("ID", "Name", "Type") per trait in name
// order and, when it has values, its "Attributes" ("Attribute" with "ID" and the value as text,
// in UUID order); then "Holders" with a "Holder" ("Name") per character and its "Attributes"
// ("Attribute" with "ID"). Both lists are written only when there is a trait. Value texts are
// trimmed of tabs, carriage returns and blanks when written and when read. Elements of a newer
// program under the element are kept with the model and written back after the holders. A trait
// or holder without a name is left out, a malformed UUID replaced, and the read says so once.
// Made on the stack for one read or write; the cursor ends where it was.
class KVXMLTraitsDataNode {
public:
    static constexpr const char* kCharacterDataWords = "character data";

    // Neither is owned.
    KVXMLTraitsDataNode(KVXML& document, KVScript& script) : mDocument(document), mScript(script) {}
    KVXMLTraitsDataNode(const KVXMLTraitsDataNode&) = delete;
    KVXMLTraitsDataNode& operator=(const KVXMLTraitsDataNode&) = delete;
    virtual ~KVXMLTraitsDataNode() = default;

    // Adds the element's traits, values and holders to the model; without the element nothing
    // changes. A malformed UUID reads as a new one.
    void Read();
    // The same through the model's merging: traits met by name keep the model's UUIDs, and the
    // other file's values and holders follow them.
    void MergeRead();
    // Writes the element as a child of the cursor.
    void Write();

protected:
    virtual std::string GetElementName() const = 0;
    virtual KVCharacterTraits& GetTraits() = 0;
    KVScript& GetScript() const { return mScript; }

private:
    void ReadInto(KVCharacterTraits& traits, bool merge);
    void ReadHolders(KVCharacterTraits& traits, bool merge, KVXMLLeftOut& leftOut);
    void WriteTraits(const KVCharacterTraits& traits);
    void WriteHolders(const KVCharacterTraits& traits);

    KVXML& mDocument;
    KVScript& mScript;
};

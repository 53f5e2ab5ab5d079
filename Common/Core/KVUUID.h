#pragma once
// KVUUID: the identifier of board items, list items, tags, images, paragraphs and other records.

#include <cstddef>
#include <string>
#include <string_view>

#include <boost/uuid/uuid.hpp>

// A 16-byte UUID, compared and copied as boost's type; the nil UUID is 16 zero bytes. New
// identifiers are random (version 4, RFC 4122 variant) from one process-wide generator. The text
// form is 36 lower-case hexadecimal digits in groups 8-4-4-4-12, no braces.
class KVUUID : public boost::uuids::uuid {
public:
    // The nil UUID.
    KVUUID() : boost::uuids::uuid{} {}
    KVUUID(const boost::uuids::uuid& other) : boost::uuids::uuid(other) {}

    // A new random UUID (version 4). Create and Generate are the same.
    static KVUUID Create();
    static KVUUID Generate();
    static KVUUID Nil();

    // The random UUID made when the process started; the same for the whole run.
    static const KVUUID& GetStartupUUID();

    // Writes the 36-character text form into out.
    static void ToString(const boost::uuids::uuid& uuid, std::string& out);
    // The same 36 characters into `out` (room for 36, no terminating zero written).
    static constexpr std::size_t kTextSize = 36;
    static void ToChars(const boost::uuids::uuid& uuid, char* out);
    static std::string ToString(const boost::uuids::uuid& uuid);

    // The same text through boost's text conversion; throws boost::bad_lexical_cast when it fails.
    static void LexicalToString(const boost::uuids::uuid& uuid, std::string& out);

    // Parses the 36-character form with its four dashes (hexadecimal digits of either case) and
    // nothing else: braces, the 32-digit form without dashes and surrounding blanks are refused.
    //
    // CHECK THE RESULT. On failure this answers false AND stores a NEW RANDOM UUID in out, so that
    // a caller that keeps the result always holds a valid, unique identifier. A caller that ignores
    // the false answer silently replaces a damaged identifier and so breaks every link that named
    // it (tags, notes, boards): report or log the damage where it matters.
    [[nodiscard]] static bool FromString(const std::string& text, boost::uuids::uuid& out);
    // The same over characters read in place (a file's own bytes), with the same answer and the
    // same new random UUID on failure.
    [[nodiscard]] static bool FromText(std::string_view text, boost::uuids::uuid& out);
};

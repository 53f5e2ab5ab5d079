#pragma once
// KVTimeText: the stored text form of UTC time stamps in documents.

#include <optional>
#include <string>

#include <boost/date_time/posix_time/ptime.hpp>

// "YYYYMMDDTHHMMSS", followed by "." and six digits of microseconds when they are not zero; the
// special values are "not-a-date-time", "+infinity" and "-infinity".
namespace KVTimeText {

std::string ToString(const boost::posix_time::ptime& time);
// The time of a text of that form; the current UTC time for an empty text, "not-a-date-time"
// and a text that does not parse.
boost::posix_time::ptime FromString(const std::string& text);
// Whether the text is of that form (the two infinities included).
bool IsValid(const std::string& text);
// The time of a text of that form; nullopt for any other text (an empty one included).
std::optional<boost::posix_time::ptime> TryFromString(const std::string& text);

}  // namespace KVTimeText

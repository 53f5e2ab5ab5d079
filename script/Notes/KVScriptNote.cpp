#include "script/Notes/KVScriptNote.h"

#include <boost/date_time/posix_time/posix_time.hpp>

boost::posix_time::ptime KVScriptNote::Now() {
    return boost::posix_time::second_clock::universal_time();
}

void KVScriptNote::Touch() {
    modified = Now();
}

void KVScriptNote::SetText(const std::string& value) {
    Touch();
    text = value;
}

void KVScriptNote::SetColor(const KVColor& value) {
    Touch();
    color = value;
}

void KVScriptNote::SetName(const std::string& value) {
    Touch();
    name = value;
}

void KVScriptNote::SetAuthor(const std::string& value) {
    Touch();
    author = value;
}

void KVScriptNote::SetType(const std::string& value) {
    Touch();
    type = value;
}

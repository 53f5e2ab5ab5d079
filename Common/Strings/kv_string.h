#pragma once
// kv::string: a std::string that can be deleted through a base pointer of its own kind.

#include <string>

namespace kv {

// A std::string with a virtual destructor and nothing else; used where code derives from a
// string type or keeps strings behind pointers to it.
class string : public std::string {
public:
    string() = default;
    string(const char* text) : std::string(text ? text : "") {}  // copies up to the NUL
    string(const string&) = default;
    string(string&&) noexcept = default;
    string& operator=(const string&) = default;
    string& operator=(string&&) noexcept = default;
    virtual ~string() = default;
};

}  // namespace kv

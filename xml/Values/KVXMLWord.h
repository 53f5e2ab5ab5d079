#pragma once
// KVXMLWord: a row of a table that names values in the file, and the lookups both ways.

#include <cstddef>
#include <string_view>
#include <type_traits>

// A value and the word the file holds for it.
template <class Value>
struct KVXMLWord {
    Value value;
    const char* word;
};

namespace KVXMLWords {

// The first row whose word is `word`, to the letter; null when none is.
template <class Value, std::size_t N>
const KVXMLWord<Value>* FindWord(const KVXMLWord<Value> (&rows)[N], std::string_view word) {
    for (const KVXMLWord<Value>& row : rows)
        if (word == row.word) return &row;
    return nullptr;
}

// The word of the first row holding the value; `fallback` (may be null) when none does.
template <class Value, std::size_t N>
const char* WordOf(const KVXMLWord<Value> (&rows)[N], std::type_identity_t<Value> value,
                   const char* fallback = nullptr) {
    for (const KVXMLWord<Value>& row : rows)
        if (row.value == value) return row.word;
    return fallback;
}

// The value of the first row whose word is `word`, to the letter; `fallback` when none is.
template <class Value, std::size_t N>
Value ValueOf(const KVXMLWord<Value> (&rows)[N], std::string_view word,
              std::type_identity_t<Value> fallback) {
    const KVXMLWord<Value>* row = FindWord(rows, word);
    return row ? row->value : fallback;
}

}  // namespace KVXMLWords

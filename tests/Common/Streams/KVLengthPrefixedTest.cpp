// A piece preceded by its patched byte count, alone and nested.
#include "Common/Streams/KVLengthPrefixed.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "tests/Common/Streams/KVStreamTestSupport.h"

using kvstreamtest::BytesOf;
using kvtest::ToHex;

TEST(KVLengthPrefixed, TheCountOfTheBodyStandsBeforeIt) {
    struct Case {
        const char* name;
        std::function<void(KVOStream&)> body;
        const char* bytes;
    };
    const std::vector<Case> cases = {
        {"an empty body", [](KVOStream&) {}, "78 00 00 00 00 79"},
        {"a short and a long", [](KVOStream& s) { s << std::int16_t{1} << std::int32_t{7}; },
         "78 00 00 00 06 00 01 00 00 00 07 79"},
        {"a nested piece",
         [](KVOStream& s) {
             s << 'a';
             KVWriteLengthPrefixed(s, [&] { s << std::int16_t{2}; });
         },
         "78 00 00 00 07 61 00 00 00 02 00 02 79"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KVMemObject block;
        {
            KVOStream out(block);
            out << 'x';
            KVWriteLengthPrefixed(out, [&] { c.body(out); });
            out << 'y';
        }
        EXPECT_EQ(ToHex(BytesOf(block)), c.bytes);
    }
}

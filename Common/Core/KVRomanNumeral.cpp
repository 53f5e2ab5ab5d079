#include "Common/Core/KVRomanNumeral.h"

#include <array>
#include <climits>
#include <istream>
#include <mutex>
#include <ostream>

#include <boost/lexical_cast.hpp>
#include <boost/spirit/include/classic_core.hpp>
#include <boost/spirit/include/classic_symbols.hpp>

#include "Common/Strings/KVString.h"

namespace {

namespace spirit = boost::spirit::classic;

using DigitTable = std::array<const char*, 10>;

// The digit spellings of one decimal place, index 0 to 9; shared by both directions.
constexpr DigitTable kOnes = {"", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX"};
constexpr DigitTable kTens = {"", "X", "XX", "XXX", "XL", "L", "LX", "LXX", "LXXX", "XC"};
constexpr DigitTable kHundreds = {"", "C", "CC", "CCC", "CD", "D", "DC", "DCC", "DCCC", "CM"};

// One place's spellings to their values; the table takes the longest spelling that matches.
class DigitSymbols : public spirit::symbols<unsigned> {
public:
    DigitSymbols(const DigitTable& spellings, unsigned placeValue) {
        for (unsigned digit = 1; digit < spellings.size(); ++digit) add(spellings[digit], digit * placeValue);
    }
};

const DigitSymbols sHundredsSymbols(kHundreds, 100);
const DigitSymbols sTensSymbols(kTens, 10);
const DigitSymbols sOnesSymbols(kOnes, 1);

// The numeral grammar: a run of M, then at most one hundreds, tens and ones spelling, each in this
// order and at least one present. The value is summed into a 64-bit result so that a very long
// run of M cannot wrap around.
struct roman : public spirit::grammar<roman> {
    explicit roman(std::uint64_t& result) : mResult(result) {}

    struct add_1000 {
        std::uint64_t& result;
        void operator()(char) const { result += 1000; }
    };
    struct add_roman {
        std::uint64_t& result;
        void operator()(unsigned value) const { result += value; }
    };

    template <class Scanner>
    struct definition {
        explicit definition(const roman& self) {
            numeral =
                ((+spirit::ch_p('M')[add_1000{self.mResult}] || sHundredsSymbols[add_roman{self.mResult}]) ||
                 sTensSymbols[add_roman{self.mResult}]) ||
                sOnesSymbols[add_roman{self.mResult}];
        }
        const spirit::rule<Scanner>& start() const { return numeral; }
        spirit::rule<Scanner> numeral;
    };

    std::uint64_t& mResult;
};

// The parser library hands out grammar identities without a lock, so parses take turns.
std::mutex sParseMutex;

}  // namespace

std::string KVRomanNumeral::ToString() const {
    if (mNumber > kMaxRomanValue) return std::to_string(mNumber);
    std::string text(mNumber / 1000, 'M');
    text += kHundreds[(mNumber / 100) % 10];
    text += kTens[(mNumber / 10) % 10];
    text += kOnes[mNumber % 10];
    return text;
}

std::string KVRomanNumeral::NumberToText(const int& v) {
    // A negative number would read back as a huge unsigned one (millions of letters).
    if (v <= 0) return std::string();
    KVString text(boost::lexical_cast<KVRomanNumeral>(v).ToString());
    text.ToLower();
    return text.ToStdString();
}

// GCC 12 at -O3 reports a use after free inside Boost.Spirit's grammar helper: the path it names
// is Boost's clean-up after a failed allocation in the helper's constructor, which uses nothing.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuse-after-free"
#endif
int KVRomanNumeral::TextToNumber(const std::string& s) {
    KVString upper(s);
    upper.ToUpper();
    const std::string& text = upper.StdString();

    // The whole text must be the numeral: an embedded NUL does not end it early.
    std::uint64_t result = 0;
    std::lock_guard lock(sParseMutex);
    roman grammar(result);
    const spirit::parse_info<std::string::const_iterator> info =
        spirit::parse(text.begin(), text.end(), grammar);
    if (!info.full || result > static_cast<std::uint64_t>(INT_MAX)) return -1;
    return static_cast<int>(result);
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

std::istream& operator>>(std::istream& in, KVRomanNumeral& numeral) {
    return in >> numeral.mNumber;
}

std::ostream& operator<<(std::ostream& out, const KVRomanNumeral& numeral) {
    return out << numeral.ToString();
}

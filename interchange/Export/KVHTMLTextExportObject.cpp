#include "interchange/Export/KVHTMLTextExportObject.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "Common/Streams/KVOStream.h"
#include "Common/Strings/KVStringIDs.h"

KVHTMLTextExportObject::KVHTMLTextExportObject(KVMultiPageText* text, std::unique_ptr<KVOStream> stream,
                                               const std::string& name, HomePageLink link)
    : KVLayoutTextExportObjectBase(text, std::move(stream), name, Headers::kOff, SceneNumbers::kOn),
      mLink(link) {}

std::string KVHTMLTextExportObject::Escaped(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    AppendEscaped(text, out);
    return out;
}

void KVHTMLTextExportObject::AppendEscaped(std::string_view text, std::string& out) {
    // The bytes that need a reference, by table; the spans between them go in whole.
    static constexpr auto kSpecial = [] {
        std::array<bool, 256> special{};
        special['&'] = special['<'] = special['>'] = true;
        return special;
    }();
    std::size_t at = 0;  // the start of the span not yet written
    const auto escape = [&](std::size_t i) {
        const char c = text[i];
        if (!kSpecial[static_cast<unsigned char>(c)]) return;
        out.append(text.substr(at, i - at));
        out += c == '&' ? "&amp;" : (c == '<' ? "&lt;" : "&gt;");
        at = i + 1;
    };
    // Eight bytes at a time are passed over together when none of them needs a reference.
    constexpr std::uint64_t kOnes = 0x0101010101010101ull;
    constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
    const auto holdsByte = [](std::uint64_t eight, char c) {
        const std::uint64_t other = eight ^ (kOnes * static_cast<unsigned char>(c));
        return ((other - kOnes) & ~other & kHighBits) != 0;
    };
    const std::size_t size = text.size();
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t eight = 0;
        std::memcpy(&eight, text.data() + i, sizeof eight);
        if (!holdsByte(eight, '&') && !holdsByte(eight, '<') && !holdsByte(eight, '>')) continue;
        for (std::size_t k = i; k < i + 8; ++k) escape(k);
    }
    for (; i < size; ++i) escape(i);
    out.append(text.substr(at));
}

void KVHTMLTextExportObject::WriteLineText(const std::string& text) {
    AppendEscaped(text, Bytes());
}

std::string KVHTMLTextExportObject::Credit() const {
    const std::string product = KVStrings::Korvel::kKorvel079.GetString();
    if (mLink == HomePageLink::kOff) return product;
    return std::string("<a href = \"") + kHomePage + "\">" + product + "</a>";
}

void KVHTMLTextExportObject::WriteNavigationBar(bool start) {
    Write("<center>\r[\r");
    Write(start ? "<A HREF=\"#bottom\">bottom</A>\r" : "<A HREF=\"#top\">top</A>\r");
    Write("]\r");
    Write("</center>\r");
}

void KVHTMLTextExportObject::WritePageFrame(bool start) {
    using namespace KVStrings::Korvel;
    if (start) {
        Write("<html>\r<body>\r\r<!-- " + kKorvel215.GetString() + "-->\r<!--" + kKorvel216.GetString() +
              "-->\r<!-- " + kFirstTelephone + "  or  " + kSecondTelephone + "-->\r<!-- " + kWebHost +
              "-->\r\r<A NAME=\"top\"> </A>\r<center> Script created with ");
        Write(Credit());
        Write(kKorvel330.GetString() + " </center> \r<hr>\r");
        WriteNavigationBar(true);
        Write("<pre>\r");
        return;
    }
    Write("</pre>\r");
    WriteNavigationBar(false);
    Write("<A NAME=\"bottom\"> </A>\r<hr>\r<center> Script created with ");
    Write(Credit());
    Write(kKorvel330.GetString() + " </center> \r</body>\r</html>\r");
}

bool KVHTMLTextExportObject::DoStep(std::int32_t& position) {
    const int length = GetTextLength();
    if (position == 0) WritePageFrame(true);
    if (length > 0) {
        ++mSteps;
        position = WriteLines(position);
    }
    if (position >= length) WritePageFrame(false);
    return position < length;
}

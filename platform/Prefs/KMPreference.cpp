/*
 * Stores typed preferences in a QSettings, with a group for each kind of value and encoded keys
 * inside it. Setters turn a value into text or a map and end in Store, which clears the key from
 * the groups before writing, so a key holds one kind at a time. Getters read through Find, which
 * takes contents still unwritten in preference to the settings. They leave the output alone when
 * the value is absent or cannot be parsed, so a default put there beforehand survives. Paths,
 * colours and rectangles have no group of their own: they are kept as strings or dictionaries.
 */
#include "platform/Prefs/KMPreference.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <array>
#include <charconv>
#include <optional>
#include <set>
#include <string_view>
#include <system_error>

#include "Common/Files/KVDirectoryFactory.h"
#include "Common/Files/KVDirectorySpec.h"
#include "Common/Files/KVFileSpec.h"
#include "Common/Graphics/KVColor.h"
#include "platform/Prefs/KMSettingsFile.h"

namespace {
// The group of each kind of value.
constexpr const char* kBoolKind = "Bool";
constexpr const char* kIntKind = "Int";
constexpr const char* kStringKind = "String";
constexpr const char* kUInt64Kind = "UInt64";
constexpr const char* kDictionaryKind = "Dictionary";
constexpr const char* kWindowFrameKind = "WindowFrame";
// Removal, HasValue and GetKeysWithPrefix walk this list, so a kind left out of it would outlive
// its key's removal and go unseen.
constexpr std::array<const char*, 6> kAllKinds = {kBoolKind,   kIntKind,        kStringKind,
                                                  kUInt64Kind, kDictionaryKind, kWindowFrameKind};

// Dictionary keys of colours and rectangles.
constexpr const char* kRed = "red";
constexpr const char* kGreen = "green";
constexpr const char* kBlue = "blue";
constexpr const char* kXPosition = "X Position";
constexpr const char* kYPosition = "Y Position";
constexpr const char* kWidth = "Width";
constexpr const char* kHeight = "Height";

QString Path(const char* kind, const std::string& key) {
    // The one slash separates group from key, since the key's own are encoded: "a/b" as an Int
    // lies at "Int/a%2Fb", not in a subgroup.
    return QString::fromLatin1(kind) + u'/' + KMPreference::EncodeKey(key);
}

// Whole-text decimal parsing, independent of the process locale.
template <class T>
std::optional<T> ParseNumber(std::string_view text) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so the end test is what refuses
    // "12px". Leading blanks, a plus sign and numbers out of range for T are refused too.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

template <class T>
std::string FormatNumber(T value) {
    // A 64-bit integer takes at most 20 characters, sign included, so the buffer suffices.
    // to_chars writes no terminator, hence the explicit end below.
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

std::optional<std::int32_t> DictionaryInt(const KVPreferenceDictionary& dictionary, const char* name) {
    auto it = dictionary.find(name);
    if (it == dictionary.end()) return std::nullopt;
    return ParseNumber<std::int32_t>(it->second);
}

// "x y w h": four decimal integers separated by single blanks.
std::optional<KVGenericRect<int>> ParseRectText(const QStringList& parts, int first) {
    // More parts than needed are accepted, which lets a window frame be read from the front of a
    // longer text.
    if (parts.size() < first + 4) return std::nullopt;
    std::array<int, 4> v{};
    for (int i = 0; i < 4; ++i) {
        auto n = ParseNumber<int>(parts[first + i].toStdString());
        if (!n) return std::nullopt;
        v[static_cast<std::size_t>(i)] = *n;
    }
    return KVGenericRect<int>(v[0], v[1], v[2], v[3]);
}

std::string RectText(const KVGenericRect<int>& r) {
    // The order x, y, width, height must match the one ParseRectText reads.
    return FormatNumber(r.x) + ' ' + FormatNumber(r.y) + ' ' + FormatNumber(r.width) + ' ' +
           FormatNumber(r.height);
}

void RemoveEveryKind(KMSettingsFile::Contents& contents, const std::string& key) {
    for (const char* kind : kAllKinds) contents.remove(Path(kind, key));
}

// The frame of the screen that holds the window frame; empty without a screen.
KVGenericRect<int> ScreenFrameOf(const KVGenericRect<int>& frame) {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return {};
    // The centre decides for a window that spans screens: a frame of 800 by 600 at 100, 100 is
    // looked up at 500, 400. A centre outside the screens falls back to the primary one.
    const QPoint centre(frame.x + frame.width / 2, frame.y + frame.height / 2);
    QScreen* screen = QGuiApplication::screenAt(centre);
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return {};
    const QRect g = screen->geometry();
    return KVGenericRect<int>(g.x(), g.y(), g.width(), g.height());
}
}  // namespace

KMPreference::KMPreference(std::unique_ptr<QSettings> settings) : mSettings(std::move(settings)) {}

KMPreference::~KMPreference() = default;

QString KMPreference::EncodeKey(const std::string& key) {
    QString text = QString::fromStdString(key);
    // The percent sign must go first. Replaced after the others, it would escape their codes as
    // well and turn "/" into "%252F".
    text.replace(u'%', QStringLiteral("%25"));
    text.replace(u'/', QStringLiteral("%2F"));
    text.replace(u'\\', QStringLiteral("%5C"));
    return text;
}

std::string KMPreference::DecodeKey(const QString& key) {
    QString text;
    text.reserve(key.size());
    for (qsizetype i = 0; i < key.size(); ++i) {
        // Near the end the view is shorter than three characters, so a trailing "%2" matches no
        // code and is copied as it stands. One pass from left to right keeps decoded text from
        // being decoded again: "%252F" gives "%2F", not "/".
        const QStringView code = QStringView(key).mid(i, 3);
        if (code == QLatin1String("%25")) {
            text += u'%';
        } else if (code == QLatin1String("%2F")) {
            text += u'/';
        } else if (code == QLatin1String("%5C")) {
            text += u'\\';
        } else {
            text += key[i];
            continue;
        }
        // Skips the code's last two characters; the loop's own step covers the first.
        i += 2;
    }
    return text.toStdString();
}

QVariant KMPreference::Find(const char* kind, const std::string& key) const {
    // While there are unwritten contents they alone answer, even for a key they lack. A missing
    // key gives an invalid QVariant from either source, so callers need one test.
    if (const QVariantMap* unwritten = KMSettingsFile::Unwritten(*mSettings))
        return unwritten->value(Path(kind, key));
    return mSettings->value(Path(kind, key));
}

void KMPreference::Store(const char* kind, const std::string& key, const QVariant& value) {
    KMSettingsFile::Write(*mSettings, [&](KMSettingsFile::Contents& contents) {
        // The old value goes in the same write that sets the new one, so a key stored as an Int
        // and then as a String does not keep both.
        RemoveEveryKind(contents, key);
        contents.setValue(Path(kind, key), value);
    });
}

// ---- getters ----------------------------------------------------------------------------------

void KMPreference::GetDirectorySpec(const std::string& key, KVDirectorySpec& out) const {
    std::string path;
    GetString(key, path);
    // An empty stored path counts as no value.
    if (!path.empty()) out = KVDirectoryFactory::GetDirectorySpec(path);
}

void KMPreference::GetFileSpec(const std::string& key, KVFileSpec& out) const {
    std::string path;
    GetString(key, path);
    if (!path.empty()) out = KVFileSpec(path);
}

void KMPreference::GetBool(const std::string& key, bool& out) const {
    const QString text = Find(kBoolKind, key).toString();
    // Exactly the texts of SetBool count; "1" or "TRUE" changes nothing. A missing value reads as
    // empty text and matches neither.
    if (text == QLatin1String("true"))
        out = true;
    else if (text == QLatin1String("false"))
        out = false;
}

void KMPreference::GetColor(const std::string& key, KVColor& out) const {
    KVPreferenceDictionary dictionary;
    GetDictionary(key, dictionary);
    const auto red = DictionaryInt(dictionary, kRed);
    const auto green = DictionaryInt(dictionary, kGreen);
    const auto blue = DictionaryInt(dictionary, kBlue);
    // A colour needs its three parts: with one missing or not a number, the output keeps its old
    // value whole.
    if (red && green && blue) out = KVColor(*red, *green, *blue);
}

void KMPreference::GetRect(const std::string& key, KVGenericRect<int>& out) const {
    KVPreferenceDictionary dictionary;
    GetDictionary(key, dictionary);
    const auto x = DictionaryInt(dictionary, kXPosition);
    const auto y = DictionaryInt(dictionary, kYPosition);
    const auto width = DictionaryInt(dictionary, kWidth);
    const auto height = DictionaryInt(dictionary, kHeight);
    if (x && y && width && height) out = KVGenericRect<int>(*x, *y, *width, *height);
}

void KMPreference::GetInt(const std::string& key, std::int32_t& out) const {
    const QVariant value = Find(kIntKind, key);
    if (!value.isValid()) return;
    if (auto n = ParseNumber<std::int32_t>(value.toString().toStdString())) out = *n;
}

void KMPreference::GetString(const std::string& key, std::string& out) const {
    const QVariant value = Find(kStringKind, key);
    if (value.isValid()) out = value.toString().toStdString();
}

void KMPreference::GetDictionary(const std::string& key, KVPreferenceDictionary& out) const {
    const QVariant value = Find(kDictionaryKind, key);
    // Tests the stored type instead of converting, so a missing value is not taken for an empty
    // dictionary. A stored empty map does pass and empties the output.
    if (value.typeId() != QMetaType::QVariantMap) return;
    const QVariantMap map = value.toMap();
    KVPreferenceDictionary result;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        result.emplace(it.key().toStdString(), it.value().toString().toStdString());
    out = std::move(result);
}

void KMPreference::GetUInt64(const std::string& key, std::uint64_t& out) const {
    const QVariant value = Find(kUInt64Kind, key);
    if (!value.isValid()) return;
    if (auto n = ParseNumber<std::uint64_t>(value.toString().toStdString())) out = *n;
}

void KMPreference::GetWindowFrame(const std::string& key, KVGenericRect<int>& out) const {
    const QVariant value = Find(kWindowFrameKind, key);
    if (!value.isValid()) return;
    // Uses the window's four numbers only; the screen frame stored after them is not read.
    if (auto frame = ParseRectText(value.toString().split(u' '), 0)) out = *frame;
}

bool KMPreference::HasValue(const std::string& key) const {
    const QVariantMap* unwritten = KMSettingsFile::Unwritten(*mSettings);
    for (const char* kind : kAllKinds)
        if (unwritten ? unwritten->contains(Path(kind, key)) : mSettings->contains(Path(kind, key)))
            return true;
    return false;
}

std::vector<std::string> KMPreference::GetKeysWithPrefix(const std::string& prefix) const {
    // A set gives sorted keys and lists a key once even if it is found under several kinds.
    std::set<std::string> keys;
    if (const QVariantMap* unwritten = KMSettingsFile::Unwritten(*mSettings)) {
        for (const char* kind : kAllKinds) {
            const QString group = QString::fromLatin1(kind) + u'/';
            // The map is ordered by key, so a group's entries lie together: the walk starts at the
            // first key not below "Int/" and ends at the first without that start.
            for (auto it = unwritten->lowerBound(group);
                 it != unwritten->cend() && it.key().startsWith(group); ++it) {
                const QStringView child = QStringView(it.key()).mid(group.size());
                if (child.contains(u'/')) continue;  // below a key, not a key of the group
                std::string key = DecodeKey(child.toString());
                // The prefix is compared with the decoded key, so it may itself contain slashes.
                if (key.starts_with(prefix)) keys.insert(std::move(key));
            }
        }
        return std::vector<std::string>(keys.begin(), keys.end());
    }
    for (const char* kind : kAllKinds) {
        mSettings->beginGroup(QString::fromLatin1(kind));
        const QStringList children = mSettings->childKeys();
        // The group must be closed again, since an open one would be put before the later paths
        // used on these shared settings.
        mSettings->endGroup();
        for (const QString& child : children) {
            std::string key = DecodeKey(child);
            if (key.starts_with(prefix)) keys.insert(std::move(key));
        }
    }
    return std::vector<std::string>(keys.begin(), keys.end());
}

// ---- setters ----------------------------------------------------------------------------------

void KMPreference::SetString(const std::string& key, const std::string& value) {
    Store(kStringKind, key, QString::fromStdString(value));
}

void KMPreference::SetDirectorySpec(const std::string& key, const KVDirectorySpec& value) {
    SetString(key, value.GetPath());
}

void KMPreference::SetFileSpec(const std::string& key, const KVFileSpec& value) {
    // For a file that does not exist nothing is written, and the earlier value stays.
    if (value.Exists()) SetString(key, value.GetPath());
}

void KMPreference::SetBool(const std::string& key, bool value) {
    Store(kBoolKind, key, QString::fromLatin1(value ? "true" : "false"));
}

void KMPreference::SetColor(const std::string& key, const KVColor& value) {
    // Colours and rectangles share the Dictionary kind, so storing one replaces the other under
    // the same key; reading back the wrong one fails on the missing names.
    SetDictionary(key, {{kRed, FormatNumber(value.GetRed())},
                        {kGreen, FormatNumber(value.GetGreen())},
                        {kBlue, FormatNumber(value.GetBlue())}});
}

void KMPreference::SetRect(const std::string& key, const KVGenericRect<int>& value) {
    SetDictionary(key, {{kXPosition, FormatNumber(value.x)},
                        {kYPosition, FormatNumber(value.y)},
                        {kWidth, FormatNumber(value.width)},
                        {kHeight, FormatNumber(value.height)}});
}

void KMPreference::SetInt(const std::string& key, std::int32_t value) {
    // Kept as text, which GetInt parses whole, so the stored form does not depend on a locale.
    Store(kIntKind, key, QString::fromStdString(FormatNumber(value)));
}

void KMPreference::SetDictionary(const std::string& key, const KVPreferenceDictionary& value) {
    QVariantMap map;
    for (const auto& [name, text] : value)
        map.insert(QString::fromStdString(name), QString::fromStdString(text));
    Store(kDictionaryKind, key, map);
}

void KMPreference::SetUInt64(const std::string& key, std::uint64_t value) {
    Store(kUInt64Kind, key, QString::fromStdString(FormatNumber(value)));
}

void KMPreference::SetWindowFrame(const std::string& key, const KVGenericRect<int>& frame) {
    // Eight numbers, the window's frame and then its screen's, such as "100 100 800 600 0 0 1920
    // 1080". Without a GUI application the last four are zeros.
    const std::string text = RectText(frame) + ' ' + RectText(ScreenFrameOf(frame));
    Store(kWindowFrameKind, key, QString::fromStdString(text));
}

void KMPreference::RemoveValue(const std::string& key) {
    KMSettingsFile::Write(*mSettings,
                          [&](KMSettingsFile::Contents& contents) { RemoveEveryKind(contents, key); });
}

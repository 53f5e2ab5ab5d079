#include "platform/Fonts/KMAppFonts.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QString>
#include <QStringList>

#include <array>
#include <map>
#include <optional>
#include <ostream>

#include "platform/Fonts/KMFontFileFinder.h"

namespace {

using Face = KVAppFonts::Face;

// What Qt made of one registered file.
struct QtRegistration {
    int id = -1;
    QStringList families;
};

// Files already handed to Qt in this run, so that registering again adds nothing twice.
std::map<std::string, QtRegistration>& QtRegistrations() {
    static std::map<std::string, QtRegistration> registrations;
    return registrations;
}

bool HasGuiApplication() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

// Registers the file with Qt once; answers the family Qt gives the face (preferring the one
// fontconfig named), or "" when Qt refused the file.
std::string RegisterWithQt(const KMFontFileFinder::Location& location) {
    // Qt's font database reads fontconfig's list: a listed face is there already under its
    // family, and registering its file again would read every face of a collection once more.
    if (location.listed && !location.family.empty() &&
        QFontDatabase::families().contains(QString::fromStdString(location.family)))
        return location.family;
    auto& registrations = QtRegistrations();
    auto it = registrations.find(location.path);
    if (it == registrations.end()) {
        QtRegistration registration;
        registration.id = QFontDatabase::addApplicationFont(QString::fromStdString(location.path));
        if (registration.id != -1)
            registration.families = QFontDatabase::applicationFontFamilies(registration.id);
        it = registrations.emplace(location.path, registration).first;
    }
    const QStringList& families = it->second.families;
    if (families.isEmpty()) return {};
    const QString named = QString::fromStdString(location.family);
    return (families.contains(named) ? named : families.front()).toStdString();
}

}  // namespace

const std::vector<KMAppFonts::Source>& KMAppFonts::GetSources() {
    static const std::vector<Source> all = [] {
        std::vector<Source> list = {
            {KVAppFonts::kScreenplayFamily, Face::kRegular, "Courier Prime.otf", ""},
            {KVAppFonts::kScreenplayFamily, Face::kBold, "Courier Prime Bold.otf", ""},
            {KVAppFonts::kScreenplayFamily, Face::kItalic, "Courier Prime Italic.otf", ""},
            {KVAppFonts::kScreenplayFamily, Face::kBoldItalic, "Courier Prime Bold Italic.otf", ""},
            {KVAppFonts::kCJKFamily, Face::kRegular, "NotoSansCJK-Regular.ttc", "NotoSansMonoCJKsc-Regular"},
            {KVAppFonts::kCJKFamily, Face::kBold, "NotoSansCJK-Bold.ttc", "NotoSansMonoCJKsc-Bold"},
            {KVAppFonts::kDevanagariFamily, Face::kRegular, "NotoSansDevanagari-Regular.ttf", ""},
            {KVAppFonts::kDevanagariFamily, Face::kBold, "NotoSansDevanagari-Bold.ttf", ""},
        };
        // The faces the panes, boards and headers name, served by their metric-compatible faces.
        for (const MetricFamily& family : GetMetricFamilies()) {
            for (std::size_t face = 0; face < family.fileNames.size(); ++face)
                list.push_back({family.family, static_cast<Face>(face), family.fileNames[face], ""});
        }
        return list;
    }();
    return all;
}

const std::vector<KMAppFonts::MetricFamily>& KMAppFonts::GetMetricFamilies() {
    static constexpr std::array<const char*, 4> kSans = {
        "LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf", "LiberationSans-Italic.ttf",
        "LiberationSans-BoldItalic.ttf"};
    static constexpr std::array<const char*, 4> kSerif = {
        "LiberationSerif-Regular.ttf", "LiberationSerif-Bold.ttf", "LiberationSerif-Italic.ttf",
        "LiberationSerif-BoldItalic.ttf"};
    static const std::vector<MetricFamily> families = {
        {"Arial", kSans},
        {"Helvetica", kSans},
        {"Times New Roman", kSerif},
        {"Times", kSerif},
    };
    return families;
}

int KMAppFonts::Register() {
    return RegisterFaces(nullptr);
}

int KMAppFonts::Register(std::ostream& console) {
    return RegisterFaces(&console);
}

int KMAppFonts::RegisterOnce(std::ostream& console) {
    const KVAppFonts& table = KVAbstractSingleton<KVAppFonts>::GetInstance();
    if (table.GetFaces().empty()) Register(console);
    return static_cast<int>(table.GetFaces().size());
}

std::string KMAppFonts::FailureText(const Source& source, const std::string& reason) {
    static const char* const kFaceNames[] = {"regular", "bold", "italic", "bold italic"};
    const auto face = static_cast<std::size_t>(source.face);
    return std::string("Font file \"") + source.fileName + "\" of \"" + source.family + "\" (" +
           (face < std::size(kFaceNames) ? kFaceNames[face] : "regular") + ") not registered: " + reason;
}

int KMAppFonts::RegisterFaces(std::ostream* console) {
    KVAppFonts& table = KVAbstractSingleton<KVAppFonts>::GetInstance();
    const bool withQt = HasGuiApplication();
    int added = 0;
    const KMFontFileFinder::Listing listing;
    for (const Source& source : GetSources()) {
        std::optional<KMFontFileFinder::Location> location =
            KMFontFileFinder::Find(listing, source.fileName, source.postScriptName);
        if (!location) {
            if (console) *console << FailureText(source, "no such file on this machine") << std::endl;
            continue;
        }
        KVAppFonts::FaceFile file;
        file.family = source.family;
        file.face = source.face;
        file.path = location->path;
        file.index = location->index;
        file.platformFamily = location->family;
        if (withQt) {
            const std::string qtFamily = RegisterWithQt(*location);
            if (qtFamily.empty()) {
                // A file Qt cannot use as a font would only draw as a fallback face.
                if (console) *console << FailureText(source, "not a font Qt can use") << std::endl;
                continue;
            }
            file.platformFamily = qtFamily;
            // Widgets asking for the application's family by name get the registered face.
            if (source.face == Face::kRegular && !file.platformFamily.empty())
                QFont::insertSubstitution(QString::fromUtf8(source.family),
                                          QString::fromStdString(file.platformFamily));
        }
        table.Add(file);
        ++added;
    }
    return added;
}

/*
 * Lets the user pick two traits, an attribute of each and a minimum count, and shows the base
 * controller's results as three captioned pie charts. Choosing a trait refills its attribute menu,
 * which chooses an attribute, which stores the count. RefreshControls runs this chain for both
 * traits with mFilling set, which holds RefreshData back until one final call. Capture paints the
 * whole pane into a PNG in the temporary directory and hands it to a replaceable opener.
 */
#include "app/platform/Navigator/KMNavCharactersPanel.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryFile>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <array>
#include <utility>

#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Document/KVDocument.h"
#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Strings/KVString.h"
#include "app/Windows/KVDisplayMgr.h"
#include "app/platform/Navigator/KMPieChartView.h"

namespace {

// Notifications after which the menus are filled again. The size is written out, so shortening the
// list without changing it would leave null entries for Subscribe and Notify to trip over.
constexpr std::array<const char*, 6> kControlNames = {"Table Column Added",      "Character Trait Deleted",
                                                      "Character Trait Renamed", "Character Trait Added",
                                                      "Pane Activated",          "document closed"};
// Counted in bytes of UTF-8, not in letters.
constexpr std::size_t kMaximumBaseName = 100;
// Image resolution is stored per metre: 300 per inch over 0.0254 metres is about 11811.
constexpr double kCaptureDotsPerMetre = 300 / 0.0254;

// One opener serves every pane; it is made on first use and returned by reference so that
// SetOpener can swap it.
KMNavCharactersController::Opener& InstalledOpener() {
    static KMNavCharactersController::Opener opener = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    return opener;
}

// Strips tabs, carriage returns and spaces but not line feeds; text made only of these gives an
// empty string. For a space, "Yes" and a tab, first is 1 and the last kept position 3, so three
// characters remain.
std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of("\t\r ");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of("\t\r ") - first + 1);
}

// Attribute names go into a rich-text caption, where an unescaped angle bracket would be read as
// markup.
QString Escaped(const std::string& text) {
    return QString::fromStdString(text).toHtmlEscaped();
}

}  // namespace

KMNavCharactersController::KMNavCharactersController() : mView(new QWidget) {
    mView->setObjectName("characters");
    auto* layout = new QVBoxLayout(mView);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* controls = new QGridLayout;
    for (int index = 0; index < 2; ++index) {
        mTraits[index] = new QComboBox(mView);
        mTraits[index]->setObjectName(QString("trait%1").arg(index + 1));
        mAttributes[index] = new QComboBox(mView);
        mAttributes[index]->setObjectName(QString("attribute%1").arg(index + 1));
        controls->addWidget(new QLabel(index == 0 ? "Trait 1:" : "Trait 2:", mView), index, 0);
        controls->addWidget(mTraits[index], index, 1);
        controls->addWidget(mAttributes[index], index, 2);
        // The activated signal comes from the user's choice only, not from setCurrentIndex, so
        // filling a menu does not set this off.
        QObject::connect(mTraits[index], &QComboBox::activated, mView, [this, index] { TraitChosen(index); });
        QObject::connect(mAttributes[index], &QComboBox::activated, mView,
                         [this, index] { AttributeChosen(index); });
    }
    mMinCount = new QSpinBox(mView);
    mMinCount->setObjectName("minCount");
    // The upper limit matches the 999 used wherever the count is loaded into this box.
    mMinCount->setRange(0, 999);
    controls->addWidget(new QLabel("At least:", mView), 2, 0);
    controls->addWidget(mMinCount, 2, 1);
    mCapture = new QPushButton("Save as Picture", mView);
    mCapture->setObjectName("capture");
    controls->addWidget(mCapture, 2, 2);
    layout->addLayout(controls);
    // Each chart under its caption: what it counts, then the traits it splits by.
    auto* charts = new QHBoxLayout;
    for (int index = 0; index < 3; ++index) {
        auto* column = new QVBoxLayout;
        mCaptions[index] = new QLabel(mView);
        mCaptions[index]->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        mCaptions[index]->setWordWrap(true);
        // Room for two lines in every caption, so that the charts stand level whichever wraps.
        mCaptions[index]->setMinimumHeight(2 * mCaptions[index]->fontMetrics().lineSpacing());
        column->addWidget(mCaptions[index]);
        mCharts[index] = new KMPieChartView(mView);
        mCharts[index]->setObjectName(QString("chart%1").arg(index + 1));
        column->addWidget(mCharts[index], 1);
        charts->addLayout(column, 1);
    }
    mCaptions[0]->setObjectName("charactersCaption");
    mCaptions[1]->setObjectName("dialoguesCaption");
    mCaptions[2]->setObjectName("scenesCaption");
    mCaptions[2]->setTextFormat(Qt::RichText);
    // The scenes chart's labels are never rotated.
    mCharts[2]->SetShouldAngleLabel(false);
    layout->addLayout(charts, 1);

    // Fires on Return or when the box loses focus, not at each digit, so typing 12 does not first
    // apply 1.
    QObject::connect(mMinCount, &QSpinBox::editingFinished, mView, [this] { MinCountChanged(); });
    QObject::connect(mCapture, &QPushButton::clicked, mView, [this] { Capture(); });
    // Comes last because it uses every menu, caption and chart made above.
    RefreshControls();
}

KMNavCharactersController::~KMNavCharactersController() {
    // Stops notifications before the widgets they would touch are gone.
    Unsubscribe();
    delete mView.data();
}

// An index out of range is clamped, here and in the three getters below: 5 gives the third chart,
// -1 the first.
KMPieChartView& KMNavCharactersController::GetChart(int index) const {
    return *mCharts[std::clamp(index, 0, 2)];
}

QLabel& KMNavCharactersController::GetCaption(int index) const {
    return *mCaptions[std::clamp(index, 0, 2)];
}

QComboBox& KMNavCharactersController::GetTraitMenu(int index) const {
    return *mTraits[std::clamp(index, 0, 1)];
}

QComboBox& KMNavCharactersController::GetAttributeMenu(int index) const {
    return *mAttributes[std::clamp(index, 0, 1)];
}

void KMNavCharactersController::RefreshData() {
    // Filling the menus chooses each trait, attribute and count in turn: the charts are made
    // once, at the end.
    if (mFilling) return;
    // The base class goes first, as the charts read below are its results; it runs even when the
    // view has already been destroyed.
    KVNavCharactersController::RefreshData();
    if (!mView) return;
    const KVPieChart& characters = GetCharacterChart();
    const KVPieChart& dialogues = GetDialogueChart();
    mCharts[0]->SetValues({characters[0], characters[1]});
    mCharts[1]->SetValues({dialogues[0], dialogues[1]});
    mCharts[2]->SetValues({GetScenesRing1(), GetScenesRing2()});
    RefreshCaptions();
}

void KMNavCharactersController::Subscribe() {
    KVNavCharactersController::Subscribe();
    KVNotificationCenter& center = KVNotificationCenter::GetInstance();
    for (const char* name : kControlNames) center.AddObserver(this, name);
}

void KMNavCharactersController::Notify(const KVNotification& notification) {
    KVNavCharactersController::Notify(notification);
    // Held as a std::string so that the search below compares the characters of the names and not
    // the addresses of the literals.
    const std::string name = notification.GetName();
    if (name == "Table Cell Updated" ||
        std::find(kControlNames.begin(), kControlNames.end(), name) != kControlNames.end())
        RefreshControls();
}

// This switches all four menus alike; RefreshCaptions later turns the second attribute menu off
// again when there is no distinct second trait.
void KMNavCharactersController::SetEnable(bool enabled) {
    KVNavCharactersController::SetEnable(enabled);
    for (QComboBox* menu : {mTraits[0], mTraits[1], mAttributes[0], mAttributes[1]})
        menu->setEnabled(enabled);
    mMinCount->setEnabled(enabled);
}

void KMNavCharactersController::RefreshControls() {
    // The old value is kept so that a nested call leaves the flag set and the outermost one alone
    // makes the charts.
    const bool filling = std::exchange(mFilling, true);
    // The first trait must be settled before the second, whose attribute menu depends on whether
    // the two are equal.
    FillTraitMenu(0);
    FillTraitMenu(1);
    const QSignalBlocker blocker(mMinCount);
    // Limited while still 64 bits wide, so that a huge count shows as 999 and is not cut to some
    // other number by the cast.
    mMinCount->setValue(static_cast<int>(std::min<std::uint64_t>(GetMinCount(), 999)));
    mFilling = filling;
    if (!mFilling) RefreshData();
}

void KMNavCharactersController::FillTraitMenu(int index) {
    QComboBox& menu = *mTraits[index];
    // Read before the menu is cleared, to find the same trait again in the new list.
    const std::string current = GetTraitName(index);
    {
        const QSignalBlocker blocker(menu);
        menu.clear();
        // The second trait is optional: its menu starts with an empty entry that stands for none.
        if (index > 0) menu.addItem(QString());
        std::vector<std::string> names = GetTraitNames();
        std::sort(names.begin(), names.end());
        for (const std::string& name : names) menu.addItem(QString::fromStdString(name));
        const int found = menu.findText(QString::fromStdString(current));
        // A trait that has disappeared gives way to the first entry, which in the second menu is
        // the empty one; a menu without entries gets -1.
        menu.setCurrentIndex(found >= 0 ? found : (menu.count() > 0 ? 0 : -1));
    }
    // The entry was set with signals blocked, so the rest of the chain has to be started by hand.
    TraitChosen(index);
}

void KMNavCharactersController::TraitChosen(int index) {
    QComboBox& attributes = *mAttributes[index];
    SelectTrait(index, mTraits[index]->currentText().toStdString());
    // Read after SelectTrait, so that it is the attribute the base class holds now that the new
    // trait is in place.
    const std::string current = Trimmed(GetAttribute(index));
    {
        const QSignalBlocker blocker(attributes);
        attributes.clear();
        const QSignalBlocker countBlocker(mMinCount);
        // The chain ends in MinCountChanged, which writes this box back to the base class. Loading
        // the current count first keeps an outdated box from overwriting it.
        mMinCount->setValue(static_cast<int>(std::min<std::uint64_t>(GetMinCount(), 999)));
        if (index > 0) {
            // With no second trait, or the same one twice, there is nothing to combine: the menu
            // gets just the placeholder entry, and the test further down then skips the values.
            if (GetTraitName(1).empty() || GetTraitName(1) == GetTraitName(0)) {
                attributes.addItem(kNoSecondAttribute);
                attributes.setCurrentIndex(0);
            } else {
                // Lets the user leave the second attribute open although a second trait is chosen.
                attributes.addItem(QString());
            }
        }
        if (attributes.count() == 0 || attributes.itemText(0) != kNoSecondAttribute) {
            for (const std::string& value : GetAttributeValues(GetTraitName(index)))
                attributes.addItem(QString::fromStdString(value));
            const int found = attributes.findText(QString::fromStdString(current));
            attributes.setCurrentIndex(found >= 0 ? found : (attributes.count() > 0 ? 0 : -1));
        }
    }
    AttributeChosen(index);
}

void KMNavCharactersController::AttributeChosen(int index) {
    const bool noSecond = index > 0 && (GetTraitName(1).empty() || GetTraitName(1) == GetTraitName(0));
    // The placeholder is a label for the user and must not be stored as an attribute, so an empty
    // string goes in its place.
    SelectAttribute(index,
                    noSecond ? std::string() : Trimmed(mAttributes[index]->currentText().toStdString()));
    MinCountChanged();
}

void KMNavCharactersController::MinCountChanged() {
    // The value is raised to 0 before the cast, since a negative number would turn into a huge
    // unsigned one.
    SetMinCount(static_cast<std::uint64_t>(std::max(0, mMinCount->value())));
}

void KMNavCharactersController::RefreshCaptions() {
    const std::string trait1 = GetTraitName(0);
    const std::string trait2 = GetTraitName(1);
    // A second trait counts only if it differs from the first; the same test decides the captions
    // and the second attribute menu.
    const bool second = !trait2.empty() && trait2 != trait1;
    // Without a trait (a script with none) there is nothing to name after the colon.
    const std::string traits = trait1.empty() ? std::string()
                               : second       ? ": " + trait1 + " & " + trait2
                                              : ": " + trait1;
    mCaptions[0]->setText(QString::fromStdString(kCharactersTitle + traits));
    mCaptions[1]->setText(QString::fromStdString(kDialoguesTitle + traits));
    // The menu needs both a distinct second trait and an enabled pane, so this also corrects what
    // SetEnable did.
    mAttributes[1]->setEnabled(second && IsEnabled());

    QLabel* scenesCaption = mCaptions[2];
    const std::string attribute1 = Trimmed(GetAttribute(0));
    // Without a first attribute there is no condition to describe, so the caption is the bare word
    // and the second attribute is not looked at.
    if (attribute1.empty()) {
        scenesCaption->setText("Scenes");
        return;
    }
    const std::string attribute2 = Trimmed(GetAttribute(1));
    const QString count = QString("<b>%1</b>").arg(GetMinCount());
    // Two attributes that differ only in case, such as "Yes" and "yes", are described as one
    // condition. Passing the texts to arg together fills the places in one pass, so a percent sign
    // and digit inside a name are not replaced in turn.
    if (attribute2.empty() || KVString(attribute2).EqualsNoCase(KVString(attribute1))) {
        scenesCaption->setText(
            QString("Scenes with %1 or more characters who are <b>%2</b>").arg(count, Escaped(attribute1)));
    } else {
        scenesCaption->setText(
            QString("Scenes with %1 or more characters who are both <b>%2</b> and <b>%3</b>")
                .arg(count, Escaped(attribute1), Escaped(attribute2)));
    }
}

// ---- capture ----

KMNavCharactersController::Opener KMNavCharactersController::SetOpener(Opener opener) {
    // Returns the previous opener so that the caller can put it back; an empty one makes Capture
    // save without opening anything.
    return std::exchange(InstalledOpener(), std::move(opener));
}

// Turns a title into a file name: slashes, backslashes and control characters become underscores,
// so "A/B" gives "A_B - Inclusivity".
std::string KMNavCharactersController::CaptureBaseName(const std::string& documentTitle) {
    std::string name;
    for (const char c : documentTitle + " - Inclusivity") {
        // Where char is signed, bytes of accented letters are negative and would pass for control
        // characters without this cast.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || byte < 0x20 || byte == 0x7F)
            name += '_';
        else
            name += c;
    }
    // No hidden file, no "." or "..".
    const std::size_t start = name.find_first_not_of(". ");
    // Leading dots and spaces go: "..Draft" starts at "Draft", and an empty title leaves "-
    // Inclusivity".
    name = start == std::string::npos ? std::string() : name.substr(start);
    if (name.size() > kMaximumBaseName) {
        // Bytes of the form 10xxxxxx continue a letter. If a two-byte letter sits at 99 and 100,
        // the cut moves back from 100 to 99 and drops it whole.
        std::size_t cut = kMaximumBaseName;
        // Never split a UTF-8 sequence.
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
        name.resize(cut);
    }
    return name.empty() ? "Inclusivity" : name;
}

QImage KMNavCharactersController::RenderCapture() const {
    QImage image(mView->size(), QImage::Format_ARGB32_Premultiplied);
    // The image starts with undefined pixels; the window colour fills whatever the widgets do not
    // paint.
    image.fill(mView->palette().window().color());
    mView->render(&image);
    QPainter painter(&image);
    painter.setPen(QPen(mView->palette().button().color(), 1));
    // The half-pixel inset keeps the frame within the outermost pixels: for a width of 800 it runs
    // from 0.5 to 799.5.
    painter.drawRect(QRectF(0.5, 0.5, image.width() - 1, image.height() - 1));
    painter.end();
    // The pixels stay; at a quarter of the screen's size the picture reads as 300 pixels per inch.
    image.setDotsPerMeterX(static_cast<int>(kCaptureDotsPerMetre));
    image.setDotsPerMeterY(static_cast<int>(kCaptureDotsPerMetre));
    return image;
}

// Returns the path of the saved picture, or an empty string when there is no current document or
// the file cannot be created or written.
std::string KMNavCharactersController::Capture() {
    const KVDisplayMgr* displays = KVDisplayMgr::TryGetInstance();
    const std::shared_ptr<KVDocument> document = displays ? displays->GetCurrentDocumentPtr() : nullptr;
    if (!document) return {};
    KVUsageAnalytics::TrackEvent("Report", "Inclusivity", "");
    // A new file only this user can read, whose name no other user can foresee or pre-create.
    QTemporaryFile file(
        QDir(QDir::tempPath())
            .filePath(QString::fromStdString(CaptureBaseName(document->GetDefaultFileName())) +
                      "-XXXXXX.png"));
    // The picture must stay on disk after this object is gone, for the program that opens it; in
    // return, a failed save has to remove the file itself.
    file.setAutoRemove(false);
    if (!file.open()) return {};
    if (!RenderCapture().save(&file, "PNG")) {
        file.remove();
        return {};
    }
    // Closing writes out buffered data, so the opener finds a complete picture; the file name
    // remains available afterwards.
    file.close();
    const std::string path = file.fileName().toStdString();
    if (const Opener& opener = InstalledOpener()) opener(QUrl::fromLocalFile(file.fileName()));
    return path;
}

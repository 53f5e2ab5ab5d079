/*
 * Checks that one call of KMPlatform::Install gives the services their platform implementations,
 * and that a second call leaves the instances already made in place. The services sit in
 * singletons of different types, so a table of type-erased slots lets one loop create, check and
 * empty them. The fixture empties the slots before and after each test, because creators and
 * instances are global to the process. What lies outside the slots, such as dialog types and the
 * alert presenter, is checked by a function of its own.
 */
#include "platform/App/KMPlatform.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Common/App/KVApplicationLauncher.h"
#include "Common/App/KVMainQueue.h"
#include "Common/App/KVNotifyMainThreadFactory.h"
#include "Common/App/KVPeriodicActionFactory.h"
#include "Common/Document/KVAutoSaveDialogFactory.h"
#include "Common/Document/KVAutoSaveHost.h"
#include "Common/Events/KVKeyboardState.h"
#include "Common/Files/KVDirectoryFactory.h"
#include "Common/Files/KVFileSystemFactory.h"
#include "Common/Fonts/KVAppFonts.h"
#include "Common/Graphics/KVGraphicsFactory.h"
#include "Common/Graphics/KVSystemColorSource.h"
#include "Common/Prefs/KVPreferencesFactory.h"
#include "Common/Prefs/KVPrefsDataStore.h"
#include "Common/Print/KVPrintFactory.h"
#include "Common/Streams/KVStreamFactory.h"
#include "Common/Strings/KVStringResourceFactory.h"
#include "Common/Strings/KVXMLStringMgr.h"
#include "Common/UI/KVClipboardImp.h"
#include "Common/UI/KVCommonDialogFactory.h"
#include "Common/UI/KVContextMenuFactory.h"
#include "Common/UI/KVDialogFactory.h"
#include "Common/UI/KVDialogType.h"
#include "Common/UI/KVDialogUtils.h"
#include "platform/App/KMApplicationLauncher.h"
#include "platform/App/KMMainQueue.h"
#include "platform/App/KMNotifyMainThreadFactory.h"
#include "platform/App/KMPeriodicActionFactory.h"
#include "platform/Document/KMAutoSaveServices.h"
#include "platform/Events/KMKeyboardState.h"
#include "platform/Files/KMFileSystemFactory.h"
#include "platform/Files/KMKorvelDirectoryFactory.h"
#include "platform/Files/KMStreamFactory.h"
#include "platform/Folio/KMFolioGraphics.h"
#include "platform/Folio/KMFolioPrinter.h"
#include "platform/Fonts/KMAppFonts.h"
#include "platform/Graphics/KMColor.h"
#include "platform/Graphics/KMGraphicsFactory.h"
#include "platform/Graphics/KMImageFactory.h"
#include "platform/Graphics/KMImageFactoryImp.h"
#include "platform/Prefs/KMPreferencesFactory.h"
#include "platform/Prefs/KMPrefsDataStore.h"
#include "platform/Print/KMPrintFactory.h"
#include "platform/Strings/KMStringResourceFactory.h"
#include "platform/Strings/KMXMLStringMgr.h"
#include "platform/UI/KMClipboard.h"
#include "platform/UI/KMCommonDialogFactory.h"
#include "platform/UI/KMContextMenuFactory.h"
#include "platform/UI/KMDialogFactory.h"
#include "platform/UI/KMDialogType.h"
#include "platform/UI/KMMessageBox.h"
#include "tests/platform/KMTestUserHome.h"
#include "tests/support/KVTestSupport.h"

namespace {

// One service slot the platform fills: its instance (made on first use through the installed
// creator), whether that instance is the platform's implementation, and how to empty the slot.
struct ServiceSlot {
    std::string name;
    // Returned as a bare address so that services of unrelated types fit in one table. It serves
    // for a null check and for comparing two answers of the same slot.
    std::function<const void*()> instance;
    std::function<bool()> isPlatformKind;
    std::function<void()> empty;
};

// The slot of Service, filled with a Platform; Platform = Service where the platform's class is
// private to it (then only that the slot is filled is checked).
template <class Service, class Platform = Service>
ServiceSlot Slot(std::string name) {
    using Singleton = KVAbstractSingleton<Service>;
    // The lambdas capture nothing: the service and platform types are fixed when the template is
    // instantiated. With Platform equal to Service the cast succeeds for whatever instance is
    // there, so it tells no more than that the slot is filled.
    return {std::move(name), [] { return static_cast<const void*>(Singleton::TryGetInstance()); },
            [] { return dynamic_cast<const Platform*>(Singleton::TryGetInstance()) != nullptr; },
            [] {
                // The creator has to go as well as the instance. With Reset alone, the next
                // request would make a new instance through the creator still installed.
                Singleton::SetCreator(nullptr);
                Singleton::Reset();
            }};
}

const std::vector<ServiceSlot>& PlatformSlots() {
    // Built once and kept for the whole run, so an index means the same slot on each call. A
    // service newly installed by the platform needs a line here to be checked and to be emptied
    // between tests.
    static const std::vector<ServiceSlot> table = {
        Slot<KVFileSystemFactory, KMFileSystemFactory>("file-system factory"),
        Slot<KVDirectoryFactory, KMKorvelDirectoryFactory>("directory factory"),
        Slot<KVStreamFactory, KMStreamFactory>("file-stream factory"),
        Slot<KVAppFonts>("application faces"),
        Slot<KVCommonDialogFactory, KMCommonDialogFactory>("common dialog factory"),
        Slot<KVPreferencesFactory, KMPreferencesFactory>("preferences factory"),
        Slot<KVPrefsDataStore, KMPrefsDataStore>("preference data store"),
        Slot<KVXMLStringMgr, KMXMLStringMgr>("XML string manager"),
        Slot<KVStringResourceFactory, KMStringResourceFactory>("string resource factory"),
        Slot<KVPeriodicActionFactory, KMPeriodicActionFactory>("periodic-action factory"),
        Slot<KVKeyboardState, KMKeyboardState>("keyboard state"),
        Slot<KVNotifyMainThreadFactory, KMNotifyMainThreadFactory>("main-thread notifier factory"),
        Slot<KVMainQueueDispatcher, KMMainQueue>("main queue"),
        Slot<KVSystemColorSource, KMSystemColorSource>("system colour source"),
        Slot<KVDialogFactory, KMDialogFactory>("dialog factory"),
        Slot<KVAutoSaveDialogFactory>("automatic-save dialog factory"),
        Slot<KVAutoSaveHost, KMAutoSaveHost>("automatic-save host"),
        Slot<KVContextMenuFactory, KMContextMenuFactory>("context-menu factory"),
        Slot<KVGraphicsFactory, KMGraphicsFactory>("graphics factory"),
        Slot<KMImageFactory, KMImageFactoryImp>("image factory"),
        Slot<KVClipboardImp, KMClipboard>("clipboard"),
        Slot<KVApplicationLauncher, KMApplicationLauncher>("application launcher"),
        Slot<KVPrintFactory, KMPrintFactory>("print factory"),
        Slot<KVFolioPrinterFactory, KMFolioPrinterFactory>("text page printer factory"),
        Slot<KVFolioFactory, KMFolioFactory>("text engine graphics factory"),
    };
    return table;
}

void EmptyPlatformSlots() {
    // The slots are emptied in table order, which puts the file-system, directory and stream
    // factories before the services listed after them.
    for (const ServiceSlot& slot : PlatformSlots()) slot.empty();
}

// Every test starts from slots nothing has filled (as in a process that has not installed the
// platform) and empties them again; the user's settings stay in a home of the test's own.
class KMPlatformTest : public ::testing::Test {
protected:
    void SetUp() override { EmptyPlatformSlots(); }
    // After this the creators are gone too, so a later test in the same process has to install
    // what it needs and cannot count on an earlier installation.
    void TearDown() override { EmptyPlatformSlots(); }

    // Declared before mUserHome, whose initializer uses its path, and destroyed after it, so the
    // folder outlasts the redirection of the user's home.
    kvtest::TempDir mHome;
    kvtest::ScopedUserHome mUserHome{mHome.Path()};
};

using Presenter = int (*)(const KVAlertRequest&);

// The alert presenter installed now (put back after looking).
Presenter InstalledPresenter() {
    // The presenter is read by swapping it out: SetPresenter returns the previous one. Until it is
    // put back below, none is set.
    KVDialogUtils::Presenter presenter = KVDialogUtils::SetPresenter(nullptr);
    // target gives null unless the presenter holds a plain function of exactly this type, so a
    // lambda or an empty presenter is reported as nullptr.
    const Presenter* function = presenter.target<Presenter>();
    // Copied out before the move below, because function points into presenter.
    const Presenter installed = function ? *function : nullptr;
    KVDialogUtils::SetPresenter(std::move(presenter));
    return installed;
}

// What the platform installs beside the service slots: the application's faces (once each), its
// dialog types, its alert presenter, and no key held down.
void ExpectThePlatformsOtherServices() {
    // The counts show a double registration: with n sources, installing twice without a guard
    // would give 2n faces.
    EXPECT_EQ(KMAppFonts::GetSources().size(),
              KVAbstractSingleton<KVAppFonts>::GetInstance().GetFaces().size());
    // kConstantKinds is read with the same index as GetConstant, so the two must stay in the same
    // order. The cast checks that each constant has the platform's implementation behind it.
    for (int i = 0; i < KVDialogType::kConstantCount; ++i) {
        const KVDialogType& type = KVDialogType::GetConstant(i);
        EXPECT_NE(nullptr, dynamic_cast<const KMDialogType*>(type.GetImp())) << i;
        EXPECT_EQ(KVDialogType::kConstantKinds[i], type.GetKind()) << i;
    }
    EXPECT_EQ(&KMMessageBox::Run, InstalledPresenter());
    EXPECT_TRUE(KVKeyboardState::IsNoKeyHeldDown());
}

TEST_F(KMPlatformTest, InstallFillsEveryServiceWithThePlatformsImplementation) {
    KMPlatform::Install();
    for (const ServiceSlot& slot : PlatformSlots()) {
        // Asking for the instance is what creates it, so this loop also runs the creator of each
        // slot. The name in the message tells which service failed.
        EXPECT_NE(nullptr, slot.instance()) << slot.name;
        EXPECT_TRUE(slot.isPlatformKind()) << slot.name;
    }
    ExpectThePlatformsOtherServices();
}

TEST_F(KMPlatformTest, InstallingTwiceKeepsTheServicesAlreadyMade) {
    KMPlatform::Install();
    std::vector<const void*> first;
    // The instances are made here, between the two installations, so there is something for the
    // second one to replace by mistake.
    for (const ServiceSlot& slot : PlatformSlots()) first.push_back(slot.instance());
    KMPlatform::Install();
    for (std::size_t i = 0; i < first.size(); ++i) {
        const ServiceSlot& slot = PlatformSlots()[i];
        // An equal address means the service was kept, so pointers that other code took before the
        // second installation stay valid.
        EXPECT_EQ(first[i], slot.instance()) << slot.name;
        EXPECT_TRUE(slot.isPlatformKind()) << slot.name;
    }
    // Asked again because the services outside the slots could also be doubled by a second
    // installation, the faces above all.
    ExpectThePlatformsOtherServices();
}

}  // namespace

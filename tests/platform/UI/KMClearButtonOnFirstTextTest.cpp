// A search field's clear button: made with the field's first text, or at once over text the field
// holds already, and kept from then on.
#include "platform/UI/KMClearButtonOnFirstText.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QString>

#include <functional>
#include <vector>

namespace {

TEST(KMClearButtonOnFirstText, TheButtonComesWithTheFieldsFirstTextAndStays) {
    struct Case {
        const char* name;
        QString before;                          // the field's text when the button is installed
        std::function<void(QLineEdit&)> change;  // what happens after
        bool enabledAtInstall;
        bool enabledAfter;
    };
    const std::vector<Case> cases = {
        {"an empty field left empty", QString(), [](QLineEdit&) {}, false, false},
        {"an empty field given text", QString(), [](QLineEdit& f) { f.setText("rain"); }, false, true},
        {"an empty field typed in", QString(), [](QLineEdit& f) { f.insert("r"); }, false, true},
        {"text given, then cleared", QString(),
         [](QLineEdit& f) {
             f.setText("rain");
             f.clear();
         },
         false, true},
        {"a field that holds text", QStringLiteral("night"), [](QLineEdit&) {}, true, true},
    };
    for (const Case& test : cases) {
        QLineEdit field;
        field.setText(test.before);
        KMClearButtonOnFirstText::Install(field);
        EXPECT_EQ(field.isClearButtonEnabled(), test.enabledAtInstall) << test.name;
        test.change(field);
        EXPECT_EQ(field.isClearButtonEnabled(), test.enabledAfter) << test.name;
    }
}

}  // namespace

/*
 * Checks that a screen reader finds a name for the controls that take the keyboard focus, in the
 * main window and in the load and About dialogs. focusableNames() collects the names from Qt's
 * accessibility interfaces, expectNoneEmpty() refuses blank ones, and the main window is also
 * compared with a table of expected names in English and Chinese.
 */
#include "tests/window_driver.h"

#include "ui/about_dialog.h"
#include "ui/load_numbers_dialog.h"
#include "ui/object_names.h"

#include <QAccessible>

using namespace quorvane;

namespace {

// Every control that can take the keyboard focus, and what a screen reader calls it.
std::map<QString, QString> focusableNames(const QWidget& dialog)
{
    std::map<QString, QString> names;
    for (QWidget* control : dialog.findChildren<QWidget*>()) {
        // isVisibleTo() asks whether the control would show along with the dialog, so controls
        // hidden in the present mode are left out. This is why the main window test picks an
        // address mode first.
        if (control->focusPolicy() == Qt::NoFocus || !control->isVisibleTo(&dialog))
            continue;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
        // A control without an interface gets an empty name, which expectNoneEmpty() then reports.
        QString name = accessible ? accessible->text(QAccessible::Name) : QString();
        // A drop-down's name on Linux is its value; readers say the label it is labelled by.
        if (accessible && qobject_cast<QComboBox*>(control)) {
            // Each relation pairs an interface with its kind; the first label counts. A drop-down
            // with no label gets an empty name and fails, even if its value could be read out.
            const auto labels = accessible->relations(QAccessible::Label);
            name = labels.isEmpty() ? QString() : labels.first().first->text(QAccessible::Name);
        }
        // Named as the control and, inside an address field, its octet: "ipField/octet1".
        QString key = control->objectName();
        // Without the field's name in front, the octets of the IP and gateway fields would share
        // keys such as "octet1" and overwrite each other in the map.
        for (QWidget* up = control->parentWidget(); up && up != &dialog; up = up->parentWidget()) {
            if (qobject_cast<Ipv4Field*>(up))
                key = up->objectName() + '/' + key;
        }
        names[key] = name;
    }
    return names;
}

void expectNoneEmpty(const std::map<QString, QString>& names)
{
    // With an empty map the loop would check nothing and the test would pass.
    EXPECT_FALSE(names.empty());
    for (const auto& [control, name] : names)
        EXPECT_FALSE(name.trimmed().isEmpty()) << control.toStdString();
}

TEST_F(MainWindowTest, EveryInputHasTheNameOfItsLabelInBothLanguages)
{
    showWindow();
    // The table lists only some controls; those not in it just need a name that is not blank.
    const struct {
        const char* language;
        std::map<QString, QString> some;
    } cases[] = {
        {ObjectNames::kEnglishButton,
         {{ObjectNames::kTimeZoneBox, "Time Zone"},
          {ObjectNames::kScreenOffEdit, "Screen Auto Off"},
          {ObjectNames::kPhoneCountBox, "How many phone number"},
          {ObjectNames::kPhoneList, "Phone Number List"},
          {ObjectNames::kRowNumberEdit, "No."},
          {ObjectNames::kPhoneEdit, "Phone Number"},
          {ObjectNames::kAddressModeBox, "Address mode"},
          {ObjectNames::kPrefixBox, "Subnet"},
          {"ipField/octet1", "IP octet 1"},
          {"gatewayField/octet4", "Gateway octet 4"},
          {ObjectNames::kSetConfigButton, "Set Config"}}},
        {ObjectNames::kChineseButton,
         {{ObjectNames::kTimeZoneBox, "時區"},
          {ObjectNames::kPhoneCountBox, "多少個電話號碼"},
          {ObjectNames::kPhoneList, "電話號碼清單"},
          {ObjectNames::kPhoneEdit, "電話號嗎"},
          {"ipField/octet2", "IP 第 2 段"},
          {ObjectNames::kAddressModeBox, "位址模式"},
          {ObjectNames::kSetConfigButton, "設定配置"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        click(c.language);
        choose(ObjectNames::kAddressModeBox,
               "Static IP"); // the address fields count as focusable too
        // Collected anew after each change of language, since the map holds copies of the names.
        const auto names = focusableNames(*m_window);
        expectNoneEmpty(names);
        for (const auto& [control, name] : c.some) {
            // Stops the test before at(), which would throw for a control that is not in the map.
            ASSERT_TRUE(names.count(control)) << control.toStdString();
            EXPECT_EQ(names.at(control), name) << control.toStdString();
        }
        // The fields themselves carry the label's name, for readers that announce the group.
        EXPECT_EQ(get(ObjectNames::kIpField)->accessibleName(), "IP");
    }
}

TEST(AccessibleNames, LoadAndAboutNameEveryControl)
{
    LoadNumbersDialog load;
    load.show();
    const auto loadNames = focusableNames(load);
    expectNoneEmpty(loadNames);
    // at() throws if the edit was not collected, which fails the test too.
    EXPECT_EQ(loadNames.at(ObjectNames::kPastedNumbersEdit), "Paste multiple line from NOTEPAD");
    AboutDialog about;
    about.show();
    expectNoneEmpty(focusableNames(about));
}

} // namespace

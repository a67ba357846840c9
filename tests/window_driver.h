#pragma once

#include "provisioning/provisioning_run.h"
#include "translations/translations.h"
#include "ui/app_settings.h"
#include "ui/file_dialogs.h"
#include "ui/ipv4_field.h"
#include "ui/main_window.h"
#include "ui/messages.h"
#include "ui/object_names.h"

#include "tests/eventually.h"
#include "tests/qt_printers.h"
#include "tests/udp_device.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace quorvane;

inline const QString kLengthMessage = QStringLiteral("Phone number length MUST equal to 10.");

// The controls Set Config locks, and those that stay usable while sending.
inline const char* const kInputs[] = {
    ObjectNames::kGatewayField,  ObjectNames::kIpField,           ObjectNames::kAddressModeBox,
    ObjectNames::kPrefixBox,     ObjectNames::kTimeZoneBox,       ObjectNames::kPhoneCountBox,
    ObjectNames::kScreenOffEdit, ObjectNames::kLoadNumbersButton, ObjectNames::kSetPhoneButton};
inline const char* const kAlwaysUsable[] = {
    ObjectNames::kPhoneList,  ObjectNames::kPhoneEdit,     ObjectNames::kConfigModeButton,
    ObjectNames::kCidrButton, ObjectNames::kEnglishButton, ObjectNames::kChineseButton};

// Every control of the window that shows something, in the order its users know.
inline const char* const kControlOrder[] = {ObjectNames::kTimeZoneBox,
                                            ObjectNames::kLabelTimeZone,
                                            ObjectNames::kPhoneList,
                                            ObjectNames::kPhoneGroup,
                                            ObjectNames::kPhoneCountBox,
                                            ObjectNames::kLabelPhoneCount,
                                            ObjectNames::kLoadNumbersButton,
                                            ObjectNames::kRowNumberEdit,
                                            ObjectNames::kPhoneEdit,
                                            ObjectNames::kLabelRowNo,
                                            ObjectNames::kLabelPhone,
                                            ObjectNames::kSetPhoneButton,
                                            ObjectNames::kSetConfigButton,
                                            ObjectNames::kStopButton,
                                            ObjectNames::kLogoLabel,
                                            ObjectNames::kNetworkGroup,
                                            ObjectNames::kAddressModeBox,
                                            ObjectNames::kLabelAddressMode,
                                            ObjectNames::kLabelIp,
                                            ObjectNames::kIpField,
                                            ObjectNames::kPrefixBox,
                                            ObjectNames::kLabelSubnet,
                                            ObjectNames::kGatewayField,
                                            ObjectNames::kLabelGateway,
                                            ObjectNames::kScreenOffEdit,
                                            ObjectNames::kLabelScreenOff,
                                            ObjectNames::kLabelConfigModeHint,
                                            ObjectNames::kLabelSeconds,
                                            ObjectNames::kConfigModeButton,
                                            ObjectNames::kEnglishButton,
                                            ObjectNames::kChineseButton,
                                            ObjectNames::kLanguageGroup,
                                            ObjectNames::kLabelDeviceAddress,
                                            ObjectNames::kCidrButton,
                                            ObjectNames::kSeveralDevicesCheck,
                                            ObjectNames::kStatusLine};

// The texts of one column of the list, top to bottom.
QStringList columnTexts(const QTableWidget* list, int column);

// A main window driven as the user drives it, waiting on a port the system picks (waitingPort());
// its messages are collected instead of shown. What it remembers between starts goes to a settings
// file of the test's own, so every test starts as the program's first start does.
class MainWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        AppSettings::setTestFile(m_settingsDir.filePath(QStringLiteral("Quorvane.ini")));
        Messages::setTestHook([this](const QString& text) { m_messages << text; });
        Translations::use(QString()); // English, as the program starts
        m_window = std::make_unique<MainWindow>(m_port);
    }

    void TearDown() override
    {
        Messages::setTestHook({});
        Translations::use(QString()); // the language is the program's, not the window's
        AppSettings::setTestFile({});
    }

    void showWindow()
    {
        m_window->show();
        m_window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    }

    template <typename T = QWidget> T* get(const char* name)
    {
        T* control = m_window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }

    QTableWidget* phoneList() { return get<QTableWidget>(ObjectNames::kPhoneList); }
    // The controls stand on this page, below the menu bar and above the check box.
    QWidget* mainPage() { return get(ObjectNames::kMainPage); }
    bool isEnabled(const char* name) { return get(name)->isEnabled(); }

    void click(const char* name) { QTest::mouseClick(get(name), Qt::LeftButton); }

    // Picks an item of a drop-down list from the keyboard: Home, then Down to the item.
    void choose(const char* name, const QString& item)
    {
        auto* combo = get<QComboBox>(name);
        QTest::keyClick(combo, Qt::Key_Home);
        for (int i = combo->findText(item); i > 0; --i)
            QTest::keyClick(combo, Qt::Key_Down);
        ASSERT_EQ(combo->currentText(), item) << name;
    }

    // Replaces the text of an edit or address field by typing into whatever holds the focus;
    // characters beyond ASCII arrive as an input method commits them.
    void type(const char* name, const QString& text)
    {
        get(name)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        for (const QChar ch : text) {
            if (ch.unicode() < 0x80) {
                QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
            } else {
                QInputMethodEvent commit;
                commit.setCommitString(QString(ch));
                QApplication::sendEvent(QApplication::focusWidget(), &commit);
            }
        }
    }

    void clickRow(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTableWidget* list = phoneList();
        const QRect cell = list->visualRect(list->model()->index(row, 1));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, cell.center());
    }

    // Puts a number into a row through the row selection, the phone edit and Set.
    void setRow(int row, const QString& number)
    {
        clickRow(row);
        type(ObjectNames::kPhoneEdit, number);
        click(ObjectNames::kSetPhoneButton);
    }

    // Chooses a menu entry with its keyboard shortcut, as a user would; a dialog that closed last
    // may have left no window active.
    void shortcut(Qt::Key key)
    {
        m_window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : m_window.get(), key, Qt::ControlModifier);
    }

    // The entry of a menu of the menu bar, its mnemonic removed.
    QAction* menuEntry(const QString& text);

    QString rowNo() { return get<QLineEdit>(ObjectNames::kRowNumberEdit)->text(); }
    QString phoneText() { return get<QLineEdit>(ObjectNames::kPhoneEdit)->text(); }

    // The run the window waits with, if any.
    quorvane::ProvisioningRun* waitingRun()
    {
        for (quorvane::ProvisioningRun* run :
             m_window->findChildren<quorvane::ProvisioningRun*>()) {
            if (run->isWaiting())
                return run;
        }
        return nullptr;
    }

    // The port the window waits on, kept in m_waitedOn; 0 when it does not wait.
    quint16 waitingPort()
    {
        const quorvane::ProvisioningRun* run = waitingRun();
        return run ? m_waitedOn = run->localPort() : 0;
    }

    void expectIdle()
    {
        EXPECT_TRUE(isEnabled(ObjectNames::kSetConfigButton));
        EXPECT_FALSE(isEnabled(ObjectNames::kStopButton));
        for (const char* name : {ObjectNames::kTimeZoneBox, ObjectNames::kPhoneCountBox,
                                 ObjectNames::kAddressModeBox, ObjectNames::kScreenOffEdit,
                                 ObjectNames::kLoadNumbersButton, ObjectNames::kSetPhoneButton})
            EXPECT_TRUE(isEnabled(name)) << name;
        EXPECT_EQ(waitingPort(), 0);
        if (m_waitedOn != 0) {
            EXPECT_TRUE(portIsFree(m_waitedOn)); // the last wait released its port
        }
    }

    void expectSending()
    {
        EXPECT_FALSE(isEnabled(ObjectNames::kSetConfigButton));
        EXPECT_TRUE(isEnabled(ObjectNames::kStopButton));
        for (const char* name : kInputs)
            EXPECT_FALSE(isEnabled(name)) << name;
        for (const char* name : kAlwaysUsable)
            EXPECT_TRUE(isEnabled(name)) << name;
        ASSERT_NE(waitingPort(), 0);
        EXPECT_FALSE(portIsFree(m_waitedOn));
    }

    // Plays the device while a send waits: announces itself from 127.1.2.3 and returns the
    // datagram the window answers with (empty when none comes).
    QByteArray announce()
    {
        return announceFrom(QHostAddress(QStringLiteral("127.1.2.3")), waitingPort());
    }

    // Everything the user sees of the window and may use, one line per property:
    // "<control> <property>=<value>". Controls without a name are numbered in child order.
    QStringList visibleState();

    // Hands the next popup menu or modal dialog of type T to act while it runs its own event loop,
    // as a user would meet it. act has to close it; one left open fails the test and is closed, so
    // the test never hangs.
    template <typename T> void whenShown(std::function<void(T*)> act)
    {
        auto* poll = new QTimer(m_window.get());
        poll->setInterval(5);
        QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
            QWidget* top = QApplication::activePopupWidget();
            if (!top)
                top = QApplication::activeModalWidget();
            auto* shown = qobject_cast<T*>(top);
            if (!shown)
                return;
            poll->stop();
            act(shown);
            if (shown->isVisible()) {
                ADD_FAILURE() << shown->metaObject()->className() << " is still open";
                shown->hide(); // ends its event loop whatever it does on close
            }
        });
        poll->start();
    }

    QTemporaryDir m_settingsDir;
    quint16 m_port = 0;     // the window's port; 0: one the system picks for each wait
    quint16 m_waitedOn = 0; // the port of the last wait waitingPort() saw
    std::unique_ptr<MainWindow> m_window;
    QStringList m_messages;
};

// The window with 20 ms seconds, whose file dialogs answer m_nextPath; the test's files go in
// m_dir.
class FileDialogWindowTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        using namespace std::chrono_literals;
        MainWindowTest::SetUp();
        m_window = std::make_unique<MainWindow>(m_port, 20ms);
        ASSERT_TRUE(m_dir.isValid());
        FileDialogs::setTestHook(
            [this](FileDialogs::Purpose, const QString&) { return m_nextPath; });
    }
    void TearDown() override
    {
        FileDialogs::setTestHook({});
        MainWindowTest::TearDown();
    }

    QString pathTo(const QString& name) { return m_dir.filePath(name); }
    QString statusText() { return get<QLabel>(ObjectNames::kStatusLine)->text(); }

    // Opens a menu of the bar with Alt and its mnemonic, then chooses an entry with its own, as a
    // user does.
    void fromMenu(Qt::Key menuKey, Qt::Key entryKey)
    {
        m_window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
        QTest::keyClick(m_window.get(), menuKey, Qt::AltModifier);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_TRUE(menu) << "Alt opened no menu";
        QTest::keyClick(menu, entryKey);
    }

    QTemporaryDir m_dir;
    QString m_nextPath;
};

#include "tests/dialog_checks.h"
#include "tests/window_driver.h"
#include "ui/object_names.h"

#include "ui/file_dialogs.h"

#include "config/config_packet.h"
#include "config/profile.h"
#include "tests/packet_bytes.h"

#include <QAbstractItemView>
#include <QStyle>
#include <QStyleFactory>
#include <QUdpSocket>

#include <cstdlib>

using namespace quorvane;

namespace {

// Untouched, the window is idle with the address fields waiting for Static IP, and Set Config sends
// its defaults: GMT+8, the screen off after 60 s, no phone numbers, DHCP. (The texts are checked
// in both languages by LanguageButtonsSwitchExactlyTheTableTexts.)
TEST_F(MainWindowTest, StartsIdleAndSendsItsDefaults)
{
    showWindow();
    expectIdle();
    for (const char* name :
         {ObjectNames::kIpField, ObjectNames::kPrefixBox, ObjectNames::kGatewayField})
        EXPECT_FALSE(isEnabled(name)) << name;
    EXPECT_EQ(get<Ipv4Field>(ObjectNames::kIpField)->text(), "0.0.0.0");
    EXPECT_EQ(get<Ipv4Field>(ObjectNames::kGatewayField)->text(), "0.0.0.0");
    EXPECT_EQ(columnTexts(phoneList(), 1), QStringList(5, QString()));
    EXPECT_TRUE(phoneList()->selectedItems().isEmpty());
    EXPECT_EQ(rowNo(), "");
    EXPECT_TRUE(get<QLineEdit>(ObjectNames::kRowNumberEdit)->isReadOnly());
    EXPECT_EQ(get<QLineEdit>(ObjectNames::kPhoneEdit)->maxLength(), 10);
    // The logo is optional; when present it is shown at 100 x 100 pixels.
    auto* logo = get<QLabel>(ObjectNames::kLogoLabel);
    if (!logo->pixmap().isNull()) {
        EXPECT_EQ(logo->size(), QSize(100, 100));
    }

    click(ObjectNames::kSetConfigButton);
    const QByteArray reply = announceFrom(QHostAddress::LocalHost, waitingPort());
    const DecodeResult sent =
        decodeConfigPacket(reinterpret_cast<const std::uint8_t*>(reply.constData()), reply.size());
    ASSERT_TRUE(sent.record) << sent.error;
    EXPECT_EQ(sent.record->timeZoneFlag, 1);
    EXPECT_EQ(sent.record->timeZoneOffset, 8 * 3600);
    EXPECT_EQ(sent.record->screenOff, 60);
    EXPECT_EQ(sent.record->phoneCount, 0);
    EXPECT_EQ(sent.record->addressMode, AddressMode::Dhcp);
    ASSERT_EQ_SOON(m_messages.size(), 1);
}

// The drop-down lists offer exactly the values a settings file may hold, in order: whatever the
// window saves it opens again, and whatever file it opens it can show. Time zones read
// "GMT+8", "GMT-3:30", "GMT+0".
TEST_F(MainWindowTest, ListsOfferExactlyWhatASettingsFileMayHold)
{
    showWindow();
    const auto items = [this](const char* name) {
        QStringList texts;
        auto* combo = get<QComboBox>(name);
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
        return texts;
    };
    Profile profile;
    QStringList zones;
    for (int minutes = -24 * 60; minutes <= 24 * 60; minutes += 15) {
        profile.timeZoneMinutes = minutes;
        if (!checkProfile(profile).empty())
            continue;
        const int hours = std::abs(minutes) / 60;
        const int rest = std::abs(minutes) % 60;
        zones << QStringLiteral("GMT%1%2").arg(minutes < 0 ? '-' : '+').arg(hours) +
                     (rest ? QStringLiteral(":%1").arg(rest, 2, 10, QChar('0')) : QString());
    }
    profile = Profile();
    EXPECT_EQ(items(ObjectNames::kTimeZoneBox), zones);
    EXPECT_EQ(zones.value(0), "GMT-12");
    EXPECT_EQ(zones.value(zones.size() - 1), "GMT+14");

    profile.mode = AddressMode::Static;
    profile.address = {10, 0, 0, 1};
    profile.gateway = {10, 0, 0, 2};
    QStringList prefixes;
    for (profile.prefix = 0; profile.prefix <= 32; ++profile.prefix) {
        if (checkProfile(profile).empty())
            prefixes << QString::number(profile.prefix);
    }
    EXPECT_EQ(items(ObjectNames::kPrefixBox), prefixes);

    profile = Profile();
    QStringList counts;
    for (int count = 0; count <= 10; ++count) {
        profile.phones.assign(static_cast<std::size_t>(count), "0912345678");
        if (checkProfile(profile).empty())
            counts << QString::number(count);
    }
    EXPECT_EQ(items(ObjectNames::kPhoneCountBox), counts);
}

// Nothing overlaps, nothing leaves the window and no text is cut, in either language.
TEST_F(MainWindowTest, ControlsFitAndDoNotOverlap)
{
#ifdef Q_OS_WIN
    if (QGuiApplication::platformName() == "offscreen")
        GTEST_SKIP() << "on Windows the offscreen platform lacks the system's dialog font; this "
                        "check runs on the windows platform";
#endif
    showWindow();
    for (const char* language : {ObjectNames::kEnglishButton, ObjectNames::kChineseButton}) {
        SCOPED_TRACE(language);
        click(language);
        expectControlsFit(*mainPage());
        expectControlsFit(*m_window); // the menu bar, the page and what lies below it
    }
}

TEST_F(MainWindowTest, TabGoesRoundTheWindowInItsOrder)
{
    showWindow();
    choose(ObjectNames::kAddressModeBox, "Static IP");
    get(ObjectNames::kTimeZoneBox)->setFocus(Qt::TabFocusReason);
    QStringList order;
    for (int i = 0; i < 18; ++i) {
        QWidget* focus = QApplication::focusWidget();
        if (focus && focus->objectName().startsWith("octet"))
            focus = focus->parentWidget(); // an address field's octet
        order << (focus ? focus->objectName() : QString());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // Stop is disabled while idle and so skipped.
    EXPECT_EQ(order, QStringList({ObjectNames::kTimeZoneBox, ObjectNames::kPhoneList,
                                  ObjectNames::kPhoneCountBox, ObjectNames::kLoadNumbersButton,
                                  ObjectNames::kRowNumberEdit, ObjectNames::kPhoneEdit,
                                  ObjectNames::kSetPhoneButton, ObjectNames::kSetConfigButton,
                                  ObjectNames::kAddressModeBox, ObjectNames::kIpField,
                                  ObjectNames::kPrefixBox, ObjectNames::kGatewayField,
                                  ObjectNames::kScreenOffEdit, ObjectNames::kConfigModeButton,
                                  ObjectNames::kEnglishButton, ObjectNames::kChineseButton,
                                  ObjectNames::kCidrButton,
                                  // then the check box below the page
                                  ObjectNames::kSeveralDevicesCheck}));
    EXPECT_EQ(QApplication::focusWidget()->objectName(), ObjectNames::kTimeZoneBox);
}

TEST_F(MainWindowTest, AddressModeEnablesTheStaticAddress)
{
    showWindow();
    choose(ObjectNames::kAddressModeBox, "Static IP");
    for (const char* name :
         {ObjectNames::kIpField, ObjectNames::kPrefixBox, ObjectNames::kGatewayField})
        EXPECT_TRUE(isEnabled(name)) << name;
    type(ObjectNames::kIpField, "10.1.2.3");
    choose(ObjectNames::kPrefixBox, "16");
    choose(ObjectNames::kAddressModeBox, "DHCP");
    for (const char* name :
         {ObjectNames::kIpField, ObjectNames::kPrefixBox, ObjectNames::kGatewayField})
        EXPECT_FALSE(isEnabled(name)) << name;
    EXPECT_EQ(get<Ipv4Field>(ObjectNames::kIpField)->text(), "10.1.2.3");
    EXPECT_EQ(get<QComboBox>(ObjectNames::kPrefixBox)->currentText(), "16");
}

TEST_F(MainWindowTest, EnterAndEscDoNothing)
{
    showWindow();
    for (const char* name : {ObjectNames::kSetConfigButton, ObjectNames::kScreenOffEdit,
                             ObjectNames::kPhoneList, ObjectNames::kCidrButton}) {
        get(name)->setFocus(Qt::TabFocusReason);
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
            QTest::keyClick(QApplication::focusWidget(), key);
        EXPECT_TRUE(m_window->isVisible()) << name;
    }
    expectIdle();
    EXPECT_TRUE(m_messages.isEmpty());
}

TEST_F(MainWindowTest, CloseRequestEndsTheWindowEvenWhileSending)
{
    showWindow();
    click(ObjectNames::kSetConfigButton);
    expectSending();
    EXPECT_TRUE(m_window->close());
    EXPECT_FALSE(m_window->isVisible());
    EXPECT_TRUE(portIsFree(m_waitedOn)); // the wait ended with the window
    EXPECT_TRUE(m_messages.isEmpty());
}

// The columns share the list's client width W: (W - 20) / 9 and eight times that.
TEST_F(MainWindowTest, ColumnWidthsFollowTheClientWidth)
{
    const struct {
        int client, first, second;
    } cases[] = {{200, 20, 160}, {209, 21, 168}, {217, 21, 168}, {218, 22, 176}};
    showWindow();
    QTableWidget* list = phoneList();
    for (const auto& c : cases) {
        // The layout gives the list its width; here the test does.
        list->setFixedWidth(c.client + 2 * list->frameWidth());
        QApplication::processEvents();
        EXPECT_EQ(list->columnWidth(0), c.first) << c.client;
        EXPECT_EQ(list->columnWidth(1), c.second) << c.client;
        // All five rows fit, so no scroll bar takes from the client width.
        EXPECT_EQ(list->viewport()->width(), c.client);
    }
}

TEST_F(MainWindowTest, SetConfigRefusesABadCountedRow)
{
    const struct {
        const char* what;
        const char* count;
        int row;
        QString text;
        bool typed; // entered through Set; otherwise put in the list directly
        QString message;
    } cases[] = {
        {"second of two rows empty", "2", 0, "0912345678", true, kLengthMessage},
        {"nine characters", "2", 0, "091234567", false, kLengthMessage},
        {"wide digits", "1", 0, QStringLiteral("０９１２３４５６７８"), false,
         QStringLiteral("The character \"０\" cannot be sent to the device: a phone number may "
                        "hold only half-width (ASCII) characters, such as digits, spaces, +, * "
                        "and #.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_window = std::make_unique<MainWindow>(m_port);
        showWindow();
        choose(ObjectNames::kPhoneCountBox, c.count);
        if (c.typed)
            setRow(c.row, c.text);
        else
            phoneList()->item(c.row, 1)->setText(c.text);
        ASSERT_EQ(phoneList()->item(c.row, 1)->text(), c.text);
        m_messages.clear();
        click(ObjectNames::kSetConfigButton);
        EXPECT_EQ(m_messages, QStringList{c.message});
        expectIdle();
    }
}

// A row that shows ten characters but holds one that is not printable ASCII is refused when it is
// set, naming the character, in the window's language; the length rule keeps its own message.
TEST_F(MainWindowTest, SetRefusesAPhoneThatCannotBeSent)
{
    const struct {
        const char* language;
        QString phone;
        QString message;
    } cases[] = {
        {ObjectNames::kEnglishButton, QStringLiteral("\u00e9123456789"),
         QStringLiteral("The character \"\u00e9\" cannot be sent to the device: a phone number may "
                        "hold only half-width (ASCII) characters, such as digits, spaces, +, * "
                        "and #.")},
        {ObjectNames::kEnglishButton, QStringLiteral("０９１２３４５６７８"),
         QStringLiteral("The character \"０\" cannot be sent to the device: a phone number may "
                        "hold only half-width (ASCII) characters, such as digits, spaces, +, * "
                        "and #.")},
        {ObjectNames::kChineseButton, QStringLiteral("12345678\u00e9"),
         QStringLiteral("字元「\u00e9」無法傳送到設備。電話號碼只能使用半形字元，例如數字、空格、+"
                        "、*、#；請確認不是以全形輸入。")},
        {ObjectNames::kChineseButton, QStringLiteral("123456789"), kLengthMessage},
    };
    showWindow();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phone.toStdString());
        click(c.language);
        m_messages.clear();
        setRow(1, c.phone);
        EXPECT_EQ(m_messages, QStringList{c.message});
        EXPECT_EQ(phoneList()->item(1, 1)->text(), QString());
    }
}

// The chosen offset goes out in seconds east of UTC, little-endian, at bytes 22..25.
TEST_F(MainWindowTest, SendsTheChosenTimeZone)
{
    SKIP_UNLESS_LOOPBACK_SOURCES_ARE_KEPT(); // devices from several loopback addresses
    const struct {
        const char* zone;
        QByteArray bytes;
    } cases[] = {
        {"GMT+8", QByteArray("\x80\x70\x00\x00", 4)},
        {"GMT+5:30", QByteArray("\x58\x4d\x00\x00", 4)},  // 19800
        {"GMT-3:30", QByteArray("\xc8\xce\xff\xff", 4)},  // -12600
        {"GMT+12:45", QByteArray("\x4c\xb3\x00\x00", 4)}, // 45900
    };
    showWindow();
    int device = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        choose(ObjectNames::kTimeZoneBox, c.zone);
        m_messages.clear();
        click(ObjectNames::kSetConfigButton);
        // Another device each time: the one just configured is held off while it restarts.
        const QByteArray reply =
            announceFrom(QHostAddress(QStringLiteral("127.1.2.%1").arg(++device)), waitingPort());
        ASSERT_EQ(reply.size(), 95);
        EXPECT_EQ(reply.mid(22, 4), c.bytes);
        ASSERT_EQ_SOON(m_messages.size(), 1);
    }
}

// Windows' style opens a drop-down list only as wide as its box; the time zones must still be read
// whole there, not as "GMT...:30".
TEST_F(MainWindowTest, TimeZoneListShowsEveryZoneWhole)
{
    auto* zone = get<QComboBox>(ObjectNames::kTimeZoneBox);
    QStyle* windowsStyle = QStyleFactory::create(QStringLiteral("Windows"));
    ASSERT_TRUE(windowsStyle);
    windowsStyle->setParent(zone);
    zone->setStyle(windowsStyle);
    showWindow();
    QTest::mouseClick(zone, Qt::LeftButton);
    QAbstractItemView* list = zone->view();
    ASSERT_TRUE(QTest::qWaitFor([list] { return list->isVisible(); }));
    for (int row = 0; row < zone->count(); ++row) {
        EXPECT_LE(list->sizeHintForIndex(list->model()->index(row, 0)).width(),
                  list->viewport()->width())
            << zone->itemText(row).toStdString();
    }
    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([list] { return !list->isVisible(); }));
}

TEST_F(MainWindowTest, SendsTheFormToTheAnnouncingDevice)
{
    SKIP_UNLESS_LOOPBACK_SOURCES_ARE_KEPT();
    showWindow();
    choose(ObjectNames::kPhoneCountBox, "2");
    setRow(0, "0912345678");
    setRow(1, "0987654321");
    setRow(4, "5555555555"); // beyond the count: not sent
    type(ObjectNames::kScreenOffEdit, "42");
    choose(ObjectNames::kAddressModeBox, "Static IP");
    type(ObjectNames::kIpField, "10.1.2.3");
    choose(ObjectNames::kPrefixBox, "16");
    type(ObjectNames::kGatewayField, "10.1.0.1");
    ASSERT_TRUE(m_messages.isEmpty()) << m_messages.join('|').toStdString();

    click(ObjectNames::kSetConfigButton);
    expectSending();

    const QByteArray reply = announce();

    ConfigRecord expected;
    expected.screenOff = 42;
    expected.phoneCount = 2;
    std::copy_n("0912345678", 10, expected.phones[0].begin());
    std::copy_n("0987654321", 10, expected.phones[1].begin());
    expected.addressMode = AddressMode::Static;
    expected.address = {10, 1, 2, 3};
    expected.prefixLength = 16;
    expected.gateway = {10, 1, 0, 1};
    EXPECT_EQ(reply, bytesOf(expected));

    ASSERT_EQ_SOON(m_messages, QStringList{"Set Config Succ. IP: 127.1.2.3"});
    expectIdle();
    for (const char* name :
         {ObjectNames::kIpField, ObjectNames::kPrefixBox, ObjectNames::kGatewayField})
        EXPECT_TRUE(isEnabled(name)) << name;
}

// As a user fills in the address: a click on the "0" of each field's first octet, then the
// address typed with its dots; what is sent is what the fields show.
TEST_F(MainWindowTest, ClickedAndTypedAddressesAreSentAsShown)
{
    showWindow();
    choose(ObjectNames::kAddressModeBox, "Static IP");
    for (const auto& [field, typed] : {std::pair{ObjectNames::kIpField, "192.168.1.10"},
                                       std::pair{ObjectNames::kGatewayField, "192.168.1.1"}}) {
        auto* first = get<Ipv4Field>(field)->findChild<QLineEdit*>("octet1");
        QTest::mouseClick(first, Qt::LeftButton, Qt::NoModifier, first->rect().center());
        for (const char* key = typed; *key; ++key) // each key to where the focus is now
            QTest::keyClick(QApplication::focusWidget(), *key);
        EXPECT_EQ(get<Ipv4Field>(field)->text(), typed);
    }
    click(ObjectNames::kSetConfigButton);
    const QByteArray reply = announce();
    ASSERT_EQ(reply.size(), 95);
    EXPECT_EQ(reply.mid(83, 10), QByteArray("\x00\xc0\xa8\x01\x0a\x18\xc0\xa8\x01\x01", 10));
    ASSERT_EQ_SOON(m_messages.size(), 1);
}

TEST_F(MainWindowTest, StopAbandonsTheWaitSilently)
{
    showWindow();
    for (const char* mode : {"Static IP", "DHCP"}) {
        SCOPED_TRACE(mode);
        choose(ObjectNames::kAddressModeBox, mode);
        if (QString::fromLatin1(mode) == "Static IP")
            type(ObjectNames::kIpField, "192.168.1.10");
        click(ObjectNames::kSetConfigButton);
        expectSending();
        click(ObjectNames::kStopButton);
        expectIdle();
        const bool isStatic = QString::fromLatin1(mode) == "Static IP";
        for (const char* name :
             {ObjectNames::kIpField, ObjectNames::kPrefixBox, ObjectNames::kGatewayField})
            EXPECT_EQ(isEnabled(name), isStatic) << name;
    }
    EXPECT_TRUE(m_messages.isEmpty());
}

// A static address no device can have is refused at Set Config and at Save, naming the field, in
// the window's language; nothing is sent.
TEST_F(MainWindowTest, SetConfigRefusesAnAddressNoDeviceCanHave)
{
    const struct {
        const char* language;
        const char *ip, *prefix, *gateway;
        QString message;
    } cases[] = {
        {ObjectNames::kEnglishButton, "0.0.0.0", "24", "0.0.0.0",
         "IP: 0.0.0.0 is not an address a device can have. Choose an address of the device's "
         "network, such as 192.168.1.10."},
        {ObjectNames::kEnglishButton, "192.168.1.1", "24", "192.168.1.1",
         "IP: 192.168.1.1 is the gateway's address. Give the device an address of its own."},
        {ObjectNames::kEnglishButton, "192.168.1.255", "24", "192.168.1.1",
         "IP: 192.168.1.255 is the broadcast address of 192.168.1.0/24. Choose a host address for "
         "the device."},
        {ObjectNames::kChineseButton, "192.168.1.0", "24", "192.168.1.1",
         QStringLiteral(
             "IP：192.168.1.0 是 192.168.1.0/24 的網路位址。請為設備選擇一個主機位址。")},
        {ObjectNames::kChineseButton, "192.168.1.10", "24", "10.0.0.1",
         QStringLiteral(
             "Gateway：10.0.0.1 不在設備的子網路 192.168.1.0/24 中。請輸入該子網路中路由器"
             "的位址，沒有路由器時請輸入 0.0.0.0。")},
    };
    int fileDialogs = 0;
    FileDialogs::setTestHook([&fileDialogs](FileDialogs::Purpose, const QString&) {
        ++fileDialogs;
        return QString(); // cancelled
    });
    showWindow();
    choose(ObjectNames::kAddressModeBox, "Static IP");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ip);
        click(c.language);
        type(ObjectNames::kIpField, c.ip);
        choose(ObjectNames::kPrefixBox, c.prefix);
        type(ObjectNames::kGatewayField, c.gateway);
        m_messages.clear();
        click(ObjectNames::kSetConfigButton);
        EXPECT_EQ(m_messages, QStringList{c.message});
        expectIdle();
        // Save refuses the same settings before asking for a file.
        m_messages.clear();
        QTest::keyClick(m_window.get(), Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(m_messages, QStringList{c.message});
        EXPECT_EQ(fileDialogs, 0);
    }
    FileDialogs::setTestHook({});
}

// The message names the button as it reads in the window's language.
TEST_F(MainWindowTest, PortInUseIsReportedAndTheWindowStaysIdle)
{
    const struct {
        const char* language;
        QString start, end;
    } cases[] = {
        {ObjectNames::kEnglishButton, QStringLiteral("Cannot wait for the device on UDP port %1: "),
         QStringLiteral(".\nClose the program that uses this port, then press Set Config again.")},
        {ObjectNames::kChineseButton, QStringLiteral("無法在 UDP 連接埠 %1 等待設備。\n原因："),
         QStringLiteral("\n請關閉正在使用此連接埠的程式，然後再按一次「設定配置」。")},
    };
    // A window whose port another program holds.
    QUdpSocket holder;
    ASSERT_TRUE(holder.bind(QHostAddress::AnyIPv4, 0));
    m_port = holder.localPort();
    m_window = std::make_unique<MainWindow>(m_port);
    showWindow();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        click(c.language);
        m_messages.clear();
        click(ObjectNames::kSetConfigButton);
        ASSERT_EQ_SOON(m_messages.size(), 1);
        const QString& message = m_messages[0];
        EXPECT_TRUE(message.startsWith(c.start.arg(m_port))) << message.toStdString();
        EXPECT_TRUE(message.endsWith(c.end)) << message.toStdString();
        // The system's reason stands between the two.
        EXPECT_GT(message.size(), c.start.arg(m_port).size() + c.end.size() + 2);
        EXPECT_TRUE(isEnabled(ObjectNames::kSetConfigButton));
        EXPECT_FALSE(isEnabled(ObjectNames::kStopButton));
    }
    holder.close();
    // The system's reason in Chinese too, on its own line.
    EXPECT_TRUE(m_messages.value(0).contains("\n原因：此連接埠已被其他程式使用。\n"))
        << m_messages.value(0).toStdString();
    expectIdle();
}

// The row that No. shows and Set writes is always the selected one: after Tab brings the focus
// into the list, and after the count changes.
TEST_F(MainWindowTest, TheRowSetWritesIsSelected)
{
    showWindow();
    get(ObjectNames::kTimeZoneBox)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), phoneList());
    EXPECT_EQ(rowNo(), "1");
    EXPECT_EQ(phoneList()->selectionModel()->selectedRows().size(), 1);
    EXPECT_TRUE(phoneList()->selectionModel()->isRowSelected(0));
    QTest::keyClick(phoneList(), Qt::Key_Down);
    EXPECT_EQ(rowNo(), "2");
    EXPECT_TRUE(phoneList()->selectionModel()->isRowSelected(1));

    choose(ObjectNames::kPhoneCountBox, "4");
    EXPECT_EQ(rowNo(), "4");
    EXPECT_EQ(phoneList()->selectionModel()->selectedRows().size(), 1);
    EXPECT_TRUE(phoneList()->selectionModel()->isRowSelected(3));
    type(ObjectNames::kPhoneEdit, "0912345678");
    click(ObjectNames::kSetPhoneButton);
    EXPECT_EQ(phoneList()->item(3, 1)->text(), "0912345678");

    choose(ObjectNames::kPhoneCountBox, "0");
    EXPECT_EQ(rowNo(), "0");
    EXPECT_TRUE(phoneList()->selectionModel()->selectedRows().isEmpty());
}

TEST_F(MainWindowTest, PhoneCountNumbersTheCountedRows)
{
    showWindow();
    setRow(4, "5555555555");
    for (int count : {3, 0, 5, 1}) {
        SCOPED_TRACE(count);
        type(ObjectNames::kPhoneEdit, "123");
        choose(ObjectNames::kPhoneCountBox, QString::number(count));
        QStringList numbers;
        for (int row = 0; row < 5; ++row)
            numbers << (row < count ? QString::number(row + 1) : QString());
        EXPECT_EQ(columnTexts(phoneList(), 0), numbers);
        EXPECT_EQ(rowNo(), QString::number(count));
        EXPECT_EQ(phoneText(), "");
        EXPECT_EQ(phoneList()->item(4, 1)->text(), "5555555555");
    }
}

TEST_F(MainWindowTest, SetWritesTheRowShownInTheRowNumber)
{
    showWindow();
    choose(ObjectNames::kPhoneCountBox, "2");
    clickRow(4); // beyond the count, still editable
    EXPECT_EQ(rowNo(), "5");
    EXPECT_EQ(phoneText(), "");
    type(ObjectNames::kPhoneEdit, "0912345678");
    click(ObjectNames::kSetPhoneButton);
    EXPECT_EQ(phoneList()->item(4, 1)->text(), "0912345678");
    EXPECT_EQ(columnTexts(phoneList(), 0), QStringList({"1", "2", "", "", ""}));
    EXPECT_EQ(get<QComboBox>(ObjectNames::kPhoneCountBox)->currentText(), "2");
    EXPECT_EQ(phoneList()->selectionModel()->selectedRows(),
              QModelIndexList{phoneList()->model()->index(4, 0)});

    clickRow(0);
    EXPECT_EQ(rowNo(), "1");
    EXPECT_EQ(phoneText(), "");
    clickRow(4);
    EXPECT_EQ(phoneText(), "0912345678");

    // Count 0 aims Set at row 0, which does not exist: nothing changes, nothing is said.
    choose(ObjectNames::kPhoneCountBox, "0");
    type(ObjectNames::kPhoneEdit, "0987654321");
    click(ObjectNames::kSetPhoneButton);
    EXPECT_EQ(columnTexts(phoneList(), 1), QStringList({"", "", "", "", "0912345678"}));
    EXPECT_TRUE(m_messages.isEmpty());
}

TEST_F(MainWindowTest, EditsFollowTheLastRowTouched)
{
    showWindow();
    setRow(1, "1111111111");
    setRow(3, "3333333333");
    clickRow(1);
    clickRow(3, Qt::ControlModifier);
    EXPECT_EQ(phoneList()->selectionModel()->selectedRows().size(), 2);
    EXPECT_EQ(rowNo(), "4");
    EXPECT_EQ(phoneText(), "3333333333");
    clickRow(1, Qt::ControlModifier); // deselecting reports that row too
    EXPECT_EQ(rowNo(), "2");
    EXPECT_EQ(phoneText(), "1111111111");
    QTest::keyClick(phoneList(), Qt::Key_Down);
    EXPECT_EQ(rowNo(), "3");
    EXPECT_EQ(phoneText(), "");
}

TEST_F(MainWindowTest, SetRefusesWithoutTenCharactersOrARow)
{
    showWindow();
    type(ObjectNames::kPhoneEdit, "0912345678");
    click(ObjectNames::kSetPhoneButton);
    EXPECT_EQ(m_messages, QStringList{"No is empty."});

    m_messages.clear();
    clickRow(2);
    type(ObjectNames::kPhoneEdit, "091234567");
    click(ObjectNames::kSetPhoneButton);
    EXPECT_EQ(m_messages, QStringList{kLengthMessage});
    EXPECT_EQ(columnTexts(phoneList(), 1), QStringList(5, QString()));
}

} // namespace

namespace {

// The address fresh devices announce from is never given: Set Config says so and ends the wait
// before anything is sent.
TEST_F(MainWindowTest, SetConfigRefusesTheFactoryAddress)
{
    showWindow();
    choose(ObjectNames::kAddressModeBox, "Static IP");
    type(ObjectNames::kIpField, "192.168.1.200");
    type(ObjectNames::kGatewayField, "192.168.1.1");
    click(ObjectNames::kSetConfigButton);
    const QString text = "192.168.1.200 is the address factory-fresh devices announce from: a "
                         "device given it would be taken for the next fresh one. Choose another "
                         "address.";
    ASSERT_EQ_SOON(m_messages, QStringList{text});
    EXPECT_EQ(get<QLabel>(ObjectNames::kStatusLine)->text(), "Stopped: " + text);
    expectIdle();
}

} // namespace

#include "tests/dialog_checks.h"
#include "tests/window_driver.h"
#include "ui/object_names.h"

#include "ui/file_dialogs.h"

#include "config/config_packet.h"
#include "config/profile.h"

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
    Show();
    ExpectIdle();
    for (const char* name :
         {ObjectNames::kIpField, ObjectNames::kPrefixBox, ObjectNames::kGatewayField})
        EXPECT_FALSE(Enabled(name)) << name;
    EXPECT_EQ(Get<Ipv4Field>(ObjectNames::kIpField)->text(), "0.0.0.0");
    EXPECT_EQ(Get<Ipv4Field>(ObjectNames::kGatewayField)->text(), "0.0.0.0");
    EXPECT_EQ(Column(List(), 1), QStringList(5, QString()));
    EXPECT_TRUE(List()->selectedItems().isEmpty());
    EXPECT_EQ(RowNo(), "");
    EXPECT_TRUE(Get<QLineEdit>(ObjectNames::kRowNumberEdit)->isReadOnly());
    EXPECT_EQ(Get<QLineEdit>(ObjectNames::kPhoneEdit)->maxLength(), 10);
    // The logo is optional; when present it is shown at 100 x 100 pixels.
    auto* logo = Get<QLabel>(ObjectNames::kLogoLabel);
    if (!logo->pixmap().isNull()) {
        EXPECT_EQ(logo->size(), QSize(100, 100));
    }

    Click(ObjectNames::kSetConfigButton);
    const QByteArray reply = AnnounceFrom(QHostAddress::LocalHost, Port());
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
    Show();
    const auto items = [this](const char* name) {
        QStringList texts;
        auto* combo = Get<QComboBox>(name);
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
    Show();
    for (const char* language : {ObjectNames::kEnglishButton, ObjectNames::kChineseButton}) {
        SCOPED_TRACE(language);
        Click(language);
        ExpectControlsFit(*Page());
        ExpectControlsFit(*m_window); // the menu bar, the page and what lies below it
    }
}

TEST_F(MainWindowTest, TabGoesRoundTheWindowInItsOrder)
{
    Show();
    Choose(ObjectNames::kAddressModeBox, "Static IP");
    Get(ObjectNames::kTimeZoneBox)->setFocus(Qt::TabFocusReason);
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
    Show();
    Choose(ObjectNames::kAddressModeBox, "Static IP");
    for (const char* name :
         {ObjectNames::kIpField, ObjectNames::kPrefixBox, ObjectNames::kGatewayField})
        EXPECT_TRUE(Enabled(name)) << name;
    Type(ObjectNames::kIpField, "10.1.2.3");
    Choose(ObjectNames::kPrefixBox, "16");
    Choose(ObjectNames::kAddressModeBox, "DHCP");
    for (const char* name :
         {ObjectNames::kIpField, ObjectNames::kPrefixBox, ObjectNames::kGatewayField})
        EXPECT_FALSE(Enabled(name)) << name;
    EXPECT_EQ(Get<Ipv4Field>(ObjectNames::kIpField)->text(), "10.1.2.3");
    EXPECT_EQ(Get<QComboBox>(ObjectNames::kPrefixBox)->currentText(), "16");
}

TEST_F(MainWindowTest, EnterAndEscDoNothing)
{
    Show();
    for (const char* name : {ObjectNames::kSetConfigButton, ObjectNames::kScreenOffEdit,
                             ObjectNames::kPhoneList, ObjectNames::kCidrButton}) {
        Get(name)->setFocus(Qt::TabFocusReason);
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
            QTest::keyClick(QApplication::focusWidget(), key);
        EXPECT_TRUE(m_window->isVisible()) << name;
    }
    ExpectIdle();
    EXPECT_TRUE(m_messages.isEmpty());
}

TEST_F(MainWindowTest, CloseRequestEndsTheWindowEvenWhileSending)
{
    Show();
    Click(ObjectNames::kSetConfigButton);
    ExpectSending();
    EXPECT_TRUE(m_window->close());
    EXPECT_FALSE(m_window->isVisible());
    EXPECT_TRUE(PortIsFree(m_waitedOn)); // the wait ended with the window
    EXPECT_TRUE(m_messages.isEmpty());
}

// The columns share the list's client width W: (W - 20) / 9 and eight times that.
TEST_F(MainWindowTest, ColumnWidthsFollowTheClientWidth)
{
    const struct {
        int client, first, second;
    } cases[] = {{200, 20, 160}, {209, 21, 168}, {217, 21, 168}, {218, 22, 176}};
    Show();
    QTableWidget* list = List();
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
        Show();
        Choose(ObjectNames::kPhoneCountBox, c.count);
        if (c.typed)
            SetRow(c.row, c.text);
        else
            List()->item(c.row, 1)->setText(c.text);
        ASSERT_EQ(List()->item(c.row, 1)->text(), c.text);
        m_messages.clear();
        Click(ObjectNames::kSetConfigButton);
        EXPECT_EQ(m_messages, QStringList{c.message});
        ExpectIdle();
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
    Show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phone.toStdString());
        Click(c.language);
        m_messages.clear();
        SetRow(1, c.phone);
        EXPECT_EQ(m_messages, QStringList{c.message});
        EXPECT_EQ(List()->item(1, 1)->text(), QString());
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
    Show();
    int device = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        Choose(ObjectNames::kTimeZoneBox, c.zone);
        m_messages.clear();
        Click(ObjectNames::kSetConfigButton);
        // Another device each time: the one just configured is held off while it restarts.
        const QByteArray reply =
            AnnounceFrom(QHostAddress(QStringLiteral("127.1.2.%1").arg(++device)), Port());
        ASSERT_EQ(reply.size(), 95);
        EXPECT_EQ(reply.mid(22, 4), c.bytes);
        ASSERT_EQ_SOON(m_messages.size(), 1);
    }
}

// Windows' style opens a drop-down list only as wide as its box; the time zones must still be read
// whole there, not as "GMT...:30".
TEST_F(MainWindowTest, TimeZoneListShowsEveryZoneWhole)
{
    auto* zone = Get<QComboBox>(ObjectNames::kTimeZoneBox);
    QStyle* windowsStyle = QStyleFactory::create(QStringLiteral("Windows"));
    ASSERT_TRUE(windowsStyle);
    windowsStyle->setParent(zone);
    zone->setStyle(windowsStyle);
    Show();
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
    Show();
    Choose(ObjectNames::kPhoneCountBox, "2");
    SetRow(0, "0912345678");
    SetRow(1, "0987654321");
    SetRow(4, "5555555555"); // beyond the count: not sent
    Type(ObjectNames::kScreenOffEdit, "42");
    Choose(ObjectNames::kAddressModeBox, "Static IP");
    Type(ObjectNames::kIpField, "10.1.2.3");
    Choose(ObjectNames::kPrefixBox, "16");
    Type(ObjectNames::kGatewayField, "10.1.0.1");
    ASSERT_TRUE(m_messages.isEmpty()) << m_messages.join('|').toStdString();

    Click(ObjectNames::kSetConfigButton);
    ExpectSending();

    const QByteArray reply = Announce();

    ConfigRecord expected;
    expected.screenOff = 42;
    expected.phoneCount = 2;
    std::copy_n("0912345678", 10, expected.phones[0].begin());
    std::copy_n("0987654321", 10, expected.phones[1].begin());
    expected.addressMode = AddressMode::Static;
    expected.address = {10, 1, 2, 3};
    expected.prefixLength = 16;
    expected.gateway = {10, 1, 0, 1};
    const ConfigPacket packet = encodeConfigPacket(expected);
    EXPECT_EQ(reply, QByteArray(reinterpret_cast<const char*>(packet.data()), packet.size()));

    ASSERT_EQ_SOON(m_messages, QStringList{"Set Config Succ. IP: 127.1.2.3"});
    ExpectIdle();
    for (const char* name :
         {ObjectNames::kIpField, ObjectNames::kPrefixBox, ObjectNames::kGatewayField})
        EXPECT_TRUE(Enabled(name)) << name;
}

// As a user fills in the address: a click on the "0" of each field's first octet, then the
// address typed with its dots; what is sent is what the fields show.
TEST_F(MainWindowTest, ClickedAndTypedAddressesAreSentAsShown)
{
    Show();
    Choose(ObjectNames::kAddressModeBox, "Static IP");
    for (const auto& [field, typed] : {std::pair{ObjectNames::kIpField, "192.168.1.10"},
                                       std::pair{ObjectNames::kGatewayField, "192.168.1.1"}}) {
        auto* first = Get<Ipv4Field>(field)->findChild<QLineEdit*>("octet1");
        QTest::mouseClick(first, Qt::LeftButton, Qt::NoModifier, first->rect().center());
        for (const char* key = typed; *key; ++key) // each key to where the focus is now
            QTest::keyClick(QApplication::focusWidget(), *key);
        EXPECT_EQ(Get<Ipv4Field>(field)->text(), typed);
    }
    Click(ObjectNames::kSetConfigButton);
    const QByteArray reply = Announce();
    ASSERT_EQ(reply.size(), 95);
    EXPECT_EQ(reply.mid(83, 10), QByteArray("\x00\xc0\xa8\x01\x0a\x18\xc0\xa8\x01\x01", 10));
    ASSERT_EQ_SOON(m_messages.size(), 1);
}

TEST_F(MainWindowTest, StopAbandonsTheWaitSilently)
{
    Show();
    for (const char* mode : {"Static IP", "DHCP"}) {
        SCOPED_TRACE(mode);
        Choose(ObjectNames::kAddressModeBox, mode);
        if (QString::fromLatin1(mode) == "Static IP")
            Type(ObjectNames::kIpField, "192.168.1.10");
        Click(ObjectNames::kSetConfigButton);
        ExpectSending();
        Click(ObjectNames::kStopButton);
        ExpectIdle();
        const bool isStatic = QString::fromLatin1(mode) == "Static IP";
        for (const char* name :
             {ObjectNames::kIpField, ObjectNames::kPrefixBox, ObjectNames::kGatewayField})
            EXPECT_EQ(Enabled(name), isStatic) << name;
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
    Show();
    Choose(ObjectNames::kAddressModeBox, "Static IP");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ip);
        Click(c.language);
        Type(ObjectNames::kIpField, c.ip);
        Choose(ObjectNames::kPrefixBox, c.prefix);
        Type(ObjectNames::kGatewayField, c.gateway);
        m_messages.clear();
        Click(ObjectNames::kSetConfigButton);
        EXPECT_EQ(m_messages, QStringList{c.message});
        ExpectIdle();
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
    Show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        Click(c.language);
        m_messages.clear();
        Click(ObjectNames::kSetConfigButton);
        ASSERT_EQ_SOON(m_messages.size(), 1);
        const QString& message = m_messages[0];
        EXPECT_TRUE(message.startsWith(c.start.arg(m_port))) << message.toStdString();
        EXPECT_TRUE(message.endsWith(c.end)) << message.toStdString();
        // The system's reason stands between the two.
        EXPECT_GT(message.size(), c.start.arg(m_port).size() + c.end.size() + 2);
        EXPECT_TRUE(Enabled(ObjectNames::kSetConfigButton));
        EXPECT_FALSE(Enabled(ObjectNames::kStopButton));
    }
    holder.close();
    // The system's reason in Chinese too, on its own line.
    EXPECT_TRUE(m_messages.value(0).contains("\n原因：此連接埠已被其他程式使用。\n"))
        << m_messages.value(0).toStdString();
    ExpectIdle();
}

// The row that No. shows and Set writes is always the selected one: after Tab brings the focus
// into the list, and after the count changes.
TEST_F(MainWindowTest, TheRowSetWritesIsSelected)
{
    Show();
    Get(ObjectNames::kTimeZoneBox)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), List());
    EXPECT_EQ(RowNo(), "1");
    EXPECT_EQ(List()->selectionModel()->selectedRows().size(), 1);
    EXPECT_TRUE(List()->selectionModel()->isRowSelected(0));
    QTest::keyClick(List(), Qt::Key_Down);
    EXPECT_EQ(RowNo(), "2");
    EXPECT_TRUE(List()->selectionModel()->isRowSelected(1));

    Choose(ObjectNames::kPhoneCountBox, "4");
    EXPECT_EQ(RowNo(), "4");
    EXPECT_EQ(List()->selectionModel()->selectedRows().size(), 1);
    EXPECT_TRUE(List()->selectionModel()->isRowSelected(3));
    Type(ObjectNames::kPhoneEdit, "0912345678");
    Click(ObjectNames::kSetPhoneButton);
    EXPECT_EQ(List()->item(3, 1)->text(), "0912345678");

    Choose(ObjectNames::kPhoneCountBox, "0");
    EXPECT_EQ(RowNo(), "0");
    EXPECT_TRUE(List()->selectionModel()->selectedRows().isEmpty());
}

TEST_F(MainWindowTest, PhoneCountNumbersTheCountedRows)
{
    Show();
    SetRow(4, "5555555555");
    for (int count : {3, 0, 5, 1}) {
        SCOPED_TRACE(count);
        Type(ObjectNames::kPhoneEdit, "123");
        Choose(ObjectNames::kPhoneCountBox, QString::number(count));
        QStringList numbers;
        for (int row = 0; row < 5; ++row)
            numbers << (row < count ? QString::number(row + 1) : QString());
        EXPECT_EQ(Column(List(), 0), numbers);
        EXPECT_EQ(RowNo(), QString::number(count));
        EXPECT_EQ(Phone(), "");
        EXPECT_EQ(List()->item(4, 1)->text(), "5555555555");
    }
}

TEST_F(MainWindowTest, SetWritesTheRowShownInTheRowNumber)
{
    Show();
    Choose(ObjectNames::kPhoneCountBox, "2");
    ClickRow(4); // beyond the count, still editable
    EXPECT_EQ(RowNo(), "5");
    EXPECT_EQ(Phone(), "");
    Type(ObjectNames::kPhoneEdit, "0912345678");
    Click(ObjectNames::kSetPhoneButton);
    EXPECT_EQ(List()->item(4, 1)->text(), "0912345678");
    EXPECT_EQ(Column(List(), 0), QStringList({"1", "2", "", "", ""}));
    EXPECT_EQ(Get<QComboBox>(ObjectNames::kPhoneCountBox)->currentText(), "2");
    EXPECT_EQ(List()->selectionModel()->selectedRows(),
              QModelIndexList{List()->model()->index(4, 0)});

    ClickRow(0);
    EXPECT_EQ(RowNo(), "1");
    EXPECT_EQ(Phone(), "");
    ClickRow(4);
    EXPECT_EQ(Phone(), "0912345678");

    // Count 0 aims Set at row 0, which does not exist: nothing changes, nothing is said.
    Choose(ObjectNames::kPhoneCountBox, "0");
    Type(ObjectNames::kPhoneEdit, "0987654321");
    Click(ObjectNames::kSetPhoneButton);
    EXPECT_EQ(Column(List(), 1), QStringList({"", "", "", "", "0912345678"}));
    EXPECT_TRUE(m_messages.isEmpty());
}

TEST_F(MainWindowTest, EditsFollowTheLastRowTouched)
{
    Show();
    SetRow(1, "1111111111");
    SetRow(3, "3333333333");
    ClickRow(1);
    ClickRow(3, Qt::ControlModifier);
    EXPECT_EQ(List()->selectionModel()->selectedRows().size(), 2);
    EXPECT_EQ(RowNo(), "4");
    EXPECT_EQ(Phone(), "3333333333");
    ClickRow(1, Qt::ControlModifier); // deselecting reports that row too
    EXPECT_EQ(RowNo(), "2");
    EXPECT_EQ(Phone(), "1111111111");
    QTest::keyClick(List(), Qt::Key_Down);
    EXPECT_EQ(RowNo(), "3");
    EXPECT_EQ(Phone(), "");
}

TEST_F(MainWindowTest, SetRefusesWithoutTenCharactersOrARow)
{
    Show();
    Type(ObjectNames::kPhoneEdit, "0912345678");
    Click(ObjectNames::kSetPhoneButton);
    EXPECT_EQ(m_messages, QStringList{"No is empty."});

    m_messages.clear();
    ClickRow(2);
    Type(ObjectNames::kPhoneEdit, "091234567");
    Click(ObjectNames::kSetPhoneButton);
    EXPECT_EQ(m_messages, QStringList{kLengthMessage});
    EXPECT_EQ(Column(List(), 1), QStringList(5, QString()));
}

} // namespace

namespace {

// The address fresh devices announce from is never given: Set Config says so and ends the wait
// before anything is sent.
TEST_F(MainWindowTest, SetConfigRefusesTheFactoryAddress)
{
    Show();
    Choose(ObjectNames::kAddressModeBox, "Static IP");
    Type(ObjectNames::kIpField, "192.168.1.200");
    Type(ObjectNames::kGatewayField, "192.168.1.1");
    Click(ObjectNames::kSetConfigButton);
    const QString text = "192.168.1.200 is the address factory-fresh devices announce from: a "
                         "device given it would be taken for the next fresh one. Choose another "
                         "address.";
    ASSERT_EQ_SOON(m_messages, QStringList{text});
    EXPECT_EQ(Get<QLabel>(ObjectNames::kStatusLine)->text(), "Stopped: " + text);
    ExpectIdle();
}

} // namespace

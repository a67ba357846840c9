#pragma once

#include "ui/ipv4_field.h"
#include "ui/messages.h"
#include "ui/quorvane_dlg.h"

#include "tests/eventually.h"
#include "tests/qt_printers.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkDatagram>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QUdpSocket>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

inline const QString kLengthMessage = QStringLiteral("Phone number length MUST equal to 10.");

// The controls Set Config locks, and those that stay usable while sending.
inline const char* const kInputs[] = {"IDC_GATEWAY",    "IDC_IP",       "IDC_ADDR_MODE",
                                      "IDC_PREFIX",     "IDC_TIMEZONE", "IDC_PHONE_COUNT",
                                      "IDC_SCREEN_OFF", "IDC_LOAD",     "IDC_SET_PHONE"};
inline const char* const kAlwaysUsable[] = {"IDC_PHONE_LIST", "IDC_PHONE",   "IDC_CFG_MODE",
                                            "IDC_CIDR",       "IDC_ENGLISH", "IDC_CHINESE"};

inline quint16 FreePort()
{
    QUdpSocket probe;
    probe.bind(QHostAddress::AnyIPv4, 0);
    return probe.localPort();
}

// True when nobody listens on the port, i.e. no send is waiting.
inline bool PortIsFree(quint16 port)
{
    QUdpSocket probe;
    return probe.bind(QHostAddress::AnyIPv4, port, QAbstractSocket::DontShareAddress);
}

inline QStringList Column(const QTableWidget* list, int column)
{
    QStringList texts;
    for (int row = 0; row < list->rowCount(); ++row)
        texts << list->item(row, column)->text();
    return texts;
}

// A main window on a free device port, driven as the user drives it; its messages are collected
// instead of shown.
class MainWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        Messages::setTestHook([this](const QString& text) { m_messages << text; });
        m_port = FreePort();
        m_dlg = std::make_unique<CQuorvaneDlg>(m_port);
    }

    void TearDown() override { Messages::setTestHook({}); }

    void Show()
    {
        m_dlg->show();
        m_dlg->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_dlg.get()));
    }

    template <typename T = QWidget> T* Get(const char* name)
    {
        T* control = m_dlg->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }

    QTableWidget* List() { return Get<QTableWidget>("IDC_PHONE_LIST"); }
    bool Enabled(const char* name) { return Get(name)->isEnabled(); }

    void Click(const char* name) { QTest::mouseClick(Get(name), Qt::LeftButton); }

    // Picks an item of a drop-down list from the keyboard: Home, then Down to the item.
    void Choose(const char* name, const QString& item)
    {
        auto* combo = Get<QComboBox>(name);
        QTest::keyClick(combo, Qt::Key_Home);
        for (int i = combo->findText(item); i > 0; --i)
            QTest::keyClick(combo, Qt::Key_Down);
        ASSERT_EQ(combo->currentText(), item) << name;
    }

    // Replaces the text of an edit or address field by typing into whatever holds the focus;
    // characters beyond ASCII arrive as an input method commits them.
    void Type(const char* name, const QString& text)
    {
        Get(name)->setFocus(Qt::TabFocusReason);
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

    void ClickRow(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTableWidget* list = List();
        const QRect cell = list->visualRect(list->model()->index(row, 1));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, cell.center());
    }

    // Puts a number into a row through the row selection, the phone edit and Set.
    void SetRow(int row, const QString& number)
    {
        ClickRow(row);
        Type("IDC_PHONE", number);
        Click("IDC_SET_PHONE");
    }

    QString RowNo() { return Get<QLineEdit>("IDC_ROW_NO")->text(); }
    QString Phone() { return Get<QLineEdit>("IDC_PHONE")->text(); }

    void ExpectIdle()
    {
        EXPECT_TRUE(Enabled("IDC_SET_CONFIG"));
        EXPECT_FALSE(Enabled("IDC_STOP"));
        for (const char* name : {"IDC_TIMEZONE", "IDC_PHONE_COUNT", "IDC_ADDR_MODE",
                                 "IDC_SCREEN_OFF", "IDC_LOAD", "IDC_SET_PHONE"})
            EXPECT_TRUE(Enabled(name)) << name;
        EXPECT_TRUE(PortIsFree(m_port));
    }

    void ExpectSending()
    {
        EXPECT_FALSE(Enabled("IDC_SET_CONFIG"));
        EXPECT_TRUE(Enabled("IDC_STOP"));
        for (const char* name : kInputs)
            EXPECT_FALSE(Enabled(name)) << name;
        for (const char* name : kAlwaysUsable)
            EXPECT_TRUE(Enabled(name)) << name;
        EXPECT_FALSE(PortIsFree(m_port));
    }

    // Plays the device while a send waits: announces itself from 127.1.2.3 and returns the
    // datagram the window answers with (empty when none comes).
    QByteArray Announce()
    {
        QUdpSocket device;
        if (!device.bind(QHostAddress(QStringLiteral("127.1.2.3")), 0)) {
            ADD_FAILURE() << "cannot bind the device's socket";
            return {};
        }
        QSignalSpy replied(&device, &QUdpSocket::readyRead);
        device.writeDatagram(QByteArray("\x02\x10\x20", 3), QHostAddress::LocalHost, m_port);
        if (!replied.wait(5000))
            return {};
        return device.receiveDatagram().data();
    }

    // Everything the user sees of the window and may use, one line per property:
    // "<control> <property>=<value>". Controls without a name are numbered in child order.
    QStringList State()
    {
        QStringList lines{QStringLiteral("window title=") + m_dlg->windowTitle()};
        int number = 0;
        for (QWidget* control : m_dlg->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            const QString name = control->objectName().isEmpty() ? QStringLiteral("#%1").arg(number)
                                                                 : control->objectName();
            ++number;
            const auto add = [&](const QString& property, const QString& value) {
                lines << name + ' ' + property + '=' + value;
            };
            add("enabled", control->isEnabled() ? "yes" : "no");
            if (auto* label = qobject_cast<QLabel*>(control)) {
                add("text", label->text());
            } else if (auto* button = qobject_cast<QPushButton*>(control)) {
                add("text", button->text());
            } else if (auto* group = qobject_cast<QGroupBox*>(control)) {
                add("text", group->title());
            } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
                add("text", edit->text());
            } else if (auto* field = qobject_cast<Ipv4Field*>(control)) {
                add("text", field->text());
            } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
                QStringList items;
                for (int i = 0; i < combo->count(); ++i)
                    items << combo->itemText(i);
                add("items", items.join('|'));
                add("current", combo->currentText());
            } else if (auto* list = qobject_cast<QTableWidget*>(control)) {
                const QHeaderView* header = list->horizontalHeader();
                add("header alignment", QString::number(header->defaultAlignment().toInt()));
                for (int column = 0; column < list->columnCount(); ++column) {
                    const QString n = QString::number(column);
                    const QTableWidgetItem* item = list->horizontalHeaderItem(column);
                    add("header" + n, item->text());
                    add("header" + n + " alignment", item->data(Qt::TextAlignmentRole).toString());
                    add("column" + n + " width", QString::number(list->columnWidth(column)));
                    add("column" + n, Column(list, column).join('|'));
                }
                QStringList selected;
                for (const QModelIndex& row : list->selectionModel()->selectedRows())
                    selected << QString::number(row.row());
                add("selected rows", selected.join('|'));
                add("current row", QString::number(list->currentRow()));
            }
        }
        return lines;
    }

    // Hands the next popup menu or modal dialog of type T to act while it runs its own event loop,
    // as a user would meet it. act has to close it; one left open fails the test and is closed, so
    // the test never hangs.
    template <typename T> void WhenShown(std::function<void(T*)> act)
    {
        auto* poll = new QTimer(m_dlg.get());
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

    quint16 m_port = 0;
    std::unique_ptr<CQuorvaneDlg> m_dlg;
    QStringList m_messages;
};

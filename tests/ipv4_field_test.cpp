#include "ui/ipv4_field.h"

#include "tests/qt_printers.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>

using namespace quorvane;

namespace {

TEST(Ipv4Field, TakesOnlyFourOctetsInRange)
{
    const struct {
        const char* text;
        bool taken;
    } cases[] = {
        {"10.1.2.3", true},  {"255.255.255.255", true}, {"0.0.0.0", true},    {"1.2.3.256", false},
        {"01.2.3.4", false}, {"1.2.3", false},          {"1.2.3.4.5", false}, {"1..3.4", false},
        {"a.b.c.d", false},  {" 1.2.3.4", false},       {"-1.2.3.4", false},  {"1.2.3.1000", false},
    };
    for (const auto& c : cases) {
        Ipv4Field field;
        field.setText(QStringLiteral("9.9.9.9"));
        EXPECT_EQ(field.setText(QString::fromLatin1(c.text)), c.taken) << c.text;
        EXPECT_EQ(field.text().toStdString(), c.taken ? c.text : "9.9.9.9") << c.text;
    }
}

TEST(Ipv4Field, NamesItselfAndEachOctetForAccessibility)
{
    Ipv4Field field;
    field.setAccessibleNames(QStringLiteral("IP"), QStringLiteral("%1 octet %2"));
    EXPECT_EQ(field.accessibleName(), QStringLiteral("IP"));
    for (int i = 0; i < 4; ++i) {
        const auto* octet = field.findChild<QLineEdit*>(QStringLiteral("octet%1").arg(i + 1));
        EXPECT_EQ(octet->accessibleName(), QStringLiteral("IP octet %1").arg(i + 1));
    }
    field.setAccessibleNames(QStringLiteral("閘道"), QStringLiteral("%1 第 %2 段"));
    EXPECT_EQ(field.accessibleName(), QStringLiteral("閘道"));
    EXPECT_EQ(field.findChild<QLineEdit*>("octet4")->accessibleName(),
              QStringLiteral("閘道 第 4 段"));
}

// How a case puts the caret into the field before its keys.
enum class Entry {
    Tab,        // Tab from the control before the field
    OnDigit,    // a click on the right half of the octet's last digit
    LeftOfText, // a click left of the octet's text
    RightOfText // a click right of the octet's text
};

// The field between two other controls in a window, driven with real key and mouse events.
class Ipv4FieldTest : public testing::Test {
protected:
    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&m_window);
        m_before = new QLineEdit(&m_window);
        m_field = new Ipv4Field(&m_window);
        m_after = new QLineEdit(&m_window);
        layout->addWidget(m_before);
        layout->addWidget(m_field);
        layout->addWidget(m_after);
        m_window.resize(240, 100);
        m_window.show();
        m_window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window));
    }

    void TearDown() override { QToolTip::hideText(); }

    QLineEdit* octetEdit(int index) const
    {
        return m_field->findChild<QLineEdit*>(QStringLiteral("octet%1").arg(index + 1));
    }

    // What the field shows: the octets' displayed texts joined by dots.
    QString shown() const
    {
        QStringList parts;
        for (int i = 0; i < 4; ++i)
            parts << octetEdit(i)->displayText();
        return parts.join('.');
    }

    void enter(Entry entry, int index)
    {
        if (entry == Entry::Tab) {
            m_before->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(m_before, Qt::Key_Tab);
            return;
        }
        // An octet places its text when painted, as between a user's actions: let it paint first.
        QApplication::processEvents();
        QLineEdit* octet = octetEdit(index);
        const int width = octet->fontMetrics().horizontalAdvance(octet->text());
        const int digit = octet->fontMetrics().horizontalAdvance(octet->text().right(1));
        const int centre = octet->contentsRect().center().x();
        int x = entry == Entry::OnDigit      ? centre + width / 2 - digit / 4
                : entry == Entry::LeftOfText ? centre - width / 2 - 4
                                             : centre + width / 2 + 4;
        // With a wider font the text may fill the octet: click its edge then.
        x = std::clamp(x, 0, octet->width() - 1);
        QTest::mouseClick(octet, Qt::LeftButton, Qt::NoModifier, QPoint(x, octet->height() / 2));
        ASSERT_TRUE(octet->hasFocus());
        if (entry == Entry::LeftOfText)
            ASSERT_EQ(octet->cursorPosition(), 0);
        else
            ASSERT_EQ(octet->cursorPosition(), octet->text().size());
    }

    // Types keys into whatever has focus: characters as they are, and <BS>, <Del>, <Left>,
    // <Right>, <Home>, <End>, <Paste> (Ctrl+V) and <ShiftIns>. After every key the field shows
    // exactly what it reads.
    void press(const QString& keys, const std::string& what)
    {
        const struct {
            const char* name;
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
        } named[] = {
            {"<BS>", Qt::Key_Backspace, Qt::NoModifier},
            {"<Del>", Qt::Key_Delete, Qt::NoModifier},
            {"<Left>", Qt::Key_Left, Qt::NoModifier},
            {"<Right>", Qt::Key_Right, Qt::NoModifier},
            {"<Home>", Qt::Key_Home, Qt::NoModifier},
            {"<End>", Qt::Key_End, Qt::NoModifier},
            {"<Paste>", Qt::Key_V, Qt::ControlModifier},
            {"<ShiftIns>", Qt::Key_Insert, Qt::ShiftModifier},
        };
        for (int at = 0; at < keys.size();) {
            QWidget* focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr) << what;
            int length = 1;
            if (keys[at] == '<') {
                length = static_cast<int>(keys.indexOf('>', at)) - at + 1;
                const QString name = keys.mid(at, length);
                const auto* key = std::find_if(std::begin(named), std::end(named),
                                               [&](const auto& n) { return name == n.name; });
                ASSERT_NE(key, std::end(named)) << name.toStdString();
                QTest::keyClick(focus, key->key, key->modifiers);
            } else {
                QTest::keyClick(focus, keys[at].toLatin1());
            }
            at += length;
            EXPECT_EQ(shown(), m_field->text())
                << what << ", after " << keys.left(at).toStdString();
        }
    }

    QWidget m_window;
    QLineEdit* m_before = nullptr;
    Ipv4Field* m_field = nullptr;
    QLineEdit* m_after = nullptr;
};

TEST_F(Ipv4FieldTest, KeySequences)
{
    const struct {
        const char* start;
        Entry entry;
        int octet;
        const char* keys;
        const char* expected;
        const char* clipboard = nullptr;
    } cases[] = {
        // A digit typed into an octet holding only 0 replaces it, wherever the caret is.
        {"0.0.0.0", Entry::OnDigit, 0, "192.168.1.10", "192.168.1.10"},
        {"0.0.0.0", Entry::LeftOfText, 0, "192.168.1.10", "192.168.1.10"},
        {"0.0.0.0", Entry::RightOfText, 0, "192.168.1.10", "192.168.1.10"},
        {"0.0.0.0", Entry::OnDigit, 0, "192.168.1.1", "192.168.1.1"},
        {"10.0.0.0", Entry::LeftOfText, 3, "5", "10.0.0.5"},
        {"0.0.0.0", Entry::RightOfText, 0, "07.1", "7.1.0.0"},
        {"0.0.0.0", Entry::Tab, 0, "1.02.3.4", "1.2.3.4"},
        // The dot after a move on by itself is that move's dot, whatever the next octet holds.
        {"0.0.0.0", Entry::Tab, 0, "1.<BS><BS>192.168.1.10", "192.168.1.10"},
        {"0.0.0.0", Entry::Tab, 0, "1.<BS><BS><BS><BS><BS>192.168.1.10", "192.168.1.10"},
        {"1.2.3.4", Entry::Tab, 0, "192.168.10.20", "192.168.10.20"},
        {"0.0.0.0", Entry::Tab, 0, "192.168.1.200", "192.168.1.200"},
        {"0.0.0.0", Entry::Tab, 0, "1234", "123.4.0.0"},
        {"0.0.0.0", Entry::Tab, 0, "1..5", "1.0.5.0"},
        // Over 255 is cut down to 255, which stays selected so the next digit replaces it.
        {"0.0.0.0", Entry::Tab, 0, "300.1.2.3", "255.1.2.3"},
        {"0.0.0.0", Entry::Tab, 0, "256.7", "255.7.0.0"},
        {"0.0.0.0", Entry::Tab, 0, "2569", "9.0.0.0"},
        {"0.0.0.0", Entry::RightOfText, 0, "25<Left>9", "255.0.0.0"},
        // A fourth digit and a leading zero are refused; a zero left in front is dropped.
        {"192.0.0.0", Entry::RightOfText, 0, "5", "192.0.0.0"},
        {"12.0.0.0", Entry::LeftOfText, 0, "0", "12.0.0.0"},
        {"105.0.0.0", Entry::LeftOfText, 0, "<Del>", "5.0.0.0"},
        // Backspace at an octet's start (or in a 0) goes back and deletes there; Delete forward.
        {"192.168.1.10", Entry::RightOfText, 2, "<BS><BS><BS><BS><BS>", "19.0.0.10"},
        {"192.168.1.10", Entry::RightOfText, 1, "<BS><BS><BS><BS>5.1", "195.1.1.10"},
        {"192.168.1.10", Entry::RightOfText, 0, "<Del><Del>", "192.8.1.10"},
        {"192.168.1.10", Entry::RightOfText, 0, "<Del><Del><Del><Del><Del><Del>", "192.0.0.0"},
        {"1.2.3.4", Entry::LeftOfText, 0, "<BS>", "1.2.3.4"},
        {"1.2.3.4", Entry::RightOfText, 3, "<Del>", "1.2.3.4"},
        // Arrows cross octet edges; Home and End go to the field's ends.
        {"1.2.3.4", Entry::RightOfText, 0, "<Right>5", "1.52.3.4"},
        {"1.2.3.4", Entry::LeftOfText, 1, "<Left>5", "15.2.3.4"},
        {"1.2.3.4", Entry::LeftOfText, 2, "<Left><Left><Left>5", "15.2.3.4"},
        {"1.2.3.4", Entry::RightOfText, 2, "<Home>9", "91.2.3.4"},
        {"1.2.3.4", Entry::LeftOfText, 0, "<End>9", "1.2.3.49"},
        // A pasted dotted address fills the field; a number goes into the octet; else nothing.
        {"1.2.3.4", Entry::Tab, 0, "<Paste>", "10.0.0.5", "10.0.0.5"},
        {"1.2.3.4", Entry::RightOfText, 2, "<ShiftIns>9", "10.0.0.59", " 10.0.0.5\n"},
        {"1.2.3.4", Entry::OnDigit, 1, "<Paste>", "1.2.3.4", "10.0.0"},
        {"1.2.3.4", Entry::OnDigit, 1, "<Paste>", "1.2.3.4", "10.0.0.256"},
        {"1.2.3.4", Entry::OnDigit, 1, "<Paste>", "1.2.3.4", "1.2.3.4.5"},
        {"1.2.3.4", Entry::OnDigit, 1, "<Paste>", "1.2.3.4", "10.0.0.x"},
        {"1.2.3.4", Entry::OnDigit, 1, "<Paste>", "1.2.3.4", "1234"},
        {"1.2.3.4", Entry::OnDigit, 1, "<Paste>", "1.2.3.4", ""},
        {"1.0.3.4", Entry::OnDigit, 1, "<Paste>", "1.25.3.4", "25"},
        {"1.0.3.4", Entry::OnDigit, 1, "<Paste>", "1.255.3.4", "999"},
    };
    for (const auto& c : cases) {
        const std::string what = std::string(c.start) + " + " + c.keys;
        ASSERT_TRUE(m_field->setText(QString::fromLatin1(c.start))) << what;
        if (c.clipboard)
            QApplication::clipboard()->setText(QString::fromLatin1(c.clipboard));
        ASSERT_NO_FATAL_FAILURE(enter(c.entry, c.octet)) << what;
        press(QString::fromLatin1(c.keys), what);
        EXPECT_EQ(m_field->text(), QString::fromLatin1(c.expected)) << what;
        // Leaving the field (as for Set Config) shows and reads the same address.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), m_after) << what;
        EXPECT_EQ(shown(), QString::fromLatin1(c.expected)) << what;
        EXPECT_EQ(m_field->text(), QString::fromLatin1(c.expected)) << what;
    }
}

TEST_F(Ipv4FieldTest, OverTheLargestValueShowsTheNoticeAndSignals)
{
    const struct {
        const char* keys;
        const char* expected;
        int octet;
    } cases[] = {
        {"300", "255.0.0.0", 0},
        {"256", "255.0.0.0", 0},
        {"1.2.3.999", "1.2.3.255", 3},
    };
    const QString notice = QStringLiteral("每段最大為 255。");
    m_field->setRangeNotice(notice);
    for (const auto& c : cases) {
        m_field->setZero();
        QSignalSpy clamped(m_field, &Ipv4Field::octetClamped);
        enter(Entry::Tab, 0);
        press(QString::fromLatin1(c.keys), c.keys);
        EXPECT_EQ(m_field->text(), QString::fromLatin1(c.expected)) << c.keys;
        ASSERT_EQ(clamped.count(), 1) << c.keys;
        EXPECT_EQ(clamped.at(0).at(0).toInt(), c.octet) << c.keys;
        EXPECT_TRUE(QToolTip::isVisible()) << c.keys;
        EXPECT_EQ(QToolTip::text(), notice) << c.keys;
        QToolTip::hideText();
    }
    QSignalSpy clamped(m_field, &Ipv4Field::octetClamped);
    enter(Entry::Tab, 0);
    press("255.255.255.255", "255.255.255.255");
    EXPECT_EQ(m_field->text(), QStringLiteral("255.255.255.255"));
    EXPECT_EQ(clamped.count(), 0);
}

TEST_F(Ipv4FieldTest, TabEntersAndLeavesAsOneControl)
{
    m_field->setText(QStringLiteral("10.1.2.3"));
    enter(Entry::Tab, 0);
    EXPECT_TRUE(octetEdit(0)->hasFocus());
    EXPECT_EQ(octetEdit(0)->selectedText(), QStringLiteral("10"));
    QTest::keyClick(octetEdit(0), Qt::Key_Tab);
    EXPECT_TRUE(m_after->hasFocus());
    QTest::keyClick(m_after, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(octetEdit(0)->hasFocus());
    for (int i = 1; i < 4; ++i) {
        enter(Entry::RightOfText, i);
        QTest::keyClick(octetEdit(i), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_TRUE(m_before->hasFocus()) << "Shift+Tab from octet " << i + 1;
        enter(Entry::RightOfText, i);
        QTest::keyClick(octetEdit(i), Qt::Key_Tab);
        EXPECT_TRUE(m_after->hasFocus()) << "Tab from octet " << i + 1;
    }
    EXPECT_EQ(m_field->text(), QStringLiteral("10.1.2.3"));
}

// The octet's own menu pastes a dotted address into the whole field, as Ctrl+V does.
TEST_F(Ipv4FieldTest, MenuPasteFillsTheField)
{
    m_field->setText(QStringLiteral("1.2.3.4"));
    QApplication::clipboard()->setText(QStringLiteral("172.16.0.9"));
    QLineEdit* octet = octetEdit(2);
    enter(Entry::RightOfText, 2);
    const QPoint at = octet->rect().center();
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, octet->mapToGlobal(at));
    QApplication::sendEvent(octet, &request);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    const QList<QAction*> actions = menu->actions();
    const auto paste = std::find_if(actions.begin(), actions.end(), [](const QAction* action) {
        return action->text().startsWith(QLineEdit::tr("&Paste"));
    });
    ASSERT_NE(paste, actions.end());
    (*paste)->trigger();
    menu->close();
    EXPECT_EQ(m_field->text(), QStringLiteral("172.16.0.9"));
    EXPECT_EQ(shown(), QStringLiteral("172.16.0.9"));
}

// A Chinese input method in full-width mode gives full-width digits and full stops, one key at a
// time or in one commit.
TEST_F(Ipv4FieldTest, TakesFullWidthDigitsAndDots)
{
    enter(Entry::Tab, 0);
    for (const QChar ch : QStringLiteral("１９２．１６８。１")) {
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(ch),
                            Qt::NoModifier);
    }
    EXPECT_EQ(m_field->text(), QStringLiteral("192.168.1.0"));
    m_field->setZero();
    enter(Entry::Tab, 0);
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("１０．０．０．５"));
    QApplication::sendEvent(QApplication::focusWidget(), &commit);
    EXPECT_EQ(m_field->text(), QStringLiteral("10.0.0.5"));
    EXPECT_EQ(shown(), m_field->text());
}

} // namespace

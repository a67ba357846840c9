#include "tests/qt_printers.h"

#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <set>
#include <vector>

// The Chinese catalogue as a translator in Taiwan would check it, every text by the same rules:
// the placeholders and the accelerator of the English text, one half-width space between Han and
// Latin letters or digits but none beside full-width punctuation, and none of the words a
// Taiwanese reader takes for mainland Chinese or translationese.
namespace {

struct Message {
    QString context;
    QString source;
    QString translation;
    bool finished = true;
};

std::vector<Message> readCatalogue(const QString& path)
{
    std::vector<Message> messages;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return messages;
    QXmlStreamReader xml(&file);
    QString context;
    Message message;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            message = Message{context, {}, {}, true};
        } else if (xml.name() == QLatin1String("source")) {
            message.source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            message.finished = xml.attributes().value(QLatin1String("type")).isEmpty();
            // A text that counts has a form for each plural (numerusform): each is a message here.
            QString text;
            bool forms = false;
            while (!xml.atEnd() && !(xml.readNext() == QXmlStreamReader::EndElement &&
                                     xml.name() == QLatin1String("translation"))) {
                if (xml.isStartElement() && xml.name() == QLatin1String("numerusform")) {
                    forms = true;
                    message.translation = xml.readElementText();
                    messages.push_back(message);
                } else if (xml.isCharacters()) {
                    text += xml.text();
                }
            }
            if (!forms) {
                message.translation = text;
                messages.push_back(message);
            }
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return messages;
}

// The texts users know from the device's own tool, kept word for word with their spacing and terms.
const char* const kKnownTexts[] = {
    "4G LTE Short-Message-Service CFG Version 1.00 (Build:May  7 2020 14:13:05)",
    "Screen Auto Off",
    "How many phone number",
    "Load multiple",
    "Phone Number",
    "Set Config",
    "This tool needs set device to Config mode first.",
    "This tool needs set device to CFG mode first.",
    "Press CFG button and hold on, then press reset once.",
    "Hold CFG button until MODE led blinking then release CFG button.",
    "After config, a message box will pop - up.",
    "The MODE led will be changed to solid on after EEPROM written.",
    "Please press reset button to start device.",
};

bool isKnownText(const QString& source)
{
    for (const char* text : kKnownTexts) {
        if (source == QString::fromUtf8(text))
            return true;
    }
    return false;
}

std::multiset<QString> placeholders(const QString& text)
{
    static const QRegularExpression placeholder(QStringLiteral("%(\\d+|n)"));
    std::multiset<QString> found;
    for (const QRegularExpressionMatch& match : placeholder.globalMatch(text))
        found.insert(match.captured());
    return found;
}

// The accelerator letter: "&O" in "&Open" or "(&O)"; empty for none ("&&" is a plain ampersand).
QString acceleratorOf(const QString& text)
{
    static const QRegularExpression accelerator(QStringLiteral("&(\\w)"));
    const QRegularExpressionMatch match = accelerator.match(QString(text).remove("&&"));
    return match.hasMatch() ? match.captured(1).toUpper() : QString();
}

// Where the spacing is wrong, each as the two or three characters around it.
QStringList spacingFaults(const QString& text)
{
    // Han ideographs only: \\p{Han} would take in the full-width punctuation too.
    static const QRegularExpression faults(QStringLiteral(
        // Han right beside a Latin letter, a digit or a placeholder, either way round.
        "[\\x{3400}-\\x{9FFF}][A-Za-z0-9%]|[A-Za-z0-9][\\x{3400}-\\x{9FFF}]"
        // A space beside full-width punctuation.
        "| [，。：；（）「」、！？]|[，。：；（）「」、！？] "));
    QStringList found;
    for (const QRegularExpressionMatch& match : faults.globalMatch(text))
        found << match.captured();
    return found;
}

// The glossary's "never" column: mainland or off terms, and words that read wrongly here.
const struct {
    const char* pattern;
    const char* why;
} kNeverTerms[] = {
    {"裝置", "設備 is the device"},
    {"配置", "configure is 設定"},
    {"設置", "configure is 設定"},
    {"加載", "load is 載入"},
    {"文件", "file is 檔案"},
    {"端口", "port is 連接埠"},
    {"資料包|數據包", "packet is 封包"},
    {"網絡", "network is 網路"},
    {"地址", "address is 位址"},
    {"網關|默認", "gateway is 閘道, default 預設"},
    {"接口", "interface is 介面"},
    {"字符", "character is 字元"},
    {"常亮", "solid on is 恆亮"},
    {"消息框", "message box is 訊息視窗"},
    {"信息", "information, help: 說明, 關於"},
    {"開啟設定(?!檔)", "a file is 設定檔; 開啟設定 reads as a settings page"},
    {"通告(?!封包)", "user-facing: 偵測到設備; technical: 通告封包"},
};

TEST(ChineseCatalogue, EveryTextFollowsTheConventions)
{
    const std::vector<Message> messages = readCatalogue(QStringLiteral(QUORVANE_ZH_TW_TS));
    ASSERT_FALSE(messages.empty());
    for (const Message& m : messages) {
        SCOPED_TRACE(m.context.toStdString() + ": " + m.source.toStdString());
        EXPECT_TRUE(m.finished && !m.translation.isEmpty()) << "not translated";
        EXPECT_EQ(placeholders(m.translation), placeholders(m.source))
            << m.translation.toStdString();
        EXPECT_EQ(acceleratorOf(m.translation), acceleratorOf(m.source))
            << m.translation.toStdString();
        if (isKnownText(m.source))
            continue;
        EXPECT_EQ(spacingFaults(m.translation), QStringList()) << m.translation.toStdString();
        for (const auto& term : kNeverTerms) {
            const QRegularExpression never(QString::fromUtf8(term.pattern));
            EXPECT_FALSE(never.match(m.translation).hasMatch())
                << m.translation.toStdString() << "\n  " << term.why;
        }
    }
}

} // namespace

#include "ui/language_buttons.h"

#include "translations/translations.h"
#include "ui/app_settings.h"
#include "ui/object_names.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace quorvane {

LanguageButtons::LanguageButtons(QWidget* parent)
    : QGroupBox(parent), m_english(new QPushButton(QStringLiteral("English"), this)),
      m_chinese(new QPushButton(QStringLiteral("中文"), this))
{
    setObjectName(QLatin1String(ObjectNames::kLanguageGroup));
    m_english->setObjectName(QLatin1String(ObjectNames::kEnglishButton));
    m_chinese->setObjectName(QLatin1String(ObjectNames::kChineseButton));
    for (QPushButton* button : {m_english, m_chinese})
        button->setAutoDefault(false);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(6, 4, 6, 6);
    column->setSpacing(4);
    column->addWidget(m_english);
    column->addWidget(m_chinese);
    // The language buttons switch the whole program, and the next start begins in it.
    const auto choose = [](const QString& locale) {
        Translations::use(locale);
        AppSettings::setLanguage(locale);
    };
    connect(m_english, &QPushButton::clicked, this, [choose] { choose(QString()); });
    connect(m_chinese, &QPushButton::clicked, this, [choose] { choose(QStringLiteral("zh_TW")); });
}

} // namespace quorvane

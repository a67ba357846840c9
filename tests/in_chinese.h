#pragma once

#include "translations/translations.h"

using namespace quorvane;

// The Chinese catalogue installed for the scope, as the 中文 button installs it; English again
// afterwards, so that no test leaks its language into the next.
class InChinese {
public:
    InChinese() { Translations::use(QStringLiteral("zh_TW")); }
    ~InChinese() { Translations::use(QString()); }
    InChinese(const InChinese&) = delete;
    InChinese& operator=(const InChinese&) = delete;
};

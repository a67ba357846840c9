#include "ui/system_reason.h"

#include <QCoreApplication>

namespace quorvane {

namespace {

// The texts Qt gives for these errors, in English or, when Qt's own catalogue is installed, as
// that catalogue has them (in the context named): its socket engine's and its file engine's.
const struct {
    const char* qtContext;
    const char* text;
} kReasons[] = {
    {"QNativeSocketEngine",
     QT_TRANSLATE_NOOP("SystemReason", "The bound address is already in use")},
    {"QNativeSocketEngine", QT_TRANSLATE_NOOP("SystemReason", "Permission denied")},
    {"QIODevice", QT_TRANSLATE_NOOP("SystemReason", "Permission denied")},
    {"QIODevice", QT_TRANSLATE_NOOP("SystemReason", "No such file or directory")},
    {"QIODevice", QT_TRANSLATE_NOOP("SystemReason", "Read-only file system")},
    {"QIODevice", QT_TRANSLATE_NOOP("SystemReason", "No space left on device")},
};

} // namespace

QString systemReason(const QString& reason)
{
    for (const auto& known : kReasons) {
        if (reason == QLatin1String(known.text) ||
            reason == QCoreApplication::translate(known.qtContext, known.text))
            return QCoreApplication::translate("SystemReason", known.text);
    }
    return reason;
}

} // namespace quorvane

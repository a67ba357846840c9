#include "ui/system_reason.h"

#include <QCoreApplication>

namespace {

// The texts Qt gives for these errors: its socket engine's (translated by Qt's own catalogue when
// that is installed) and its file engine's, which are never translated.
const struct {
    const char* socketContext; // where Qt's catalogue has the text, or nullptr
    const char* text;
} kReasons[] = {
    {"QNativeSocketEngine",
     QT_TRANSLATE_NOOP("SystemReason", "The bound address is already in use")},
    {"QNativeSocketEngine", QT_TRANSLATE_NOOP("SystemReason", "Permission denied")},
    {nullptr, QT_TRANSLATE_NOOP("SystemReason", "No such file or directory")},
    {nullptr, QT_TRANSLATE_NOOP("SystemReason", "Read-only file system")},
    {nullptr, QT_TRANSLATE_NOOP("SystemReason", "No space left on device")},
};

} // namespace

QString SystemReason(const QString& reason)
{
    for (const auto& known : kReasons) {
        if (reason == QLatin1String(known.text) ||
            (known.socketContext &&
             reason == QCoreApplication::translate(known.socketContext, known.text)))
            return QCoreApplication::translate("SystemReason", known.text);
    }
    return reason;
}

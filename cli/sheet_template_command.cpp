#include "cli/sheet_template_command.h"

#include "cli/console_text.h"
#include "config/work_sheet_template.h"
#include "provisioning/file_kind.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <string>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#endif

namespace quorvane {

namespace {

// What a new window shows, with one number, so that the row shows how a number is written.
Profile exampleProfile()
{
    Profile example;
    example.phones = {"0912345678"};
    return example;
}

ExitStatus refuse(const QString& text)
{
    printText(stderr, QStringLiteral("quorvane-cli: %1\n").arg(text));
    return ExitStatus::BadInput;
}

} // namespace

ExitStatus writeSheetTemplate(const QString& file)
{
    const std::string bytes = workSheetTemplate(exampleProfile(), "Shop 1");
    if (file.isEmpty() || file == QLatin1String("-")) {
#ifdef Q_OS_WIN
        // Binary mode: the lines keep their CR LF as they are, without a second CR.
        _setmode(_fileno(stdout), _O_BINARY);
#endif
        const bool written = std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() &&
                             std::fflush(stdout) == 0;
        return written ? ExitStatus::Done : ExitStatus::OutputFailed;
    }
    QFile out;
    bool created = false;
    FileError error;
    if (!openRegularFile(out, file, created, error))
        return refuse(QStringLiteral("cannot write %1: %2").arg(file, error.text()));
    if (!created)
        return refuse(QStringLiteral("%1 exists already; nothing was written").arg(file));
    const auto size = static_cast<qint64>(bytes.size());
    if (out.write(bytes.data(), size) != size || !out.flush()) {
        const QString reason = failureReason(out.errorString(), errno);
        out.close();
        out.remove(); // nothing half-written is left behind
        return refuse(QStringLiteral("cannot write %1: %2").arg(file, reason));
    }
    return ExitStatus::Done;
}

} // namespace quorvane

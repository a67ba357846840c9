// quorvane-cli: configures alarm devices from a settings file, without the window.

#include "cli/command_line.h"
#include "cli/console_text.h"
#include "cli/interrupt_notifier.h"
#include "cli/send_command.h"
#include "cli/sheet_template_command.h"
#include "config/profile.h"
#include "platform/running_mark.h"
#include "provisioning/config_text.h"
#include "provisioning/settings_file.h"
#include "provisioning/utf8_character_type.h"
#include "provisioning/work_sheet_file.h"

#include "quorvane_version.h"

#include <QBuffer>
#include <QCoreApplication>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#endif

using namespace quorvane;

namespace {

int exitCode(ExitStatus status)
{
    return static_cast<int>(status);
}

void printError(const QString& text)
{
    printText(stderr, "quorvane-cli: " + text + '\n');
}

// PROFILE "-" is standard input; a named pipe or a device is read as a file is.
quorvane::ProfileResult readProfile(const QString& path)
{
    if (path != QLatin1String("-"))
        return readProfileFile(path, ProfileSource::AnyReadable);

#ifdef Q_OS_WIN
    // Binary mode: CR LF and Ctrl+Z reach the reader as they are.
    _setmode(_fileno(stdin), _O_BINARY);
#endif
    // Read with the C library: QFile over stdin reports "Unknown error" at the end of a pipe under
    // Wine. One byte past the limit is enough for the reader to refuse a profile that is too large.
    QByteArray bytes(static_cast<qsizetype>(quorvane::kMaxProfileSize) + 1, '\0');
    const std::size_t read = std::fread(bytes.data(), 1, bytes.size(), stdin);
    if (std::ferror(stdin))
        return quorvane::ProfileResult{std::nullopt, std::string("cannot read standard input: ") +
                                                         std::strerror(errno)};
    bytes.truncate(static_cast<qsizetype>(read));
    QBuffer input(&bytes);
    input.open(QIODevice::ReadOnly);
    return readProfileFrom(input);
}

// The profile, with --start in place of its static address; a refusal names what is wrong.
std::optional<quorvane::Profile> readSettings(const CliOptions& options)
{
    const QString& path = options.profile;
    const quorvane::ProfileResult read = readProfile(path);
    const QString name = path == QLatin1String("-") ? QStringLiteral("standard input") : path;
    if (!read.profile) {
        printError(name + ": " + QString::fromStdString(read.error));
        return std::nullopt;
    }
    quorvane::Profile profile = *read.profile;
    if (options.start) {
        if (profile.mode != quorvane::AddressMode::Static) {
            printError(name + ": --start needs a profile with a static address");
            return std::nullopt;
        }
        profile.address = *options.start;
        const std::string problem = quorvane::checkProfile(profile);
        if (!problem.empty()) {
            printError("--start: " + QString::fromStdString(problem));
            return std::nullopt;
        }
    }
    return profile;
}

// The sheet's rows from --from-row on, each on top of the profile; a refusal names every row,
// column and rule, before anything is bound or sent.
std::optional<std::vector<WorkSheetRow>> readSheet(const CliOptions& options,
                                                   const Profile& settings)
{
    const WorkSheetFile file = readWorkSheetFile(options.sheet, settings);
    if (!file.accepted()) {
        printError(file.refusalText());
        return std::nullopt;
    }
    std::vector<WorkSheetRow> rows = rowsFrom(file.sheet.rows, options.fromRow);
    if (rows.empty()) {
        printError(QStringLiteral("%1 has no device on row %2 or after it (its last device is on "
                                  "row %3); nothing was sent")
                       .arg(options.sheet)
                       .arg(options.fromRow)
                       .arg(file.sheet.rows.back().row));
        return std::nullopt;
    }
    return rows;
}

QString packetText(const Profile& settings)
{
    const ConfigRecord record = toConfigRecord(settings);
    const ConfigPacket packet = encodeConfigPacket(record);
    return packetHex(packet) + '\n' + describeConfigRecord(record, packet[kConfigPacketSize - 1]);
}

int runShow(const quorvane::Profile& settings)
{
    printText(stdout, packetText(settings));
    return exitCode(ExitStatus::Done);
}

// Each row: "row N: LABEL" (the spreadsheet's row number), then its packet as show prints one.
int showSheet(const std::vector<WorkSheetRow>& rows)
{
    for (const WorkSheetRow& row : rows)
        printText(
            stdout,
            QStringLiteral("row %1: %2\n").arg(row.row).arg(QString::fromStdString(row.label)) +
                packetText(row.profile));
    return exitCode(ExitStatus::Done);
}

int runSend(QCoreApplication& app, const CliOptions& options, const quorvane::Profile& settings,
            const std::vector<WorkSheetRow>& rows)
{
    SendCommand send(options, settings, rows);
    InterruptNotifier interrupts;
    QObject::connect(&interrupts, &InterruptNotifier::interrupted, &send, &SendCommand::interrupt);
    QObject::connect(&send, &SendCommand::done, &app,
                     [&app](ExitStatus status) { app.exit(exitCode(status)); });
    // Started from the event loop, so a run that ends at once still ends it.
    QMetaObject::invokeMethod(&send, &SendCommand::start, Qt::QueuedConnection);
    return app.exec();
}

} // namespace

int main(int argc, char** argv)
{
    chooseUtf8CharacterType();
    const RunningMark running; // the installers ask to close the program first
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("quorvane-cli");
    QCoreApplication::setApplicationVersion(QUORVANE_VERSION);
    const CommandLine commandLine = parseCommandLine(app.arguments().mid(1));
    if (!commandLine.options) {
        printError(commandLine.error + ". See quorvane-cli --help.");
        return exitCode(ExitStatus::BadInput);
    }
    const CliOptions& options = *commandLine.options;
    switch (options.command) {
    case CliCommand::Help:
        printText(stdout, usageText());
        return exitCode(ExitStatus::Done);
    case CliCommand::Version:
        printText(stdout, QStringLiteral("quorvane-cli " QUORVANE_VERSION "\n"));
        return exitCode(ExitStatus::Done);
    case CliCommand::SheetTemplate:
        return exitCode(writeSheetTemplate(options.templateFile));
    case CliCommand::Show:
    case CliCommand::Send:
        break;
    }
    const std::optional<quorvane::Profile> settings = readSettings(options);
    if (!settings)
        return exitCode(ExitStatus::BadInput);
    if (!options.sheet.isEmpty()) {
        const std::optional<std::vector<WorkSheetRow>> rows = readSheet(options, *settings);
        if (!rows)
            return exitCode(ExitStatus::BadInput);
        if (options.command == CliCommand::Show)
            return showSheet(*rows);
        return runSend(app, options, *settings, *rows);
    }
    if (options.command == CliCommand::Show)
        return runShow(*settings);
    return runSend(app, options, *settings, {});
}

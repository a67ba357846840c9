/*
 * Turns a WaitStatus into the lines shown to the user, joined by newlines. The constants hold
 * source text alone; translateStatus looks a text up when its line is built, so a language change
 * shows once statusText runs again. statusText first picks lines by phase, with helpers for the
 * time, addresses, count, last answer and work sheet row. It then appends what does not belong to
 * one phase: the sheet, the settings file, the saved log and the report. No state is kept between
 * calls.
 */
#include "ui/status_text.h"

#include "ui/system_reason.h"

#include <QCoreApplication>

namespace quorvane {

namespace {

// The context must be the same "WaitStatus" that the constants are marked with; under another
// context the lookup finds nothing and the English text comes back.
QString translateStatus(const char* text)
{
    return QCoreApplication::translate("WaitStatus", text);
}

const char* const kReady = QT_TRANSLATE_NOOP("WaitStatus", "Ready.");
const char* const kOpened = QT_TRANSLATE_NOOP("WaitStatus", "Ready. Settings opened from %1.");
const char* const kSaved = QT_TRANSLATE_NOOP("WaitStatus", "Ready. Settings saved to %1.");
// After a run, the file is named below the run's summary, which stays.
const char* const kOpenedAfter = QT_TRANSLATE_NOOP("WaitStatus", "Settings opened from %1.");
const char* const kSavedAfter = QT_TRANSLATE_NOOP("WaitStatus", "Settings saved to %1.");
const char* const kSheetOpened =
    QT_TRANSLATE_NOOP("WaitStatus", "Ready. Work sheet opened from %1.");
//: The work sheet's row the next device gets, as the spreadsheet numbers it (%1, the header is
//: row 1), which of the sheet's rows it is (%2) of how many (%3), and its label (%4).
const char* const kSheetNext = QT_TRANSLATE_NOOP("WaitStatus", "Next: row %1 (%2 of %3) — %4");
const char* const kSheetDone =
    QT_TRANSLATE_NOOP("WaitStatus", "Every row of the work sheet %1 is done.");
const char* const kWaiting =
    QT_TRANSLATE_NOOP("WaitStatus", "Waiting for the device on UDP port %1");
const char* const kWaitingNext =
    QT_TRANSLATE_NOOP("WaitStatus", "Waiting for the next device on UDP port %1");
const char* const kConfiguredOne = QT_TRANSLATE_NOOP("WaitStatus", "1 device configured");
const char* const kConfiguredCount = QT_TRANSLATE_NOOP("WaitStatus", "%1 devices configured");
const char* const kThisPc = QT_TRANSLATE_NOOP("WaitStatus", "This PC: %1");
//: One of this PC's addresses (%1) and its network adapter (%2), in "This PC: %1".
const char* const kAddressOnInterface = QT_TRANSLATE_NOOP("WaitStatus", "%1 (%2)");
//: Between two of this PC's addresses in "This PC: %1".
const char* const kAddressSeparator = QT_TRANSLATE_NOOP("WaitStatus", ", ");
const char* const kNoAddress = QT_TRANSLATE_NOOP("WaitStatus", "no network connection");
const char* const kIgnoredOne = QT_TRANSLATE_NOOP("WaitStatus", "1 other datagram ignored");
const char* const kIgnored = QT_TRANSLATE_NOOP("WaitStatus", "%1 other datagrams ignored");
const char* const kTooCloseOne =
    QT_TRANSLATE_NOOP("WaitStatus", "1 announcement too close to the previous device ignored");
const char* const kTooClose =
    QT_TRANSLATE_NOOP("WaitStatus", "%1 announcements too close together ignored");
const char* const kHeldOff =
    QT_TRANSLATE_NOOP("WaitStatus", "%1 was configured %2 s ago; waiting for another device");
const char* const kConfirming =
    QT_TRANSLATE_NOOP("WaitStatus", "A device at %1 announced; confirming its hardware address "
                                    "before it is answered (up to 10 s)");
// Has no closing full stop: statusText ends the sentence with kWindowsFirewall on Windows,
// elsewhere with kFirewallCommand or, when there are no commands, kEnd. A translation has to leave
// the end open too.
const char* const kNoAnnouncement = QT_TRANSLATE_NOOP(
    "WaitStatus",
    "No announcement yet. Check that the device is in Config mode, that it is on the same network "
    "as one of the addresses above, and that the firewall lets UDP port %1 in");
const char* const kFirewallCommand = QT_TRANSLATE_NOOP("WaitStatus", " (%1).");
const char* const kWindowsFirewall = QT_TRANSLATE_NOOP(
    "WaitStatus",
    " (Windows Defender Firewall: allow Quorvane on private networks, with the scope \"Local "
    "subnet\").");
const char* const kEnd = QT_TRANSLATE_NOOP("WaitStatus", ".");
// Numbered placeholders let a translation reorder them; answeredText supplies the device, the
// adapter, this PC's address, its prefix length and the time, in that order.
const char* const kConfiguredVia =
    QT_TRANSLATE_NOOP("WaitStatus", "Configured the device at %1 (via %2, this PC %3/%4) at %5.");
const char* const kConfigured =
    QT_TRANSLATE_NOOP("WaitStatus", "Configured the device at %1 at %2.");
const char* const kOffNetwork = QT_TRANSLATE_NOOP(
    "WaitStatus",
    "The device at %1 is not on this PC's networks; if it does not take the settings, give this "
    "PC an address in the device's network.");
const char* const kPortError =
    QT_TRANSLATE_NOOP("WaitStatus", "Could not wait on UDP port %1: %2.");
//: The waiting headline (%1) and the time waited so far (%2, m:ss).
const char* const kWithElapsed = QT_TRANSLATE_NOOP("WaitStatus", "%1 – %2");
//: The waiting headline (%1) and how many devices were configured (%2).
const char* const kWithCount = QT_TRANSLATE_NOOP("WaitStatus", "%1 · %2");
const char* const kLogSaved = QT_TRANSLATE_NOOP("WaitStatus", "Session log saved to %1.");
const char* const kReportSaved = QT_TRANSLATE_NOOP("WaitStatus", "Report saved to %1.");
const char* const kStopped = QT_TRANSLATE_NOOP("WaitStatus", "Stopped.");
const char* const kEnded = QT_TRANSLATE_NOOP("WaitStatus", "Stopped: %1");

// Minutes are not split into hours, and seconds are padded to two digits: 75 gives "1:15", 3605
// gives "60:05".
QString elapsed(int seconds)
{
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString addressesText(const QList<LocalAddress>& addresses)
{
    QStringList shown;
    // Both values go in through one arg call, which replaces the two placeholders in a single
    // pass, so an adapter name containing "%1" stays as it is.
    for (const LocalAddress& local : addresses)
        shown << translateStatus(kAddressOnInterface)
                     .arg(local.address.toString(), local.interfaceName);
    return shown.isEmpty() ? translateStatus(kNoAddress)
                           : shown.join(translateStatus(kAddressSeparator));
}

QString configuredText(int count)
{
    return count == 1 ? translateStatus(kConfiguredOne)
                      : translateStatus(kConfiguredCount).arg(count);
}

// Reads device, answeredAt and via, so statusText calls it in the Configured phase or when
// configured is above zero. Without via the result is two lines in one string, the second being
// advice about the network; the final join keeps that break.
QString answeredText(const WaitStatus& status)
{
    const QString device = status.device.toString();
    const QString at = status.answeredAt.toString(QStringLiteral("HH:mm:ss"));
    if (!status.via)
        return translateStatus(kConfigured).arg(device, at) + '\n' +
               translateStatus(kOffNetwork).arg(device);
    return translateStatus(kConfiguredVia)
        .arg(device, status.via->interfaceName, status.via->address.toString(),
             QString::number(status.via->prefixLength), at);
}

// "Next: row 3 (2 of 12) — Shop 12", or that every row is done.
QString sheetLine(const WaitStatus& status)
{
    // sheetNext counts the sheet's rows from 1, so one past the last means done: with 12 rows, 12
    // still names a row and 13 gives kSheetDone.
    if (status.sheetNext > status.sheetRows)
        return translateStatus(kSheetDone).arg(status.sheetFile);
    // The label is filled in last because chained arg calls scan the text again: in a label such
    // as "Shop %1" inserted earlier, the next value would replace the "%1".
    return translateStatus(kSheetNext)
        .arg(status.sheetNextRow)
        .arg(status.sheetNext)
        .arg(status.sheetRows)
        .arg(status.sheetLabel);
}

} // namespace

QString statusText(const WaitStatus& status, bool withElapsed)
{
    QStringList lines;
    switch (status.phase) {
    case WaitStatus::Phase::Ready:
        // An opened sheet goes before the settings file here, and the settings file's name is then
        // not shown in this phase.
        if (!status.sheetFile.isEmpty())
            lines << translateStatus(kSheetOpened).arg(status.sheetFile);
        else if (status.settingsFile.isEmpty())
            lines << translateStatus(kReady);
        else
            lines << translateStatus(status.settingsSaved ? kSaved : kOpened)
                         .arg(status.settingsFile);
        break;
    case WaitStatus::Phase::Waiting: {
        // The headline grows by nesting: with port 5000, 75 seconds and 2 devices it starts as
        // "Waiting for the next device on UDP port 5000", then gains " – 1:15", then " · 2 devices
        // configured". With withElapsed false the middle step is left out, so the headline stays
        // the same from one second to the next.
        QString headline =
            translateStatus(status.configured > 0 ? kWaitingNext : kWaiting).arg(status.port);
        if (withElapsed)
            headline = translateStatus(kWithElapsed).arg(headline, elapsed(status.elapsedSeconds));
        if (status.configured > 0)
            headline = translateStatus(kWithCount).arg(headline, configuredText(status.configured));
        lines << headline;
        if (!status.sheetFile.isEmpty())
            lines << sheetLine(status);
        lines << translateStatus(kThisPc).arg(addressesText(status.thisPc));
        // A null address in confirming or heldOff leaves its line out, just as zero does for the
        // two counters below.
        if (!status.confirming.isNull())
            lines << translateStatus(kConfirming).arg(status.confirming.toString());
        if (!status.heldOff.isNull())
            lines << translateStatus(kHeldOff)
                         .arg(status.heldOff.toString())
                         .arg(status.heldOffSecondsAgo);
        if (status.ignored > 0)
            lines << (status.ignored == 1 ? translateStatus(kIgnoredOne)
                                          : translateStatus(kIgnored).arg(status.ignored));
        if (status.tooClose > 0)
            lines << (status.tooClose == 1 ? translateStatus(kTooCloseOne)
                                           : translateStatus(kTooClose).arg(status.tooClose));
        if (status.configured > 0)
            lines << answeredText(status);
        if (status.noAnnouncementHint) {
            QString hint = translateStatus(kNoAnnouncement).arg(status.port);
#ifdef Q_OS_WIN
            hint += translateStatus(kWindowsFirewall);
#else
            // Several commands share one pair of brackets, as in " (first / second).".
            hint += status.firewallCommands.isEmpty()
                        ? translateStatus(kEnd)
                        : translateStatus(kFirewallCommand)
                              .arg(status.firewallCommands.join(QStringLiteral(" / ")));
#endif
            lines << hint;
        }
        break;
    }
    case WaitStatus::Phase::Configured:
        lines << answeredText(status);
        break;
    case WaitStatus::Phase::PortError:
        // The port goes in before the reason, so percent signs in the system's message are not
        // scanned for placeholders. systemReason translates the messages it knows and returns
        // others unchanged.
        lines << translateStatus(kPortError).arg(status.port).arg(systemReason(status.reason));
        break;
    case WaitStatus::Phase::Stopped:
        lines << translateStatus(kStopped);
        // A run that configured nothing has no device or time to report, so the count and the last
        // answer are left out.
        if (status.configured > 0)
            lines << configuredText(status.configured) << answeredText(status);
        break;
    case WaitStatus::Phase::Ended:
        lines << translateStatus(kEnded).arg(status.reason);
        if (status.configured > 0)
            lines << configuredText(status.configured) << answeredText(status);
        break;
    }
    // While waiting the next row stands under the headline; otherwise under what the run did.
    if (status.phase != WaitStatus::Phase::Waiting && !status.sheetFile.isEmpty())
        lines << sheetLine(status);
    // In the Ready phase the switch has already dealt with the file, and naming it here too would
    // show it twice.
    if (status.phase != WaitStatus::Phase::Ready && !status.settingsFile.isEmpty())
        lines << translateStatus(status.settingsSaved ? kSavedAfter : kOpenedAfter)
                     .arg(status.settingsFile);
    // The log and report lines appear in any phase while their names are set; StatusView clears
    // both names when a run starts or a device is configured.
    if (!status.logSavedTo.isEmpty())
        lines << translateStatus(kLogSaved).arg(status.logSavedTo);
    if (!status.reportSavedTo.isEmpty())
        lines << translateStatus(kReportSaved).arg(status.reportSavedTo);
    return lines.join(QLatin1Char('\n'));
}

} // namespace quorvane

/*
 * Builds the status text from a WaitStatus in the language passed in, from sentences stored as an
 * English and a Chinese text side by side. StatusText chooses lines by phase, calling the helpers
 * for the time, addresses, count and last answer, then adds the saved log's line and joins
 * everything with newlines. The language travels as an argument through the helpers that need it,
 * so a caller that changes language has to ask for the text again.
 */
#include "ui/wait_status.h"

namespace {

// The two texts of a pair must use the same placeholder numbers, since the same arg calls fill
// both.
const LanguageText kReady = {"Ready.", "就緒。"};
const LanguageText kOpened = {"Ready. Settings opened from %1.", "就緒。已從 %1 開啟設定。"};
const LanguageText kSaved = {"Ready. Settings saved to %1.", "就緒。設定已儲存到 %1。"};
const LanguageText kWaiting = {"Waiting for the device on UDP port %1",
                               "正在UDP連接埠 %1 等待設備"};
const LanguageText kWaitingNext = {"Waiting for the next device on UDP port %1",
                                   "正在UDP連接埠 %1 等待下一台設備"};
const LanguageText kConfiguredOne = {"1 device configured", "已設定 1 台設備"};
const LanguageText kConfiguredCount = {"%1 devices configured", "已設定 %1 台設備"};
const LanguageText kThisPc = {"This PC: %1", "本機：%1"};
const LanguageText kNoAddress = {"no network connection", "沒有網路連線"};
const LanguageText kIgnoredOne = {"1 other datagram ignored", "已忽略 1 個其他資料包"};
const LanguageText kIgnored = {"%1 other datagrams ignored", "已忽略 %1 個其他資料包"};
const LanguageText kTooCloseOne = {"1 announcement too close to the previous device ignored",
                                   "已忽略 1 個與上一台設備間隔過短的通告封包"};
const LanguageText kTooClose = {"%1 announcements too close together ignored",
                                "已忽略 %1 個間隔過短的通告封包"};
const LanguageText kHeldOff = {"%1 was configured %2 s ago; waiting for another device",
                               "設備 %1 已於 %2 秒前完成設定，正在等待其他設備"};
// Both texts stop without a full stop, because StatusText appends the firewall advice or kEnd,
// which bring the punctuation of their language.
const LanguageText kNoAnnouncement = {
    "No announcement yet. Check that the device is in Config mode, that it is on the same network "
    "as one of the addresses above, and that the firewall lets UDP port %1 in",
    "尚未收到設備的通告。請確認設備處於設定模式、"
    "與上列其中一個位址在同一網路，並且防火牆允許UDP連接埠 %1 進入"};
const LanguageText kFirewallCommand = {" (%1).", "（%1）。"};
const LanguageText kWindowsFirewall = {
    " (Windows Defender Firewall: allow Quorvane on private networks, with the scope \"Local "
    "subnet\").",
    "（在 Windows Defender 防火牆中允許 Quorvane 通過「私人」網路，範圍設為「本機子網路」）。"};
const LanguageText kEnd = {".", "。"};
// The Chinese text puts the time first and still works, as arg goes by number: %5 is the time in
// both.
const LanguageText kConfiguredVia = {"Configured the device at %1 (via %2, this PC %3/%4) at %5.",
                                     "已於 %5 設定位於 %1 的設備（經由 %2，本機 %3/%4）。"};
const LanguageText kConfigured = {"Configured the device at %1 at %2.",
                                  "已於 %2 設定位於 %1 的設備。"};
const LanguageText kOffNetwork = {
    "The device at %1 is not on this PC's networks; if it does not take the settings, give this "
    "PC an address in the device's network.",
    "位於 %1 的設備不在本機的網路中；如果設備沒有套用設定，請給本機一個在設備網路中的位址。"};
const LanguageText kPortError = {"Could not wait on UDP port %1: %2.",
                                 "無法在UDP連接埠 %1 等待：%2。"};
const LanguageText kLogSaved = {"Session log saved to %1.", "工作記錄已儲存到 %1。"};
const LanguageText kStopped = {"Stopped.", "已停止。"};
const LanguageText kEnded = {"Stopped: %1", "已停止：%1"};

// Gives total minutes and two-digit seconds: 9 becomes "0:09", 600 becomes "10:00", 4000 becomes
// "66:40".
QString Elapsed(int seconds)
{
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString Addresses(const QList<LocalAddress>& addresses, Language language)
{
    QStringList shown;
    // Filling both placeholders in one call keeps a percent sign in an adapter name from being
    // read as a placeholder.
    for (const LocalAddress& local : addresses)
        shown << QStringLiteral("%1 (%2)").arg(local.address.toString(), local.interfaceName);
    return shown.isEmpty() ? kNoAddress.in(language) : shown.join(QStringLiteral(", "));
}

QString Configured(int count, Language language)
{
    // The texts for one device have no placeholder, so arg is left off them; calling it would make
    // Qt print a warning.
    return count == 1 ? kConfiguredOne.in(language) : kConfiguredCount.in(language).arg(count);
}

QString Answered(const WaitStatus& status, Language language)
{
    const QString device = status.device.toString();
    const QString at = status.answeredAt.toString(QStringLiteral("HH:mm:ss"));
    // With no via there is no adapter or own address to name, so the shorter sentence is used and
    // a second line tells the user what to try.
    if (!status.via)
        return kConfigured.in(language).arg(device, at) + '\n' +
               kOffNetwork.in(language).arg(device);
    // The five values go in at once, so text from an adapter name is not scanned again; this form
    // of arg takes strings, hence the conversion of the prefix length.
    return kConfiguredVia.in(language).arg(device, status.via->interfaceName,
                                           status.via->address.toString(),
                                           QString::number(status.via->prefixLength), at);
}

} // namespace

QString StatusText(const WaitStatus& status, Language language, bool withElapsed)
{
    QStringList lines;
    switch (status.phase) {
    case WaitStatus::Phase::Ready:
        if (status.settingsFile.isEmpty())
            lines << kReady.in(language);
        else
            lines
                << (status.settingsSaved ? kSaved : kOpened).in(language).arg(status.settingsFile);
        break;
    case WaitStatus::Phase::Waiting: {
        // A configured count above zero changes the wording and later adds the count: for port
        // 5000, 125 seconds and one device the English headline ends up as "Waiting for the next
        // device on UDP port 5000 – 2:05 · 1 device configured".
        QString headline =
            (status.configured > 0 ? kWaitingNext : kWaiting).in(language).arg(status.port);
        if (withElapsed)
            headline += QStringLiteral(" – ") + Elapsed(status.elapsedSeconds);
        if (status.configured > 0)
            headline += QStringLiteral(" · ") + Configured(status.configured, language);
        lines << headline << kThisPc.in(language).arg(Addresses(status.thisPc, language));
        if (!status.heldOff.isNull())
            lines << kHeldOff.in(language)
                         .arg(status.heldOff.toString())
                         .arg(status.heldOffSecondsAgo);
        if (status.ignored > 0)
            lines << (status.ignored == 1 ? kIgnoredOne.in(language)
                                          : kIgnored.in(language).arg(status.ignored));
        if (status.tooClose > 0)
            lines << (status.tooClose == 1 ? kTooCloseOne.in(language)
                                           : kTooClose.in(language).arg(status.tooClose));
        if (status.configured > 0)
            lines << Answered(status, language);
        if (status.noAnnouncementHint) {
            QString hint = kNoAnnouncement.in(language).arg(status.port);
#ifdef Q_OS_WIN
            hint += kWindowsFirewall.in(language);
#else
            hint += status.firewallCommands.isEmpty()
                        ? kEnd.in(language)
                        : kFirewallCommand.in(language).arg(
                              status.firewallCommands.join(QStringLiteral(" / ")));
#endif
            lines << hint;
        }
        break;
    }
    case WaitStatus::Phase::Configured:
        lines << Answered(status, language);
        break;
    case WaitStatus::Phase::PortError:
        // The reason is filled in last and shown as the status holds it, whatever the language.
        lines << kPortError.in(language).arg(status.port).arg(status.reason);
        break;
    case WaitStatus::Phase::Stopped:
        lines << kStopped.in(language);
        // Here the count and the last answer are separate lines, whereas while waiting the count
        // sits in the headline.
        if (status.configured > 0)
            lines << Configured(status.configured, language) << Answered(status, language);
        break;
    case WaitStatus::Phase::Ended:
        lines << kEnded.in(language).arg(status.reason);
        if (status.configured > 0)
            lines << Configured(status.configured, language) << Answered(status, language);
        break;
    }
    // Stands outside the switch, since a saved log can be named in any phase.
    if (!status.logSavedTo.isEmpty())
        lines << kLogSaved.in(language).arg(status.logSavedTo);
    return lines.join(QLatin1Char('\n'));
}

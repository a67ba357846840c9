#include "cli/command_line.h"

#include <QRegularExpression>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

constexpr int kMaxCount = 1000000;
constexpr qint64 kMaxSeconds = 1000000;

// Decimal digits only: no sign, no spaces, no base prefix, nothing after them.
std::optional<qint64> ReadWholeNumber(const QString& text, qint64 low, qint64 high)
{
    static const QRegularExpression digits("^[0-9]{1,10}$");
    if (!digits.match(text).hasMatch())
        return std::nullopt;
    const qint64 value = text.toLongLong();
    if (value < low || value > high)
        return std::nullopt;
    return value;
}

// Seconds with up to three decimals, as milliseconds.
std::optional<std::chrono::milliseconds> ReadSeconds(const QString& text)
{
    static const QRegularExpression seconds("^([0-9]{1,7})(?:\\.([0-9]{1,3}))?$");
    const QRegularExpressionMatch match = seconds.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const qint64 whole = match.captured(1).toLongLong();
    const qint64 fraction = match.captured(2).leftJustified(3, '0').toLongLong();
    if (whole > kMaxSeconds || (whole == kMaxSeconds && fraction > 0))
        return std::nullopt;
    return std::chrono::milliseconds(whole * 1000 + fraction);
}

struct OptionRule {
    const char* name;
    const char* expected; // what the error says the option takes
    // Stores the value; false when it is not acceptable.
    std::function<bool(const QString& value, CliOptions& options)> read;
};

const std::vector<OptionRule>& SendOptions()
{
    static const std::vector<OptionRule> rules{
        {"--count", "a whole number from 0 to 1000000",
         [](const QString& v, CliOptions& o) {
             const auto n = ReadWholeNumber(v, 0, kMaxCount);
             if (n)
                 o.count = static_cast<int>(*n);
             return n.has_value();
         }},
        {"--timeout", "seconds from 0 to 1000000, with at most three decimals",
         [](const QString& v, CliOptions& o) {
             const auto s = ReadSeconds(v);
             if (s)
                 o.timeout = *s;
             return s.has_value();
         }},
        {"--port", "a whole number from 1 to 65535",
         [](const QString& v, CliOptions& o) {
             const auto n = ReadWholeNumber(v, 1, 65535);
             if (n)
                 o.port = static_cast<quint16>(*n);
             return n.has_value();
         }},
        {"--hold-off", "seconds from 0 to 1000000, with at most three decimals",
         [](const QString& v, CliOptions& o) {
             const auto s = ReadSeconds(v);
             if (s)
                 o.holdOff = *s;
             return s.has_value();
         }},
        {"--min-interval", "seconds from 0 to 1000000, with at most three decimals",
         [](const QString& v, CliOptions& o) {
             const auto s = ReadSeconds(v);
             if (s)
                 o.minInterval = *s;
             return s.has_value();
         }},
        {"--log", "a file name",
         [](const QString& v, CliOptions& o) {
             o.log = v;
             return !v.isEmpty();
         }},
    };
    return rules;
}

CommandLine Refuse(const QString& error)
{
    return CommandLine{std::nullopt, error};
}

QString Quoted(const QString& text)
{
    return "\"" + text + "\"";
}

bool IsHelp(const QString& argument)
{
    return argument == "--help" || argument == "-h";
}

// The arguments after the command: its options and the one PROFILE.
CommandLine ParseCommand(CliOptions options, const QString& command, const QStringList& arguments)
{
    const std::vector<OptionRule> none;
    const std::vector<OptionRule>& rules =
        options.command == CliCommand::Send ? SendOptions() : none;
    QStringList seen;
    QStringList positional;
    bool optionsEnded = false;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (optionsEnded || !argument.startsWith('-') || argument == "-") {
            positional.append(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        if (IsHelp(argument))
            return CommandLine{CliOptions{}, {}};
        const int equals = argument.indexOf('=');
        const QString name = equals < 0 ? argument : argument.left(equals);
        const auto rule = std::find_if(rules.begin(), rules.end(),
                                       [&name](const OptionRule& r) { return name == r.name; });
        if (rule == rules.end())
            return Refuse(QStringLiteral("%1 is not an option of %2").arg(Quoted(name), command));
        if (seen.contains(name))
            return Refuse(QStringLiteral("%1 is given more than once").arg(name));
        seen.append(name);
        QString value;
        if (equals >= 0) {
            value = argument.mid(equals + 1);
        } else if (i + 1 < arguments.size() && !arguments[i + 1].startsWith("--")) {
            value = arguments[++i];
        } else {
            return Refuse(QStringLiteral("%1 needs a value: %2").arg(name, rule->expected));
        }
        if (!rule->read(value, options))
            return Refuse(
                QStringLiteral("%1 takes %2, not %3").arg(name, rule->expected, Quoted(value)));
    }
    if (positional.isEmpty())
        return Refuse(QStringLiteral("%1 needs a PROFILE (a settings file)").arg(command));
    if (positional.size() > 1)
        return Refuse(QStringLiteral("unexpected argument %1").arg(Quoted(positional[1])));
    options.profile = positional.first();
    return CommandLine{options, {}};
}

} // namespace

bool CliOptions::operator==(const CliOptions& o) const
{
    return command == o.command && profile == o.profile && count == o.count &&
           timeout == o.timeout && port == o.port && holdOff == o.holdOff &&
           hintAfter == o.hintAfter && minInterval == o.minInterval && log == o.log;
}

CommandLine ParseCommandLine(const QStringList& arguments)
{
    if (arguments.isEmpty())
        return Refuse("no command given");
    const QString& first = arguments.first();
    const QStringList rest = arguments.mid(1);
    CliOptions options;
    if (IsHelp(first) || first == "--version") {
        if (!rest.isEmpty())
            return Refuse(QStringLiteral("unexpected argument %1").arg(Quoted(rest.first())));
        options.command = IsHelp(first) ? CliCommand::Help : CliCommand::Version;
        return CommandLine{options, {}};
    }
    if (first == "send" || first == "show") {
        options.command = first == "send" ? CliCommand::Send : CliCommand::Show;
        return ParseCommand(options, first, rest);
    }
    if (first.startsWith('-'))
        return Refuse(QStringLiteral("unknown option %1").arg(Quoted(first)));
    return Refuse(QStringLiteral("unknown command %1").arg(Quoted(first)));
}

QString UsageText()
{
    return QStringLiteral(
        "Usage:\n"
        "  quorvane-cli send PROFILE [--count N] [--timeout S] [--port N] [--hold-off S]\n"
        "                            [--min-interval S] [--log FILE.csv]\n"
        "  quorvane-cli show PROFILE\n"
        "  quorvane-cli --help | --version\n"
        "\n"
        "send  waits for alarm devices in Config mode and answers each one's announcement with\n"
        "      the configuration in PROFILE (a Quorvane settings file). With a static address,\n"
        "      each next device gets the next free address of the subnet.\n"
        "        --count N     devices to configure, 0 = until interrupted (default 1)\n"
        "        --timeout S   seconds to wait in all, 0 = no limit (default 60)\n"
        "        --port N      UDP port to wait on (default 5135)\n"
        "        --hold-off S  seconds a configured device's address is not answered again,\n"
        "                      while it restarts (default 10)\n"
        "        --min-interval S  seconds at least between two new devices (default 1)\n"
        "        --log FILE    add the session log (CSV) to FILE\n"
        "show  prints the packet PROFILE gives (95 bytes in hexadecimal) and what it holds;\n"
        "      sends nothing.\n"
        "\n"
        "Progress goes to standard error, one line per configured device to standard output.\n"
        "Exit status: 0 done, 1 fewer devices than --count before the time ran out or the run\n"
        "was interrupted, 2 invalid command line, profile or log (nothing sent), 3 the UDP port\n"
        "cannot be used, 4 the log could not be written (the run stopped).\n");
}

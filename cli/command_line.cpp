/*
 * Turns the arguments of quorvane-cli into a CommandLine, which carries either the options or the
 * text of an error. Parsing has two stages: an outer parser reads up to the command's name, then
 * the rest goes to a parser for that command. For send and show, a table of rules drives the
 * second stage: the same entries register the options, word the errors and store the values. The
 * first problem found ends the parse, so the order of the checks decides which message the user
 * sees. File names are only stored here, as they were typed.
 */
#include "cli/command_line.h"

#include "config/ipv4.h"
#include "config/quoted_text.h"
#include "config/value_forms.h"
#include "config/work_sheet.h"

#include <QCommandLineParser>
#include <QRegularExpression>

#include <functional>
#include <vector>

namespace quorvane {

namespace {

// This limit and the next are also written out as digits in the rules' texts below, and have to
// change together with them.
constexpr int kMaxCount = 1000000;
// In milliseconds this is 1,000,000,000, which still fits a signed 32-bit integer.
constexpr qint64 kMaxSeconds = 1000000;

// Decimal digits only, read by the settings file's rule for whole numbers; an option takes no
// sign at all, not even the '-' of "-0".
std::optional<int> wholeNumberOption(const QString& text, int low, int high)
{
    int value = 0;
    if (text.startsWith(QLatin1Char('-')) ||
        readWholeNumber(text.toStdString(), low, high, value) != WholeNumberProblem::None)
        return std::nullopt;
    return value;
}

// Seconds with up to three decimals, as milliseconds.
std::optional<std::chrono::milliseconds> readSeconds(const QString& text)
{
    // Seven digits are just enough for the limit of 1000000 and keep toLongLong() far from
    // overflowing. A digit is required before the point and after it, so ".5" and "5." do not
    // match.
    static const QRegularExpression seconds("^([0-9]{1,7})(?:\\.([0-9]{1,3}))?$");
    const QRegularExpressionMatch match = seconds.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const qint64 whole = match.captured(1).toLongLong();
    // Padding on the right gives the decimals their place value: "2.5" has "5", which becomes
    // "500" and gives 2500 ms, while "2.05" becomes "050" and gives 2050 ms. Without decimals the
    // capture is empty and pads to "000".
    const qint64 fraction = match.captured(2).leftJustified(3, '0').toLongLong();
    // The limit itself is allowed: "1000000" and "1000000.000" pass, "1000000.001" does not.
    if (whole > kMaxSeconds || (whole == kMaxSeconds && fraction > 0))
        return std::nullopt;
    return std::chrono::milliseconds(whole * 1000 + fraction);
}

// One option that takes a value. A read function may already have written to the options when it
// returns false, as those for sheet, log and start do; that does no harm because parseCommand then
// returns an error and drops the options.
struct OptionRule {
    const char* name; // the long option, without its dashes
    // Must not be empty: the value name is what tells QCommandLineParser that the option takes a
    // value and is not a plain switch.
    const char* valueName;
    const char* expected; // what the error says the option takes
    // Stores the value; false when it is not acceptable.
    std::function<bool(const QString& value, CliOptions& options)> read;
};

// The work sheet's options, which send and show share.
const OptionRule kSheetOption{"sheet", "FILE", "a file name", [](const QString& v, CliOptions& o) {
                                  o.sheet = v;
                                  // An empty name, as in "--sheet=", has to be refused, since
                                  // parseCommand reads an empty sheet as no sheet given.
                                  return !v.isEmpty();
                              }};
// The spreadsheet's row number, as the spreadsheet shows it: row 1 is the header.
const OptionRule kFromRowOption{"from-row", "N",
                                "a row number from 2 to 1048576 (row 1 is the header)",
                                [](const QString& v, CliOptions& o) {
                                    // The upper bound in the text above is written separately from
                                    // this constant, so the two must be kept in step.
                                    const auto n = wholeNumberOption(v, 2, kMaxSpreadsheetRow);
                                    if (n)
                                        o.fromRow = static_cast<int>(*n);
                                    return n.has_value();
                                }};

const std::vector<OptionRule>& showOptions()
{
    static const std::vector<OptionRule> rules{kSheetOption, kFromRowOption};
    return rules;
}

// The table's order is the order in which parseCommand checks the values. With "--port x --count
// y" the error is about --count, which stands first here. The table is built on the first call and
// lives until the program ends, so missingValue may return pointers into it.
const std::vector<OptionRule>& sendOptions()
{
    static const std::vector<OptionRule> rules{
        kSheetOption,
        kFromRowOption,
        {"count", "N", "a whole number from 0 to 1000000",
         [](const QString& v, CliOptions& o) {
             const auto n = wholeNumberOption(v, 0, kMaxCount);
             if (n)
                 o.count = static_cast<int>(*n);
             return n.has_value();
         }},
        {"timeout", "S", "seconds from 0 to 1000000, with at most three decimals",
         [](const QString& v, CliOptions& o) {
             const auto s = readSeconds(v);
             if (s)
                 o.timeout = *s;
             return s.has_value();
         }},
        {"port", "N", "a whole number from 0 to 65535",
         [](const QString& v, CliOptions& o) {
             // The range is what makes the cast to quint16 lossless.
             const auto n = wholeNumberOption(v, 0, 65535);
             if (n)
                 o.port = static_cast<quint16>(*n);
             return n.has_value();
         }},
        {"hold-off", "S", "seconds from 0 to 1000000, with at most three decimals",
         [](const QString& v, CliOptions& o) {
             const auto s = readSeconds(v);
             if (s)
                 o.holdOff = *s;
             return s.has_value();
         }},
        {"min-interval", "S", "seconds from 0 to 1000000, with at most three decimals",
         [](const QString& v, CliOptions& o) {
             const auto s = readSeconds(v);
             if (s)
                 o.minInterval = *s;
             return s.has_value();
         }},
        {"hint-after", "S", "seconds from 0 to 1000000, with at most three decimals",
         [](const QString& v, CliOptions& o) {
             const auto s = readSeconds(v);
             if (s)
                 o.hintAfter = *s;
             return s.has_value();
         }},
        {"start", "ADDRESS", "an IPv4 address such as 192.168.1.10",
         [](const QString& v, CliOptions& o) {
             // Assigned without a test, so a text that cannot be parsed leaves start empty, and
             // that is what the return value reports.
             o.start = parseDottedQuad(v.toStdString());
             return o.start.has_value();
         }},
        {"log", "FILE", "a file name",
         [](const QString& v, CliOptions& o) {
             o.log = v;
             return !v.isEmpty();
         }},
    };
    return rules;
}

CommandLine refuse(const QString& error)
{
    return CommandLine{std::nullopt, error};
}

QString quotedText(const QString& text)
{
    return QString::fromStdString(quotedForMessage(text.toStdString()));
}

QString dashed(const QString& name)
{
    // Unknown option names come from the parser without dashes, so the dashes are put back by
    // length: "x" becomes "-x" and "port" becomes "--port".
    return (name.size() == 1 ? "-" : "--") + name;
}

// The parser's own message for what is left (a value given to --help), without its full stop.
QString parserError(const QCommandLineParser& parser)
{
    QString error = parser.errorText();
    if (error.endsWith('.'))
        error.chop(1);
    return error;
}

// The first option written as "--name" that has no value of its own: the last argument, or one
// followed by another option (the parser would take "--log --count" as a file named "--count").
const OptionRule* missingValue(const QStringList& arguments, const std::vector<OptionRule>& rules)
{
    // Starts at 1 because the command's name is at 0, and stops at "--", after which the parser
    // takes everything as positional.
    for (int i = 1; i < arguments.size() && arguments[i] != "--"; ++i) {
        for (const OptionRule& rule : rules) {
            // Only an argument that is exactly the option matches, so a file name that begins with
            // two dashes can still be given as "--log=--name". A single dash does not count as
            // another option: "--count -5" passes here, and the rule for count then refuses "-5"
            // with its range.
            if (arguments[i] == dashed(rule.name) &&
                (i + 1 == arguments.size() || arguments[i + 1].startsWith("--")))
                return &rule;
        }
    }
    return nullptr;
}

// The arguments of one command, the command's name first: its options and the one PROFILE.
CommandLine parseCommand(CliOptions options, const QStringList& arguments)
{
    const QString& command = arguments.first();
    const std::vector<OptionRule>& rules =
        options.command == CliCommand::Send ? sendOptions() : showOptions();
    QCommandLineParser parser;
    // Long options need both dashes: "-port" is read as the letters p, o, r and t, and the error
    // names "-p".
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
    const QCommandLineOption help = parser.addHelpOption();
    for (const OptionRule& rule : rules)
        parser.addOption(QCommandLineOption(rule.name, QString(), rule.valueName));
    // Has no value name, so it is a switch and stands outside the tables. It is registered for
    // send alone, which makes show report it as an unknown option.
    const QCommandLineOption redoRows(QStringLiteral("redo-rows"));
    if (options.command == CliCommand::Send)
        parser.addOption(redoRows);

    // The parser skips the first element as the program's name. Here that is the command, which is
    // why it does not turn up among the positional arguments below.
    const bool parsed = parser.parse(arguments);
    if (!parser.unknownOptionNames().isEmpty())
        return refuse(QStringLiteral("%1 is not an option of %2")
                          .arg(quotedText(dashed(parser.unknownOptionNames().first())), command));
    // Comes before the check for PROFILE, so "send --help" works without one. The options returned
    // are fresh ones, because those passed in already hold send or show as the command.
    if (parsed && parser.isSet(help))
        return CommandLine{CliOptions{}, {}};
    // Runs even when the parse succeeded, because the parser accepts "--log --count" without
    // complaint. It also catches "--log --help", where the parser has taken "--help" as the file
    // name and help is therefore not set.
    if (const OptionRule* rule = missingValue(arguments, rules))
        return refuse(
            QStringLiteral("%1 needs a value: %2").arg(dashed(rule->name), rule->expected));
    if (!parsed)
        return refuse(parserError(parser));
    for (const OptionRule& rule : rules) {
        const QStringList values = parser.values(rule.name);
        if (values.isEmpty())
            continue;
        // Refused so that one of two values does not silently win. The switch --redo-rows is not
        // checked, since repeating it changes nothing.
        if (values.size() > 1)
            return refuse(QStringLiteral("%1 is given more than once").arg(dashed(rule.name)));
        if (!rule.read(values.first(), options))
            return refuse(QStringLiteral("%1 takes %2, not %3")
                              .arg(dashed(rule.name), rule.expected, quotedText(values.first())));
    }
    // PROFILE may stand before, between or after the options, as this parser goes on recognising
    // options after a positional argument.
    const QStringList positional = parser.positionalArguments();
    if (positional.isEmpty())
        return refuse(QStringLiteral("%1 needs a PROFILE (a settings file)").arg(command));
    if (positional.size() > 1)
        return refuse(QStringLiteral("unexpected argument %1").arg(quotedText(positional[1])));
    options.profile = positional.first();
    // Asks whether the option was given, not what number it left: "--from-row 2" without a sheet
    // is refused although 2 is the documented default. The test for --count below works the same
    // way, so an explicit "--count 1" is kept with a sheet.
    if (options.sheet.isEmpty() && !parser.values(QStringLiteral("from-row")).isEmpty())
        return refuse(QStringLiteral("--from-row needs --sheet"));
    // The command is tested first because Qt prints a warning when asked about an option that was
    // not registered, as is the case for show.
    options.redoRows = options.command == CliCommand::Send && parser.isSet(redoRows);
    if (options.sheet.isEmpty() && options.redoRows)
        return refuse(QStringLiteral("--redo-rows needs --sheet"));
    // A sheet's run ends after its last row; --count may end it before.
    if (options.command == CliCommand::Send && !options.sheet.isEmpty() &&
        parser.values(QStringLiteral("count")).isEmpty())
        options.count = 0;
    return CommandLine{options, {}};
}

// sheet-template [FILE]: no options, at most one file.
CommandLine parseSheetTemplate(const QStringList& arguments)
{
    CliOptions options;
    options.command = CliCommand::SheetTemplate;
    // A lone "-" is let through and kept as the file name. Anything else with a leading dash is
    // refused, "--help" included.
    if (arguments.size() > 1 && arguments[1].startsWith('-') && arguments[1] != "-")
        return refuse(
            QStringLiteral("%1 is not an option of sheet-template").arg(quotedText(arguments[1])));
    if (arguments.size() > 2)
        return refuse(QStringLiteral("unexpected argument %1").arg(quotedText(arguments[2])));
    // value() gives an empty string when no file was named, where indexing would run past the end
    // of the list.
    options.templateFile = arguments.value(1);
    return CommandLine{options, {}};
}

} // namespace

bool CliOptions::operator==(const CliOptions& o) const
{
    // Compares member by member, so a member added to CliOptions has to be added here too, or two
    // objects that differ only in it will count as equal.
    return command == o.command && profile == o.profile && count == o.count &&
           timeout == o.timeout && port == o.port && holdOff == o.holdOff &&
           hintAfter == o.hintAfter && minInterval == o.minInterval && log == o.log &&
           start == o.start && sheet == o.sheet && fromRow == o.fromRow && redoRows == o.redoRows &&
           templateFile == o.templateFile;
}

CommandLine parseCommandLine(const QStringList& arguments)
{
    // Up to the command: --help and --version, or the command, whose parser takes the rest.
    QCommandLineParser parser;
    // Without this mode the parser would go on to the command's own options and report them as
    // unknown. With it, "send p.json --port 0" yields four positional arguments, which
    // parseCommand then reads again by its own rules.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    const QCommandLineOption help = parser.addHelpOption();
    // Added by hand, not with addVersionOption(), which would also accept "-v".
    const QCommandLineOption version(QStringLiteral("version"));
    parser.addOption(version);
    // The arguments come without the program's name, but the parser drops the first element, so a
    // name is put in front. parse() only records errors, whereas process() would print them and
    // exit by itself.
    const bool parsed = parser.parse(QStringList(QStringLiteral("quorvane-cli")) + arguments);
    // An unknown option also makes parse() return false, so this test has to come first for its
    // own message to be used.
    if (!parser.unknownOptionNames().isEmpty())
        return refuse(QStringLiteral("unknown option %1")
                          .arg(quotedText(dashed(parser.unknownOptionNames().first()))));
    if (!parsed)
        return refuse(parserError(parser));
    CliOptions options;
    if (parser.isSet(help) || parser.isSet(version)) {
        // Both options must stand alone: "--help send" and "--help --version" are refused, naming
        // the second argument. At most one of the two is therefore set when the command is chosen
        // below.
        if (arguments.size() > 1)
            return refuse(QStringLiteral("unexpected argument %1").arg(quotedText(arguments[1])));
        options.command = parser.isSet(help) ? CliCommand::Help : CliCommand::Version;
        return CommandLine{options, {}};
    }
    const QStringList positional = parser.positionalArguments();
    // Reached with no arguments at all, and also with a lone "--".
    if (positional.isEmpty())
        return refuse("no command given");
    const QString& command = positional.first();
    if (command == QLatin1String("sheet-template"))
        return parseSheetTemplate(positional);
    if (command != "send" && command != "show")
        return refuse(QStringLiteral("unknown command %1").arg(quotedText(command)));
    // Only send and show get this far, so whatever is not send is show. The choice travels to
    // parseCommand inside the options and selects its rule table.
    options.command = command == "send" ? CliCommand::Send : CliCommand::Show;
    return parseCommand(options, positional);
}

QString usageText()
{
    // The defaults and limits named here are plain text, not taken from the rules above, so a
    // change to an option has to be repeated here by hand.
    return QStringLiteral(
        "Usage:\n"
        "  quorvane-cli send PROFILE [--count N] [--timeout S] [--port N]\n"
        "                    [--hold-off S] [--min-interval S] [--hint-after S]\n"
        "                    [--start ADDRESS] [--log FILE.csv]\n"
        "                    [--sheet FILE.csv [--from-row N] [--redo-rows]]\n"
        "  quorvane-cli show PROFILE [--sheet FILE.csv [--from-row N]]\n"
        "  quorvane-cli sheet-template [FILE.csv]\n"
        "  quorvane-cli --help | --version\n"
        "\n"
        "send  waits for alarm devices in Config mode and answers each one's\n"
        "      announcement with the configuration in PROFILE (a Quorvane settings\n"
        "      file). With a static address, each next device gets the next free\n"
        "      address of the subnet.\n"
        "        --count N         devices to configure, 0 = until interrupted\n"
        "                          (default 1)\n"
        "        --timeout S       seconds to wait in all, 0 = no limit (default 60)\n"
        "        --port N          UDP port to wait on (default 5135; 0 = a free one,\n"
        "                          named in the waiting line)\n"
        "        --hold-off S      seconds a configured device (its hardware address,\n"
        "                          else its address) is not answered again, while\n"
        "                          it restarts (default 10)\n"
        "        --min-interval S  seconds at least between two new devices\n"
        "                          (default 1)\n"
        "        --hint-after S    seconds without any datagram before the hint about\n"
        "                          Config mode, the network and the firewall\n"
        "                          (default 15)\n"
        "        --start ADDRESS   the first device's static address, in place of\n"
        "                          PROFILE's\n"
        "        --log FILE        add the session log (CSV) to FILE\n"
        "        --sheet FILE      a work sheet (CSV): one device per row, in order;\n"
        "                          a row's empty cells take PROFILE's values\n"
        "        --from-row N      start at the sheet's row N, numbered as the\n"
        "                          spreadsheet shows it (default 2: the header is\n"
        "                          row 1)\n"
        "        --redo-rows       send the rows whose label the log holds for this\n"
        "                          sheet again (by default they are done and passed\n"
        "                          over; a static address the log holds is never\n"
        "                          given to another device)\n"
        "show  prints the packet PROFILE gives (95 bytes in hexadecimal) and what it\n"
        "      holds; with --sheet, each row's packet with its label. Sends nothing.\n"
        "sheet-template  writes a new work sheet (CSV UTF-8 with a byte order mark):\n"
        "      the header of every column and one example row, to FILE.csv (which must\n"
        "      not exist yet) or to standard output.\n"
        "\n"
        "Progress goes to standard error, one line per configured device to standard\n"
        "output. Text is UTF-8 in a file or a pipe; a Windows console is given it as\n"
        "it shows it (Unicode), but a program reading a pipe there (more, findstr)\n"
        "may show Chinese wrongly: redirect to a file and open that in an editor.\n"
        "Exit status: 0 done, 1 fewer devices than --count before the time ran\n"
        "out or the run was interrupted (with --sheet: the run ended before the sheet's\n"
        "last row; the last line names the --from-row to go on with), 2 invalid command\n"
        "line, profile, sheet or log, or a --count beyond the sheet's rows left (nothing\n"
        "sent), 3 the UDP port cannot be used, 4 the log could not be written (the run\n"
        "stopped), 5 standard output could not be written (the run stopped).\n");
}

} // namespace quorvane

// quorvane-cli's command line: every argument list gives options or one message, never a crash.

#include "cli/command_line.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <ostream>

using namespace quorvane;

using namespace std::chrono_literals;

namespace {

// Expected options with just the command and profile set. A case built on this also checks that
// the options it leaves out keep their defaults.
CliOptions parsedSend(const QString& profile)
{
    CliOptions options;
    options.command = CliCommand::Send;
    options.profile = profile;
    return options;
}

// Each expected CliOptions is built first and then compared as a whole with what parseCommandLine
// returns, so an option that wrongly sets a second compared field fails too.
TEST(CliCommandLineTest, ReadsWhatIsAsked)
{
    // Shared by two cases: values as separate arguments, and values joined with "=" ahead of the
    // profile. Both spellings must give the same result: "1.5" and "1.500" are 1500 ms, "0" and
    // "0.0" are 0 ms.
    CliOptions all = parsedSend("office.json");
    all.count = 3;
    all.timeout = 1500ms;
    all.port = 6000;
    all.holdOff = 0ms;
    all.log = "run.csv";
    // Zero is a value in its own right for both options, and leading zeros do no harm: "000" reads
    // as 0 ms.
    CliOptions zero = parsedSend("p.json");
    zero.count = 0;
    zero.timeout = 0ms;
    // Fractions of a second become whole milliseconds, so "2.5" is 2500 ms, and the dotted address
    // becomes four octets in reading order.
    CliOptions paced = parsedSend("p.json");
    paced.minInterval = 0ms;
    paced.hintAfter = 2500ms;
    paced.start = quorvane::Ipv4Octets{192, 168, 1, 50};
    // After "--" an argument is a plain one even when it begins with dashes, so "--odd.json" is
    // the profile and not an unknown option.
    CliOptions dashed = parsedSend("--odd.json");
    dashed.count = 2;
    CliOptions show;
    show.command = CliCommand::Show;
    show.profile = "p.json";
    CliOptions sheetTemplate;
    sheetTemplate.command = CliCommand::SheetTemplate;
    CliOptions sheetTemplateFile = sheetTemplate;
    sheetTemplateFile.templateFile = "site.csv";
    // A help request equals a default-constructed CliOptions. Changing the default command breaks
    // these cases, and "send p.json --help" must leave no trace of the send command or its
    // profile.
    CliOptions help;
    CliOptions version;
    version.command = CliCommand::Version;

    const std::pair<QStringList, CliOptions> cases[] = {
        {{"send", "p.json"}, parsedSend("p.json")},
        {{"send", "office.json", "--count", "3", "--timeout", "1.5", "--port", "6000", "--hold-off",
          "0", "--log", "run.csv"},
         all},
        {{"send", "--count=3", "--timeout=1.500", "--port=6000", "--hold-off=0.0", "--log=run.csv",
          "office.json"},
         all},
        {{"send", "p.json", "--count", "0", "--timeout", "000"}, zero},
        {{"send", "p.json", "--min-interval", "0", "--hint-after", "2.5", "--start",
          "192.168.1.50"},
         paced},
        {{"send", "--count", "2", "--", "--odd.json"}, dashed},
        {{"show", "p.json"}, show},
        {{"sheet-template"}, sheetTemplate},
        {{"sheet-template", "site.csv"}, sheetTemplateFile},
        {{"--help"}, help},
        {{"-h"}, help},
        {{"send", "p.json", "--help"}, help},
        {{"show", "-h"}, help},
        {{"--version"}, version},
    };
    for (const auto& [arguments, expected] : cases) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const CommandLine parsed = parseCommandLine(arguments);
        // Stops the test before the next line dereferences an empty options.
        ASSERT_TRUE(parsed.options) << parsed.error.toStdString();
        EXPECT_TRUE(*parsed.options == expected);
        EXPECT_TRUE(parsed.error.isEmpty());
    }
}

// The entries are mostly fragments of the message. An option's full wording is usually checked
// once, and its further bad values only by the quoted value at the end.
TEST(CliCommandLineTest, RefusesBadArgumentsWithOneMessage)
{
    // A value beginning with a dash is judged by what it is: "-1" after --count is taken as the
    // value and refused as a number, while "--count" after --log means that the value is missing.
    // The twenty nines exceed 64 bits, so an overflow has to be refused rather than wrapped into
    // range. "1000000.001" is one millisecond over the limit. A repeated option is caught across
    // both spellings, as with "--log=a.csv" and "--log".
    const std::pair<QStringList, QString> cases[] = {
        {{}, "no command given"},
        {{"sned", "p.json"}, "unknown command \"sned\""},
        {{"--bogus"}, "unknown option \"--bogus\""},
        {{"--help", "send"}, "unexpected argument \"send\""},
        {{"--version", "x"}, "unexpected argument \"x\""},
        {{"-v"}, "unknown option \"-v\""},
        {{"--version=1"}, "--version"},
        {{"send", "p.json", "--help=x"}, "--help"},
        {{"send"}, "send needs a PROFILE"},
        {{"show"}, "show needs a PROFILE"},
        {{"send", "--count", "2"}, "send needs a PROFILE"},
        {{"send", "a.json", "b.json"}, "unexpected argument \"b.json\""},
        {{"show", "a.json", "b.json"}, "unexpected argument \"b.json\""},
        {{"sheet-template", "a.csv", "b.csv"}, "unexpected argument \"b.csv\""},
        {{"sheet-template", "--sheet", "a.csv"}, "\"--sheet\" is not an option of sheet-template"},
        {{"send", "p.json", "--bogus"}, "\"--bogus\" is not an option of send"},
        {{"send", "p.json", "-c", "3"}, "\"-c\" is not an option of send"},
        {{"show", "p.json", "--count", "2"}, "\"--count\" is not an option of show"},
        {{"send", "p.json", "--count"}, "--count needs a value: a whole number from 0 to 1000000"},
        {{"send", "p.json", "--log"}, "--log needs a value: a file name"},
        {{"send", "p.json", "--log", "--count", "2"}, "--log needs a value"},
        {{"send", "p.json", "--log="}, "--log takes a file name, not \"\""},
        {{"send", "p.json", "--count", "x"},
         "--count takes a whole number from 0 to 1000000, not \"x\""},
        {{"send", "p.json", "--count", "-1"}, "not \"-1\""},
        {{"send", "p.json", "--count", "+1"}, "not \"+1\""},
        {{"send", "p.json", "--count", "3x"}, "not \"3x\""},
        {{"send", "p.json", "--count", " 3"}, "not \" 3\""},
        {{"send", "p.json", "--count", "0x10"}, "not \"0x10\""},
        {{"send", "p.json", "--count", "1000001"}, "not \"1000001\""},
        {{"send", "p.json", "--count", "99999999999999999999"}, "not \"99999999999999999999\""},
        {{"send", "p.json", "--count="},
         "--count takes a whole number from 0 to 1000000, not \"\""},
        {{"send", "p.json", "--sheet", "s.csv", "--from-row", "1048577"},
         "--from-row takes a row number from 2 to 1048576 (row 1 is the header), not \"1048577\""},
        {{"show", "p.json", "--sheet", "s.csv", "--from-row", "1"}, "not \"1\""},
        {{"send", "p.json", "--redo-rows"}, "--redo-rows needs --sheet"},
        {{"show", "p.json", "--sheet", "s.csv", "--redo-rows"},
         "\"--redo-rows\" is not an option of show"},
        {{"send", "p.json", "--port", "65536"},
         "--port takes a whole number from 0 to 65535, not \"65536\""},
        {{"send", "p.json", "--port", "-5"}, "not \"-5\""},
        {{"send", "p.json", "--timeout", "-1"},
         "--timeout takes seconds from 0 to 1000000, with at most three decimals, not \"-1\""},
        {{"send", "p.json", "--timeout", "1.2345"},
         "--timeout takes seconds from 0 to 1000000, with at most three decimals, not \"1.2345\""},
        {{"send", "p.json", "--timeout", "1."}, "not \"1.\""},
        {{"send", "p.json", "--timeout", ".5"}, "not \".5\""},
        {{"send", "p.json", "--timeout", "1e3"}, "not \"1e3\""},
        {{"send", "p.json", "--timeout", "1000000.001"}, "not \"1000000.001\""},
        {{"send", "p.json", "--hold-off", "ten"},
         "--hold-off takes seconds from 0 to 1000000, with at most three decimals, not \"ten\""},
        {{"send", "p.json", "--min-interval", "-1"},
         "--min-interval takes seconds from 0 to 1000000, with at most three decimals, not \"-1\""},
        {{"send", "p.json", "--start", "192.168.1"},
         "--start takes an IPv4 address such as 192.168.1.10, not \"192.168.1\""},
        {{"send", "p.json", "--start", "192.168.1.256"},
         "--start takes an IPv4 address such as 192.168.1.10, not \"192.168.1.256\""},
        {{"send", "p.json", "--start"},
         "--start needs a value: an IPv4 address such as 192.168.1.10"},
        {{"send", "p.json", "--count", "2", "--count", "3"}, "--count is given more than once"},
        {{"send", "p.json", "--log=a.csv", "--log", "b.csv"}, "--log is given more than once"},
    };
    for (const auto& [arguments, message] : cases) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const CommandLine parsed = parseCommandLine(arguments);
        EXPECT_FALSE(parsed.options);
        // The text may stand anywhere in the error. An empty expected message would match whatever
        // came, so each entry needs some text.
        EXPECT_TRUE(parsed.error.contains(message)) << parsed.error.toStdString();
    }
}

// The accepted side of the limits refused above. Each case adds its arguments to "send p.json" and
// checks only the fields it is about.
TEST(CliCommandLineTest, TakesTheLimitsOfEachRange)
{
    const std::pair<QStringList, std::function<bool(const CliOptions&)>> cases[] = {
        {{"--port", "0"}, // a free port the system picks
         [](const CliOptions& o) {
             return o.port == 0;
         }},
        {{"--port", "65535"},
         [](const CliOptions& o) {
             return o.port == 65535;
         }},
        {{"--count", "1000000"},
         [](const CliOptions& o) {
             // The highest count taken; 1000001 is refused above.
             return o.count == 1000000;
         }},
        {{"--timeout", "1000000"},
         [](const CliOptions& o) {
             // The comparison converts units, so this holds for a timeout of 1000000000 ms.
             return o.timeout == 1000000s;
         }},
        {{"--hold-off", "0.001"},
         [](const CliOptions& o) {
             // The smallest step above zero, since at most three decimals are taken.
             return o.holdOff == 1ms;
         }},
        {{"--log", "-"},
         [](const CliOptions& o) {
             // A lone dash is a value here, not the start of another option.
             return o.log == "-";
         }},
        // The spreadsheet's rows: the first device is row 2, Excel's last row 1048576.
        {{"--sheet", "s.csv"},
         [](const CliOptions& o) {
             // No --from-row is given, so this is the default.
             return o.fromRow == 2;
         }},
        {{"--sheet", "s.csv", "--from-row", "1048576"},
         [](const CliOptions& o) {
             // Also checks that redoRows stays off unless asked for.
             return o.fromRow == 1048576 && !o.redoRows;
         }},
        {{"--sheet", "s.csv", "--redo-rows"},
         [](const CliOptions& o) {
             return o.redoRows;
         }},
    };
    for (const auto& [arguments, check] : cases) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const CommandLine parsed = parseCommandLine(QStringList{"send", "p.json"} + arguments);
        ASSERT_TRUE(parsed.options) << parsed.error.toStdString();
        EXPECT_TRUE(check(*parsed.options));
    }
}

} // namespace

namespace {

// Reads a file of the source tree, whose path is compiled in. A file that cannot be opened gives
// an empty string, so callers must check that they found what they looked for.
QString sourceFile(const char* path)
{
    QFile file(QStringLiteral(QUORVANE_SOURCE_DIR "/") + QString::fromLatin1(path));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// An 80-column console (Windows' default) wraps a line of 80 characters onto the next one. The
// simulator's help comes from Qt's parser; on Windows it opens a message box, so it is read on
// other systems only.
TEST(CliCommandLineTest, HelpFitsAnEightyColumnConsole)
{
    QStringList lines = usageText().split(QLatin1Char('\n'));
#ifndef Q_OS_WIN
    QProcess simulator;
    simulator.start(QStringLiteral(QUORVANE_DEVICE_SIM), {QStringLiteral("--help")});
    // Also fails when the simulator could not be started.
    ASSERT_TRUE(simulator.waitForFinished(30000));
    const QString help = QString::fromUtf8(simulator.readAllStandardOutput());
    // Without this, empty output would pass the length check below.
    ASSERT_TRUE(help.contains(QStringLiteral("--first-byte")));
    lines += help.split(QLatin1Char('\n'));
#endif
    for (const QString& line : lines)
        EXPECT_LE(line.size(), 79) << line.toStdString();
}

// Every exit status the program may give is described in the manual page's EXIT STATUS section and
// named in --help.
TEST(CliCommandLineTest, EveryExitStatusIsDocumented)
{
    const QString manual = sourceFile("packaging/man/quorvane-cli.1");
    // The line breaks around the heading make it match only as a whole line. An unreadable manual
    // ends at the assertion below as well, because its text is empty.
    const qsizetype from = manual.indexOf(QStringLiteral("\n.SH EXIT STATUS\n"));
    ASSERT_GE(from, 0) << "no EXIT STATUS section in the manual page";
    // Cuts out this section alone, so a number described elsewhere in the manual does not count.
    // Searching from one character further on skips the heading just found.
    const QString exitStatus =
        manual.mid(from, manual.indexOf(QStringLiteral("\n.SH "), from + 1) - from);
    // The statuses are listed by hand: a new one is checked only once it is added here.
    for (const ExitStatus status :
         {ExitStatus::Done, ExitStatus::FewerDevices, ExitStatus::BadInput,
          ExitStatus::PortUnavailable, ExitStatus::LogFailed}) {
        const int n = static_cast<int>(status);
        SCOPED_TRACE(n);
        // The number must stand alone as the tag of its own paragraph.
        EXPECT_TRUE(exitStatus.contains(QStringLiteral(".TP\n.B %1\n").arg(n)));
        // The spaces keep a digit inside a longer number, such as the 1 in 10, from counting.
        EXPECT_TRUE(usageText().contains(QStringLiteral(" %1 ").arg(n)));
    }
}

} // namespace

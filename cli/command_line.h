#pragma once

#include "config/config_packet.h"
#include "provisioning/provisioning_run.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

namespace quorvane {

enum class CliCommand { Send, Show, SheetTemplate, Help, Version };

// What quorvane-cli was asked to do.
struct CliOptions {
    CliCommand command = CliCommand::Help;
    QString profile;
    int count = 1;                            // devices to configure; 0: until interrupted
    std::chrono::milliseconds timeout{60000}; // 0: no limit
    quint16 port = kDevicePort;
    std::chrono::milliseconds holdOff{kDefaultHoldOff};
    std::chrono::milliseconds hintAfter{kDefaultHintAfter};     // silence before the hint
    std::chrono::milliseconds minInterval{kDefaultMinInterval}; // between two new devices
    QString log; // the session log's CSV file; empty: none
    // The static address of the first device, in place of the profile's.
    std::optional<Ipv4Octets> start;
    QString sheet; // a work sheet (CSV): one device a row, on top of the profile; empty: none
    // With a sheet: the first row to configure, the spreadsheet's row number (the header is row
    // 1, the first device row 2); a row without a device goes on to the next one.
    int fromRow = 2;
    // With a sheet and a log: send the rows the log holds as done again.
    bool redoRows = false;
    QString templateFile; // sheet-template's FILE; empty: standard output

    bool operator==(const CliOptions& other) const;
};

struct CommandLine {
    std::optional<CliOptions> options;
    QString error; // set exactly when options is empty
};

// Reads the arguments that follow the program's name. Never touches a file or the network.
CommandLine parseCommandLine(const QStringList& arguments);

QString usageText();

enum class ExitStatus {
    Done = 0,            // every device asked for was configured, or the run had no target
    FewerDevices = 1,    // time ran out, or the run was interrupted, before --count devices (a
                         // sheet's run: before its last row)
    BadInput = 2,        // command line, profile or log file refused; nothing sent
    PortUnavailable = 3, // the UDP port could not be bound
    LogFailed = 4,       // the session log could not be written during the run, which stopped
    OutputFailed = 5,    // standard output could not be written (a full disk, an I/O error)
};

} // namespace quorvane

#pragma once

#include <QUrl>

#include <functional>

namespace quorvane {

// Hands a file to the program the system opens it with (the browser for the user guide, the
// spreadsheet for a new work sheet), through QDesktopServices; or, when a test has set a hook, to
// that hook and nothing else.
class DesktopOpener {
public:
    using Hook = std::function<bool(const QUrl& url)>;

    // False when the system could not open it.
    static bool open(const QUrl& url);
    static void setTestHook(Hook hook);
};

} // namespace quorvane

/*
 * One static hook, empty until setTestHook() fills it, decides where open() sends a URL.
 */
#include "ui/desktop_opener.h"

#include <QDesktopServices>

namespace quorvane {

namespace {
DesktopOpener::Hook& testHook()
{
    static DesktopOpener::Hook hook;
    return hook;
}
} // namespace

bool DesktopOpener::open(const QUrl& url)
{
    // An empty std::function tests false, so storing one restores the desktop.
    if (testHook())
        return testHook()(url);
    return QDesktopServices::openUrl(url);
}

void DesktopOpener::setTestHook(Hook hook)
{
    testHook() = std::move(hook);
}

} // namespace quorvane

#include "ui/desktop_opener.h"

#include <QDesktopServices>

namespace quorvane {

namespace {
DesktopOpener::Hook& TestHook()
{
    static DesktopOpener::Hook hook;
    return hook;
}
} // namespace

bool DesktopOpener::open(const QUrl& url)
{
    if (TestHook())
        return TestHook()(url);
    return QDesktopServices::openUrl(url);
}

void DesktopOpener::setTestHook(Hook hook)
{
    TestHook() = std::move(hook);
}

} // namespace quorvane

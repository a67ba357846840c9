#include "platform/running_mark.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace quorvane {

#ifdef _WIN32

RunningMark::RunningMark()
    : m_local(CreateMutexW(nullptr, FALSE, kRunningMarkName)),
      m_global(CreateMutexW(nullptr, FALSE, kGlobalRunningMarkName))
{}

RunningMark::~RunningMark()
{
    if (m_local)
        CloseHandle(m_local);
    if (m_global)
        CloseHandle(m_global);
}

namespace {

// Held by anyone: opened, or there but not ours to open (another user's, in the global namespace).
bool isHeld(const wchar_t* name)
{
    const HANDLE mutex = OpenMutexW(SYNCHRONIZE, FALSE, name);
    if (mutex) {
        CloseHandle(mutex);
        return true;
    }
    return GetLastError() == ERROR_ACCESS_DENIED;
}

} // namespace

bool isQuorvaneRunning()
{
    return isHeld(kRunningMarkName) || isHeld(kGlobalRunningMarkName);
}

#else

RunningMark::RunningMark() = default;
RunningMark::~RunningMark() = default;

bool isQuorvaneRunning()
{
    return false;
}

#endif

} // namespace quorvane

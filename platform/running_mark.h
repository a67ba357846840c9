#pragma once

namespace quorvane {

// The names of the mutex a running Quorvane program holds: in the session's own namespace and in
// the global one (seen from every session). The setup and the uninstaller (tools/quorvane.nsi) and
// the MSI's check (packaging/windows/running_check.cpp) look for them before they change a file.
inline constexpr const wchar_t* kRunningMarkName = L"Quorvane.Running";
inline constexpr const wchar_t* kGlobalRunningMarkName = L"Global\\Quorvane.Running";

// Marks the program as running for as long as the object lives, so that an installer can ask to
// close it before it replaces or removes the program's files. Nothing on other platforms.
class RunningMark {
public:
    RunningMark();
    ~RunningMark();
    RunningMark(const RunningMark&) = delete;
    RunningMark& operator=(const RunningMark&) = delete;

private:
    void* m_local = nullptr;
    void* m_global = nullptr;
};

// Whether some Quorvane program holds its running mark (always false on other platforms).
bool isQuorvaneRunning();

} // namespace quorvane

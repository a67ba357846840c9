// The MSI's check for a running Quorvane, run before anything is installed or removed (a custom
// action that fails the installation when this exits with 1). Argument: the installation's UI
// level; at 2 (msiexec /qn) nothing is asked and a running program fails the installation, above
// it the user is asked to close the program and may try again. Windows API only, linked
// statically: Windows Installer runs it from a temporary file.
#include "platform/running_mark.h"

#include <windows.h>

#include <cwchar>

namespace {

constexpr int kSilentUiLevel = 2;

bool userReadsChinese()
{
    return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_CHINESE;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    const bool mayAsk = argc > 1 && std::wcstol(argv[1], nullptr, 10) > kSilentUiLevel;
    while (quorvane::isQuorvaneRunning()) {
        if (!mayAsk)
            return 1;
        const wchar_t* text =
            userReadsChinese()
                ? L"Quorvane 正在執行。請先關閉 Quorvane（包括 quorvane-cli 和 "
                  L"quorvane-device-sim），然後按「重試」。按「取消」則不變更任何內容。"
                : L"Quorvane is running. Close Quorvane (and quorvane-cli and "
                  L"quorvane-device-sim), then choose Retry. Cancel changes nothing.";
        if (MessageBoxW(nullptr, text, L"Quorvane", MB_RETRYCANCEL | MB_ICONWARNING) != IDRETRY)
            return 1;
    }
    return 0;
}

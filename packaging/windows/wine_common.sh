# Sourced by the package tests (bash). From CTest's environment: WINE, WORK_DIR, PACKAGE_DIR,
# VERSION, NETSH_RECORDER, SIGNED (1 or 0), CA_FILE when signed.
set -euo pipefail
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml=" WINEARCH=win64

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

# A fresh Wine prefix in $1. Debian's Wine 8 looks for its own fonts beside its libraries, not in
# /usr/share/wine/fonts where fonts-wine puts them, so without a copy in the prefix there is no
# Tahoma: the dialog font "MS Shell Dlg" then falls to a font whose text a line edit does not draw.
# wineboot now and then gives up halfway (exit status 53, no Fonts folder): made again, twice at
# most.
new_prefix() {
    local attempt
    for attempt in 1 2 3; do
        rm -rf "$1"
        if WINEPREFIX=$1 wineboot -i >"$1.wineboot.log" 2>&1 && WINEPREFIX=$1 wineserver -w &&
            [ -d "$1/drive_c/windows/Fonts" ]; then
            cp /usr/share/wine/fonts/*.ttf "$1/drive_c/windows/Fonts/"
            # A program that crashes ends at once with its exit status: on a display, Wine's
            # debugger would otherwise show its crash dialog and wait for a click that never comes.
            WINEPREFIX=$1 wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog \
                /t REG_DWORD /d 0 /f >/dev/null 2>&1 && WINEPREFIX=$1 wineserver -w
            return
        fi
        WINEPREFIX=$1 wineserver -k 2>/dev/null || true
        echo "wineboot did not finish a Wine prefix in $1 (attempt $attempt):"
        tail -n 5 "$1.wineboot.log"
    done
    fail "wineboot could not make a Wine prefix in $1"
}

# netsh.exe replaced by the recorder: the installers' firewall commands land in $NETSH_CALLS. Wine
# runs its own builtin netsh (which has no advfirewall) unless told to take the file.
record_netsh() {
    cp "$NETSH_RECORDER" "$1/drive_c/windows/system32/netsh.exe"
    export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;netsh.exe=n"
    NETSH_CALLS=$1/drive_c/windows/system32/netsh-calls.txt
    rm -f "$NETSH_CALLS"
}

# netsh's calls so far, with Wine's line ends and the program's own path left out.
netsh_calls() {
    [ -f "$NETSH_CALLS" ] || return 0
    tr -d '\r' <"$NETSH_CALLS" | sed 's/^"[^"]*netsh\.exe" *//I; s/^[^ "]*netsh\.exe *//I'
}

# The firewall commands an installer gives for the programs in folder $1 (a Windows path).
expected_rules() {
    local name program
    for rule in "Quorvane:quorvane.exe" "Quorvane command line:quorvane-cli.exe"; do
        name=${rule%%:*} program=${rule#*:}
        echo "advfirewall firewall delete rule name=\"$name\""
        echo "advfirewall firewall add rule name=\"$name\" dir=in action=allow program=\"$1\\$program\" protocol=UDP localport=5135 remoteip=LocalSubnet profile=domain,private,public enable=yes"
    done
}
expected_removal() {
    echo 'advfirewall firewall delete rule name="Quorvane"'
    echo 'advfirewall firewall delete rule name="Quorvane command line"'
}

# The registry as Wine last wrote it (after wineserver -w).
system_reg() {
    cat "$1/system.reg"
}

# Windows path of a Linux one (Wine's Z: drive).
winpath() {
    echo "Z:${1//\//\\}"
}

# Checks an Authenticode signature against the test CA when the build signs.
check_signed() {
    [ "${SIGNED:-0}" = 1 ] || return 0
    osslsigncode verify -CAfile "$CA_FILE" -in "$1" >"$WORK_DIR/verify.log" 2>&1 ||
        { cat "$WORK_DIR/verify.log"; fail "$1: no valid signature"; }
}

# A value of a registry key ($1, e.g. HKLM\Software\...) as Wine's reg.exe reads it now, without
# waiting for the Wine server to write system.reg; empty when there is no such key or value.
registry_value() {
    "$WINE" reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' |
        sed -n "s/^ *$2 *REG_[A-Z_]* *//p"
}

# installer_prefix PREFIX: a new Wine prefix for a check of the installers, its netsh recorded, as
# WINEPREFIX.
installer_prefix() {
    mkdir -p "$WORK_DIR"
    export WINEPREFIX=$1
    new_prefix "$1"
    record_netsh "$1"
}

# The Add/Remove Programs entries, one subkey each.
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'

# The versions of the Add/Remove Programs entries named Quorvane, as Wine's registry holds them now,
# one a line.
entry_versions() {
    "$WINE" reg query "$uninstall_key" /s 2>/dev/null | tr -d '\r' | awk '
        /^HKEY_/ { if (name == "Quorvane") print version; name = ""; version = "" }
        $1 == "DisplayName" { name = $3 } $1 == "DisplayVersion" { version = $3 }
        END { if (name == "Quorvane") print version }'
}

# quiet_uninstall FILE: runs Quorvane's QuietUninstallString as Windows' command processor runs it
# (the string is the whole command line), from FILE, a .cmd written here; its exit status.
quiet_uninstall() {
    local quiet
    quiet=$(registry_value "$uninstall_key\\Quorvane" QuietUninstallString)
    printf '@%s\r\n@exit /b %%errorlevel%%\r\n' "$quiet" >"$1"
    "$WINE" cmd /c "$(winpath "$1")"
}

# Every file in folder $1 with its SHA-256, sorted by name.
fingerprint() {
    (cd "$1" && find . -type f -print0 | sort -z | xargs -0 sha256sum)
}

# The files of zip $1 below its top folder, sorted.
zip_files() {
    unzip -Z1 "$1" | grep -v '/$' | sed 's|^[^/]*/||' | sort
}

# The files in folder $1 (paths relative to it), sorted.
installed_files() {
    (cd "$1" && find . -type f | sed 's|^\./||' | sort)
}

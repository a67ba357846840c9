#!/bin/sh
# sign.sh OSSLSIGNCODE PKCS12 PASSWORD_FILE TIMESTAMP_URL FILE
# Signs FILE (a program, DLL, setup or MSI) in place with Authenticode, SHA-256; time-stamped when
# a URL is given. PASSWORD_FILE may be empty for a key without a password.
set -eu
osslsigncode=$1 pkcs12=$2 password_file=$3 timestamp_url=$4 file=$5
set -- -pkcs12 "$pkcs12" -h sha256 -n Quorvane
[ -z "$password_file" ] || set -- "$@" -readpass "$password_file"
[ -z "$timestamp_url" ] || set -- "$@" -ts "$timestamp_url"
rm -f "$file.signed"
"$osslsigncode" sign "$@" -in "$file" -out "$file.signed" >/dev/null
mv -f "$file.signed" "$file"

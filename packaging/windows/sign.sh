#!/bin/sh
# sign.sh OSSLSIGNCODE PKCS12 PASSWORD_FILE TIMESTAMP_URL FILE
# Signs FILE (a program, DLL, setup or MSI) in place with Authenticode, SHA-256; time-stamped when
# a URL is given. PASSWORD_FILE is - for a key without a password, TIMESTAMP_URL - for none.
set -eu
osslsigncode=$1 pkcs12=$2 password_file=$3 timestamp_url=$4 file=$5
set -- -pkcs12 "$pkcs12" -h sha256 -n Quorvane
[ "$password_file" = - ] || set -- "$@" -readpass "$password_file"
[ "$timestamp_url" = - ] || set -- "$@" -ts "$timestamp_url"
rm -f "$file.signed"
"$osslsigncode" sign "$@" -in "$file" -out "$file.signed" >/dev/null
mv -f "$file.signed" "$file"

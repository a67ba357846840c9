# Sourced by the scripts in tools/, .ci/run and packaging/check_package.sh: usage prints the comment
# at the top of the script that runs ($0), below its #! line, without its # marks.
usage() {
    awk 'NR > 1 && /^#/ { sub(/^# ?/, ""); print; next } NR > 1 { exit }' "$0"
}

# Shared by the whole-program test scripts: a scratch folder removed on exit, and failures
# counted so a script reports every broken check, not just the first.
# shellcheck shell=bash
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# Ends the script: non-zero when any check failed.
finish_checks() {
    if [ "$failures" -ne 0 ]; then
        echo "$failures check(s) failed" >&2
        exit 1
    fi
}

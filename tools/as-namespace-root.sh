#!/usr/bin/env bash
# Runs a command as root of a user and mount namespace of its own when the
# caller is not root, so that a test that mounts a file system runs for an
# ordinary user too. Where the system allows no such namespace the command
# runs as it is, and the test says it skipped.
if [ "$(id -u)" -ne 0 ] && unshare -rm true 2>/dev/null; then
    exec unshare -rm -- "$@"
fi
exec "$@"

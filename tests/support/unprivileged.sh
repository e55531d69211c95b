# Running a tool without root's power over file permissions, for the shell tests of read-only
# files and folders (CI runs the tests as root, and root may write anything). Source it, call
# `unprivileged_for TOOL`, then run commands as "${as_user[@]}" TOOL ... and hand the files they
# use to that user with `give_to_user PATH...`.
# The tool runs as nobody, as the PostgreSQL tests run their server; where nobody cannot reach it
# (a checkout in root's home), it runs as root without the capabilities that override file
# permissions, which binds it by them just the same.
as_user=()
user_is_nobody=no
unprivileged_for() {  # TOOL
  as_user=()
  user_is_nobody=no
  [ "$(id -u)" -eq 0 ] || return 0
  local nobody=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
  if "${nobody[@]}" test -x "$1"; then
    as_user=("${nobody[@]}")
    user_is_nobody=yes
  else
    as_user=(setpriv --bounding-set=-dac_override,-dac_read_search,-fowner --)
  fi
}
give_to_user() {  # PATH...
  if [ "$user_is_nobody" = yes ]; then chown -R nobody: "$@"; fi
}

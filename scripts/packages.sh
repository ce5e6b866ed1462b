# Sourced by the scripts that install what they need from Debian's archive.

# missing_packages NAME...: the names that are not installed, one a line. One dpkg-query for
# them all: scripts/run.sh asks on every start.
missing_packages() {
  local -A installed=()
  local name status
  while read -r name status; do
    if [ "$status" = "install ok installed" ]; then installed[$name]=1; fi
  done < <(dpkg-query -W -f='${Package} ${Status}\n' "$@" 2>/dev/null || true)
  for name in "$@"; do
    [ -n "${installed[$name]:-}" ] || echo "$name"
  done
}

# install_packages NAME...: apt-get update, then the packages without their recommendations;
# as root, or through sudo.
install_packages() {
  local sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -q --no-install-recommends "$@"
}

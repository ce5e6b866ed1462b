#!/usr/bin/env bash
# Groundwork of the Windows build: the mingw-w64 cross compiler, Wine to run what it builds,
# and FreeType and HarfBuzz as static Windows libraries, built from Debian's own sources
# (Debian's patches applied) of exactly the versions the Linux build uses. The libraries go
# to a prefix outside the work tree, keyed by those versions, and are reused when present.
# Safe to run again; the machine's apt set-up is left untouched.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
toolchain="$root/cmake/mingw-w64-x86_64.cmake"

log() { printf 'build-windows [%ss]: %s\n' "$SECONDS" "$*" >&2; }

# --- Packages, installed only when missing --------------------------------------------------
# libfreetype-dev and libharfbuzz-dev name the versions to build; fonts-noto-core serves the
# check of the built libraries.
packages=(g++-mingw-w64-x86-64-posix wine cmake ninja-build pkg-config dpkg-dev xz-utils
  libfreetype-dev libharfbuzz-dev fonts-noto-core)
. "$root/scripts/packages.sh"
mapfile -t missing < <(missing_packages "${packages[@]}")
if ((${#missing[@]})); then
  log "installing ${missing[*]}"
  # Standard output is kept for the prefix alone.
  install_packages "${missing[@]}" >&2
fi

# --- Versions and the cache -----------------------------------------------------------------
read -r ft_source ft_version < <(dpkg-query -W -f='${source:Package} ${source:Version}\n' libfreetype-dev)
read -r hb_source hb_version < <(dpkg-query -W -f='${source:Package} ${source:Version}\n' libharfbuzz-dev)
cache_root="${XDG_CACHE_HOME:-${HOME:-$(getent passwd "$(id -u)" | cut -d: -f6)}/.cache}/quorvel"
prefix="$cache_root/mingw-${ft_version#*:}-${hb_version#*:}"
mkdir -p "$cache_root"
# Two runs at once would build into the same prefix.
exec 9>"$cache_root/.mingw.lock"
flock 9

# Writes deb-src stanzas for the machine's Debian archive into the folder $1: every enabled
# "deb" entry of the apt sources whose suites are this release's (bookworm, bookworm-*),
# with its URIs, components and key.
write_source_parts() {
  local parts="$1" codename
  codename="$(. /etc/os-release && echo "${VERSION_CODENAME:-}")"
  [ -n "$codename" ] || { log "no VERSION_CODENAME in /etc/os-release"; return 1; }
  mkdir -p "$parts"
  local files=()
  [ -f /etc/apt/sources.list ] && files+=(/etc/apt/sources.list)
  for f in /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && files+=("$f")
  done
  ((${#files[@]})) || { log "no apt sources found"; return 1; }
  awk -v codename="$codename" '
    function ours(suite) { return suite == codename || index(suite, codename "-") == 1 }
    function emit(uris, suites, components, signed_by,   n, s, i, kept) {
      n = split(suites, s, /[ \t]+/)
      kept = ""
      for (i = 1; i <= n; i++) if (s[i] != "" && ours(s[i])) kept = kept (kept == "" ? "" : " ") s[i]
      if (kept == "" || uris == "") return
      print "Types: deb-src"
      print "URIs: " uris
      print "Suites: " kept
      if (components != "") print "Components: " components
      if (signed_by != "") print "Signed-By:" signed_by
      print ""
    }
    function flush() {
      if (field["types"] ~ /(^|[ \t])deb([ \t]|$)/ && tolower(field["enabled"]) != "no")
        emit(field["uris"], field["suites"], field["components"], field["signed-by"])
      delete field
      key = ""
    }
    FNR == 1 { if (key != "" || length(field)) flush(); oneline = (FILENAME !~ /\.sources$/) }
    oneline {
      sub(/#.*/, "")
      if ($1 != "deb") next
      i = 2; opts = ""
      if ($i ~ /^\[/) {
        while (i <= NF) { opts = opts " " $i; if ($i ~ /\]$/) { i++; break } i++ }
      }
      uri = $i; suite = $(i + 1); comps = ""
      for (j = i + 2; j <= NF; j++) comps = comps (comps == "" ? "" : " ") $j
      gsub(/[\[\]]/, "", opts)
      signed = ""
      n = split(opts, o, /[ \t]+/)
      for (j = 1; j <= n; j++) if (tolower(o[j]) ~ /^signed-by=/) { sub(/^[^=]*=/, "", o[j]); signed = " " o[j] }
      emit(uri, suite, comps, signed)
      next
    }
    /^#/ { next }
    /^[ \t]*$/ { flush(); next }
    /^[ \t]/ { if (key != "") field[key] = field[key] "\n" $0; next }
    {
      key = tolower(substr($0, 1, index($0, ":") - 1))
      value = substr($0, index($0, ":") + 1)
      if (key == "signed-by") field[key] = value
      else { sub(/^[ \t]+/, "", value); sub(/[ \t]+$/, "", value); field[key] = value }
    }
    END { flush() }
  ' "${files[@]}" >"$parts/debian-src.sources"
  [ -s "$parts/debian-src.sources" ] || { log "no Debian $codename archive in the apt sources"; return 1; }
}

# Configures, builds and installs the CMake project in $2 as $1, with the flags that follow.
cross_build() {
  local name="$1" src="$2"
  shift 2
  cmake -S "$src" -B "$work/build-$name" -G Ninja --toolchain "$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DQUORVEL_MINGW_PREFIX="$prefix" "$@" &&
    cmake --build "$work/build-$name" -j "$jobs" &&
    cmake --install "$work/build-$name"
}

# Runs the font check of tests/windows under a Wine prefix of its own, stopped afterwards.
check_libraries() {
  cmake -S "$root/tests/windows" -B "$work/check" -G Ninja --toolchain "$toolchain" \
    -DQUORVEL_MINGW_PREFIX="$prefix" >"$work/check.log" 2>&1 &&
    cmake --build "$work/check" >>"$work/check.log" 2>&1 || {
    cat "$work/check.log" >&2
    return 1
  }
  local status=0
  export WINEPREFIX="$work/wine" WINEDEBUG=-all
  wineboot --init >/dev/null 2>&1 || status=$?
  if ((status == 0)); then
    (cd "$work/check" && ctest --output-on-failure --no-tests=error) >&2 || status=$?
  fi
  wineserver -k 2>/dev/null || true
  return "$status"
}

build_libraries() {
  work="$(mktemp -d "${TMPDIR:-/tmp}/quorvel-mingw.XXXXXX")"
  trap 'rm -rf "$work"' EXIT
  # apt's download user must reach the private state and the download folder.
  chmod 755 "$work"

  local apt_dir="$work/apt"
  write_source_parts "$apt_dir/parts"
  mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$work/src"
  local apt_opts=(-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$apt_dir/parts"
    -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache")
  log "fetching $ft_source $ft_version and $hb_source $hb_version"
  apt-get "${apt_opts[@]}" -q update >"$work/apt.log" 2>&1 &&
    (cd "$work/src" && apt-get "${apt_opts[@]}" -q source \
      "$ft_source=$ft_version" "$hb_source=$hb_version") >>"$work/apt.log" 2>&1 || {
    cat "$work/apt.log" >&2
    return 1
  }
  # apt-get source unpacks into <source>-<upstream version>.
  local ft_upstream="${ft_version#*:}" hb_upstream="${hb_version#*:}"
  local ft_dir="$work/src/$ft_source-${ft_upstream%-*}" hb_dir="$work/src/$hb_source-${hb_upstream%-*}"

  rm -rf "$prefix"
  # HarfBuzz is one large translation unit: the two builds share the cores.
  jobs="$(nproc)"
  log "building both into $prefix"
  cross_build freetype "$ft_dir" -DBUILD_SHARED_LIBS=OFF -DFT_DISABLE_ZLIB=TRUE \
    -DFT_DISABLE_BZIP2=TRUE -DFT_DISABLE_PNG=TRUE -DFT_DISABLE_BROTLI=TRUE \
    -DFT_DISABLE_HARFBUZZ=TRUE >"$work/freetype.log" 2>&1 &
  local ft_pid=$!
  cross_build harfbuzz "$hb_dir" -DBUILD_SHARED_LIBS=OFF -DHB_HAVE_FREETYPE=OFF \
    -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF -DHB_HAVE_GRAPHITE2=OFF -DHB_BUILD_SUBSET=OFF \
    -DHB_BUILD_UTILS=OFF >"$work/harfbuzz.log" 2>&1 &
  local hb_pid=$!
  local failed=()
  wait "$ft_pid" || failed+=(freetype)
  wait "$hb_pid" || failed+=(harfbuzz)
  for name in "${failed[@]}"; do
    log "$name failed:"
    tail -n 40 "$work/$name.log" >&2
  done
  ((${#failed[@]} == 0)) || return 1

  log "checking the libraries under Wine"
  check_libraries
  # Only a prefix that passed its check counts as built.
  touch "$prefix/.complete"
  log "built"
}

if [ -e "$prefix/.complete" ]; then
  log "reusing $prefix"
else
  build_libraries
fi
echo "$prefix"

#!/usr/bin/env bash
# The Windows build: installs the mingw-w64 cross compiler and Wine (to run what it builds),
# builds FreeType and HarfBuzz as static Windows libraries from Debian's own sources (Debian's
# patches applied) of exactly the versions the Linux build uses, then cross-builds the whole
# tree into build-windows/ (or the folder given): quorvel.exe, a static console program that
# imports system DLLs only, the test programs that run under Wine, and
# quorvel-windows-x86_64.zip for Windows users. The libraries go to a prefix outside the work
# tree, keyed by those versions, and are reused when present. Prints the zip's path. Safe to
# run again; the machine's apt set-up is left untouched.
#   scripts/build-windows.sh [build-dir]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
toolchain="$root/cmake/mingw-w64-x86_64.cmake"
build="${1:-$root/build-windows}"

log() { printf 'build-windows [%ss]: %s\n' "$SECONDS" "$*" >&2; }

# --- Packages, installed only when missing --------------------------------------------------
# libfreetype-dev and libharfbuzz-dev name the versions to build; fonts-noto-core serves the
# check of the built libraries.
# libgtest-dev holds GoogleTest's sources, which the Windows test program is built with; zip
# packs the release, and the wine tests unzip it.
packages=(g++-mingw-w64-x86-64-posix wine cmake ninja-build pkg-config dpkg-dev xz-utils
  libfreetype-dev libharfbuzz-dev fonts-noto-core libgtest-dev zip unzip)
. "$root/scripts/packages.sh"
mapfile -t missing < <(missing_packages "${packages[@]}")
if ((${#missing[@]})); then
  log "installing ${missing[*]}"
  # Standard output is kept for the zip's path alone.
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
# with its URIs, components and key (scripts/deb-src-sources.awk).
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
  awk -v codename="$codename" -f "$root/scripts/deb-src-sources.awk" "${files[@]}" \
    >"$parts/debian-src.sources"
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

# Runs the font check of scripts/mingw-check under a Wine prefix of its own, stopped afterwards.
check_libraries() {
  cmake -S "$root/scripts/mingw-check" -B "$work/check" -G Ninja --toolchain "$toolchain" \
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
# The lock guards the prefix only; the tree's build below is this run's own.
flock -u 9

# --- The tree -------------------------------------------------------------------------------
log "building the tree into $build"
cmake -S "$root" -B "$build" -G Ninja --toolchain "$toolchain" -DQUORVEL_MINGW_PREFIX="$prefix" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >"$build.configure.log" 2>&1 || {
  cat "$build.configure.log" >&2
  exit 1
}
rm -f "$build.configure.log"
cmake --build "$build" -j "$(nproc)" >&2

# Nothing of SDL, GLX or X11, nor any DLL of a toolchain: the .exe runs on a bare Windows.
# (winmm.dll, for the coarse timer of old systems, is loaded only when it is needed.)
system_dlls='^(kernel32|user32|gdi32|opengl32|shell32|msvcrt)\.dll$'
headers="$(x86_64-w64-mingw32-objdump -p "$build/quorvel.exe")"
imports="$(awk '/DLL Name:/ { print tolower($3) }' <<<"$headers")"
if [ -z "$imports" ] || grep -Evq "$system_dlls" <<<"$imports"; then
  log "quorvel.exe imports more than system DLLs:" $imports
  exit 1
fi
if ! grep -q 'Subsystem.*(Windows CUI)' <<<"$headers"; then
  log "quorvel.exe is not a console program"
  exit 1
fi

# --- The release: the program, the font with its licence, how to start it ------------------
font=/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf
copyright=/usr/share/doc/fonts-noto-core/copyright
stage="$build/release/quorvel-windows-x86_64"
rm -rf "$build/release"
mkdir -p "$stage/assets/fonts/NotoSans"
# Without the debug sections; the code keeps its offsets, so the stack traces of a release
# resolve against build-windows/quorvel.exe (x86_64-w64-mingw32-addr2line -e).
x86_64-w64-mingw32-strip -o "$stage/quorvel.exe" "$build/quorvel.exe"
cp "$font" "$stage/assets/fonts/NotoSans/"
# The font's licence: the copyright of its files and the SIL Open Font License 1.1, from the
# Debian package's machine-readable copyright file.
awk '
  /^Files: \*$/ { files = 1; next }
  /^Files:/ { files = 0 }
  files && /^Copyright:/ { field = "copyright"; print "Noto Sans, Copyright:"; next }
  files && /^License-Grant:/ { field = "grant"; print ""; next }
  field && /^ / { sub(/^ +/, ""); print (field == "copyright" ? "  " : "") $0; next }
  field { field = ""; if (files) print "" }
  /^License: OFL-1.1$/ && !files { text = 1; next }
  text && /^ / { line = substr($0, 2); print (line == "." ? "" : line); next }
  text { text = 0 }
' "$copyright" | sed 's/$/\r/' >"$stage/assets/fonts/NotoSans/OFL.txt"
if ! grep -q 'licensed under the SIL Open Font License' "$stage/assets/fonts/NotoSans/OFL.txt" ||
  ! grep -q 'PERMISSION & CONDITIONS' "$stage/assets/fonts/NotoSans/OFL.txt"; then
  log "no OFL text in $copyright"
  exit 1
fi
sed 's/$/\r/' >"$stage/README.txt" <<'TEXT'
Quorvel - a calculator for the trigonometric functions in degrees
==================================================================

Start it from this folder, the one that holds quorvel.exe and this file: open a console
(Command Prompt or PowerShell), go to this folder and start it there:

    cd <where you unpacked the zip>\quorvel-windows-x86_64
    quorvel.exe [mode] [argument]

mode is sin, cos, tan, asin, acos, atan or atan2 (any other name gives the sine);
argument is the starting text of the input box (default 0.0; for atan2 two numbers
such as 3,4). For example:

    quorvel.exe asin 0.5

Click into the input box, type the argument, click the button. Every computation is
also written to the console as one line, e.g. asin_deg( 0.50000 ) = 30.00000. Return
writes the box's text, Escape or closing the window ends the program.

The program looks for its folder "assets" (the font) from the folder it is started in,
not from the folder of quorvel.exe: there and below it, then in the folders above.
Started elsewhere, it may not find it, and then stops with exit status 101 and says why.

The font is Noto Sans, under the SIL Open Font License (assets/fonts/NotoSans/OFL.txt).
TEXT
zip_file="$build/quorvel-windows-x86_64.zip"
rm -f "$zip_file"
(cd "$build/release" && zip -q -X -r "$zip_file" quorvel-windows-x86_64)
log "built $build/quorvel.exe and $zip_file"
echo "$zip_file"

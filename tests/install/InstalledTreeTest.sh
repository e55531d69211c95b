#!/usr/bin/env bash
# Installs the build into a temporary prefix, moves the installed tree to another path and, with
# the build and source trees out of reach, runs the installed programs on the installed samples;
# checks that no installed file names the build or source tree, that the programs find their
# libraries through their RUNPATH, and that the launcher, the metadata, the file type, the
# manual pages and the completions are accepted by the desktop's own tools.
# Usage: InstalledTreeTest.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cmake --install "$build" --prefix "$work/staged" >/dev/null
cp -a "$work/staged" "$work/moved"
rm -rf "$work/staged"
tree=$work/moved

# Nothing installed names the build or the source tree, binaries included. A sanitized build is
# the exception for its programs and libraries: the sanitizers keep each instrumented source's
# path so that their reports can name it, and that path is as the compiler was given it.
if named=$(grep -rlaF -e "$build" -e "$source/" "$tree"); then
  if grep -qx 'PELORIN_SANITIZE:BOOL=ON' "$build/CMakeCache.txt"; then
    named=$(while read -r file; do
      if [ "$(head -c 4 "$file")" != $'\x7fELF' ] || grep -qaF "$build" "$file"; then echo "$file"; fi
    done <<<"$named")
  fi
  [ -z "$named" ] || fail "installed files name the build or source tree: $named"
fi

# The layout, and every program's libraries found inside the tree through its RUNPATH.
for program in pelorin corvane rtfdump pelorin-desktop; do
  [ -x "$tree/bin/$program" ] || fail "bin/$program is not installed"
done
for file in share/pelorin/Templates/Pelorin.ppa share/pelorin/Templates/Segmentation.srx \
            share/pelorin/samples/Pelorin-sample.pptx share/pelorin/samples/sample-memory.cvm \
            lib/pelorin/libPelorinP.so lib/pelorin/libcorvane_pg.so; do
  [ -f "$tree/$file" ] || fail "$file is not installed"
done
# The libraries too: the tools' fronts load their command libraries, which bring the rest.
for binary in "$tree"/bin/* "$tree"/lib/pelorin/*.so; do
  runpath=$(readelf -d "$binary" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]/\1/p')
  case $binary in
    "$tree"/bin/*) wanted='$ORIGIN/../lib/pelorin' ;;
    *) wanted='$ORIGIN' ;;
  esac
  [ -z "$runpath" ] || [ "$runpath" = "$wanted" ] || fail "$binary has RUNPATH $runpath"
  libraries=$(env -u LD_LIBRARY_PATH ldd "$binary")
  if grep -q "not found" <<<"$libraries"; then fail "$binary: $libraries"; fi
  while read -r library path; do
    if [ -e "$tree/lib/pelorin/$library" ] && [ "$(realpath "$path")" != "$tree/lib/pelorin/$library" ]; then
      fail "$binary takes $library from $path"
    fi
  done < <(sed -n 's/^\s*\(lib[^ ]*\) => \([^ ]*\) .*/\1 \2/p' <<<"$libraries")
done

# A sanitized build's leak suppressions live in the source tree, which is out of reach below:
# the programs read a copy.
if [[ "${LSAN_OPTIONS:-}" =~ suppressions=([^:]+) ]]; then
  cp "${BASH_REMATCH[1]}" "$work/lsan.supp"
  export LSAN_OPTIONS=${LSAN_OPTIONS/${BASH_REMATCH[1]}/$work/lsan.supp}
fi

# The installed programs on the installed samples, as a user with a home of their own and the
# trace log switched on, where the build and source trees cannot be reached.
home=$work/home
mkdir -p "$home/.config/pelorin"
printf '[Log]\nLog=True\n' >"$home/.config/pelorin/VADirazo.ini"
cat >"$work/run-installed.sh" <<SCRIPT
set -euo pipefail
export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share XDG_STATE_HOME=$home/.local/state
export XDG_RUNTIME_DIR=$work/runtime
mkdir -p -m 0700 \$XDG_RUNTIME_DIR
unset LD_LIBRARY_PATH
cd $work
samples=$tree/share/pelorin/samples
$tree/bin/pelorin typelib | grep "^library PelorinP " >/dev/null
$tree/bin/corvane info \$samples/sample-memory.cvm | grep "^units: [1-9]" >/dev/null
$tree/bin/pelorin translate \$samples/Pelorin-sample.pptx --memory \$samples/sample-memory.cvm --out $work/translated.pptx
test -s $work/translated.pptx
# The commands on presentation files, from their own library.
$tree/bin/pelorin pseudo \$samples/Pelorin-sample.pptx $work/pseudo.pptx | grep "pseudo-translated into" >/dev/null
$tree/bin/pelorin text $work/pseudo.pptx | grep "\\[" >/dev/null
QT_QPA_PLATFORM=offscreen $tree/bin/pelorin-desktop \$samples/Pelorin-sample.pptx --memory \$samples/sample-memory.cvm \
  --quit-when-shown 2>/dev/null | grep "^pelorin-desktop: shown: Pelorin-sample.pptx" >/dev/null
# As the launcher opens a deck: no memory named, the user's own is made.
QT_QPA_PLATFORM=offscreen $tree/bin/pelorin-desktop \$samples/Pelorin-sample.pptx --quit-when-shown >/dev/null 2>&1
test -s $home/.local/share/pelorin/memory.cvm
SCRIPT
mkdir "$work/probe"
if unshare --mount sh -c "mount -t tmpfs none '$work/probe'" 2>/dev/null; then
  # An empty file system over each tree: what the programs need must come from the install.
  unshare --mount bash -c "mount -t tmpfs none '$build' && mount -t tmpfs none '$source' &&
    bash -x '$work/run-installed.sh'" >"$work/installed.txt" 2>&1 ||
    fail "the installed programs failed with the build tree out of reach: $(cat "$work/installed.txt")"
else
  echo "note: no mount namespace here; the programs run with the build tree in place" >&2
  bash -x "$work/run-installed.sh" >"$work/installed.txt" 2>&1 ||
    fail "the installed programs failed: $(cat "$work/installed.txt")"
fi
# Installed, the trace log is the user's, not written into the installed tree.
[ -s "$home/.local/state/pelorin/LogFile.txt" ] || fail "no trace log in \$XDG_STATE_HOME/pelorin"
if found=$(find "$tree" -name LogFile.txt | grep .); then fail "trace log in the installed tree: $found"; fi

# The desktop's tools accept the launcher, the metadata and the file type.
desktop-file-validate "$tree/share/applications/com.veskar.Pelorin.desktop"
appstreamcli validate --no-net --explain "$tree/share/metainfo/com.veskar.Pelorin.metainfo.xml" >"$work/appstream.txt" ||
  fail "appstreamcli: $(cat "$work/appstream.txt")"
cp -r "$tree/share/mime" "$work/mime"
XDG_DATA_DIRS=$work update-mime-database "$work/mime" 2>"$work/mime.txt"
[ ! -s "$work/mime.txt" ] || fail "update-mime-database: $(cat "$work/mime.txt")"
grep -q "application/x-corvane-memory:\*\.cvm" "$work/mime/globs" || fail "no glob for the memory's file type"

# Every manual page renders without a warning, and lists what --help lists.
for page in "$tree"/share/man/man1/*.1.gz; do
  MANWIDTH=80 man --warnings -l "$page" >"$work/page.txt" 2>"$work/warnings.txt" || fail "man -l $page"
  [ ! -s "$work/warnings.txt" ] || fail "$page: $(cat "$work/warnings.txt")"
  [ -s "$work/page.txt" ] || fail "$page renders empty"
done
for program in pelorin corvane rtfdump; do
  page=$(zcat "$tree/share/man/man1/$program.1.gz")
  for command in $("$tree/bin/$program" --help | sed -n '/^commands:/,/^$/s/^  \([a-z-]*\) .*/\1/p'); do
    grep -qx "\.SS $command" <<<"$page" || fail "man $program does not describe $command"
  done
done

# The completions are sound scripts that complete the programs' own commands and options.
for script in "$tree"/share/bash-completion/completions/*; do bash -n "$script" || fail "bash -n $script"; done
completed=$(bash -c "source '$tree/share/bash-completion/completions/pelorin'
  COMP_WORDS=(pelorin tr); COMP_CWORD=1; _pelorin; echo \"\${COMPREPLY[*]}\"
  COMP_WORDS=(pelorin translate --me); COMP_CWORD=2; _pelorin; echo \"\${COMPREPLY[*]}\"")
[ "$completed" = $'translate\n--memory' ] || fail "bash completion gave: $completed"
if command -v zsh >/dev/null; then
  for script in "$tree"/share/zsh/vendor-completions/_*; do zsh -n "$script" || fail "zsh -n $script"; done
fi
echo "installed tree: ok"

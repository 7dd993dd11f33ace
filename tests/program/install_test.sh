#!/usr/bin/env bash
# Installs Zahlwerk into a scratch prefix and packs it as a .deb, then checks that both hold
# exactly the program, its desktop entry, its icons, its metainfo, its manual page and its Debian
# copyright and changelog; that the desktop entry, the metainfo and the manual page pass their
# validators; that the program is built hardened; that the same build packs to the same bytes;
# that two copies of the source in other folders, their files of other times, build the same
# package byte for byte; and that lintian finds nothing to warn about.
# Usage: install_test.sh BUILD_DIR TIP_PERIOD_MS
set -euo pipefail

build=$1
period=$2
app=org.zahlwerk.Zahlwerk

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

[[ -x $build/zahlwerk ]] || fail "$build/zahlwerk is not built; build the project before running this test"
for tool in cmake cpack desktop-file-validate appstreamcli dpkg-deb dpkg-shlibdeps git lintian man readelf; do
  command -v "$tool" >/dev/null || fail "$tool is missing; scripts/ensure-packages.sh installs it"
done

work=$(mktemp -d "$build/install-test.XXXXXX")
trap 'rm -rf "$work"' EXIT

icons=()
for size in 16 22 24 32 48 64 128 256; do icons+=("share/icons/hicolor/${size}x$size/apps/$app.png"); done
expected=$(printf '%s\n' \
  games/zahlwerk \
  "share/applications/$app.desktop" \
  "${icons[@]}" \
  "share/icons/hicolor/scalable/apps/$app.svg" \
  "share/metainfo/$app.metainfo.xml" \
  share/man/man6/zahlwerk.6.gz \
  share/doc/zahlwerk/changelog.gz \
  share/doc/zahlwerk/copyright | sort)

cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" ||
  { cat "$work/install.log" >&2; fail "cmake --install failed"; }
prefix=$work/prefix
installed=$(cd "$prefix" && find . -not -type d | sed 's|^\./||' | sort)
[[ $installed == "$expected" ]] ||
  fail "installed files differ from the expected ones:"$'\n'"$(diff <(echo "$expected") <(echo "$installed"))"
[[ -x $prefix/games/zahlwerk ]] || fail "games/zahlwerk is not executable"

desktop=$prefix/share/applications/$app.desktop
metainfo=$prefix/share/metainfo/$app.metainfo.xml
report=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $report"
[[ -z $report ]] || fail "desktop-file-validate complains: $report"
report=$(appstreamcli validate --pedantic --no-net "$metainfo" 2>&1) || fail "appstreamcli validate: $report"
# A software centre shows the developer AppStream reads from the metainfo, in Debian 12's version
# as in later ones.
appstreamcli convert --format=yaml "$metainfo" "$work/metainfo.yml" >/dev/null 2>&1 ||
  fail "appstreamcli cannot convert the metainfo"
grep -iA3 '^developer' "$work/metainfo.yml" | grep -q 'C: [^ ]' || fail "AppStream finds no developer in the metainfo"
grep -q '<release version="'"$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"'"' "$metainfo" ||
  fail "the metainfo has no release entry for the project's version"
for size in 16 22 24 32 48 64 128 256; do
  [[ $(file -b "$prefix/share/icons/hicolor/${size}x$size/apps/$app.png") == "PNG image data, $size x $size,"* ]] ||
    fail "the ${size}x$size icon is not a $size x $size PNG"
done

# The manual page renders without a warning from man's formatter.
report=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$prefix/share/man/man6/zahlwerk.6.gz" 2>&1 >"$work/man.txt") ||
  fail "man cannot render the manual page: $report"
[[ -z $report ]] || fail "the manual page has formatting warnings: $report"
grep -q -- '--version' "$work/man.txt" || fail "the manual page does not describe --version"
grep -q 'Ctrl+Q or Ctrl+W' "$work/man.txt" || fail "the manual page does not describe Ctrl+Q and Ctrl+W"
grep -q '^SEE ALSO' "$work/man.txt" || fail "the manual page has no SEE ALSO"
# The manual page, the metainfo and the changelog give the tip period the program has.
zcat "$prefix/share/doc/zahlwerk/changelog.gz" >"$work/changelog"
for file in "$work/man.txt" "$metainfo" "$work/changelog"; do
  grep -q "@[A-Z_]*@" "$file" && fail "a placeholder is left in $(grep -o "@[A-Z_]*@" "$file" | head -1)"
  tr '\n' ' ' <"$file" | grep -Eq "[Ee]very +$period +milliseconds" || fail "$file does not say every $period milliseconds"
done
zcat "$prefix/share/doc/zahlwerk/changelog.gz" | head -1 | grep -q "^zahlwerk ($(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt"))" ||
  fail "the changelog does not open with the project's version"
report=$(appstreamcli validate-tree --no-net "$prefix" 2>&1) || fail "appstreamcli validate-tree: $report"

# validate-tree ties the metainfo to its file name and desktop entry; nothing checks that the
# entry names the installed icon and program.
entry() { sed -n "s/^$1=//p" "$desktop"; }
[[ $(entry Icon) == "$app" ]] || fail "the desktop entry's Icon is '$(entry Icon)', not $app"
program=$(entry Exec | cut -d' ' -f1)
[[ -n $program && -f $prefix/games/$program && -x $prefix/games/$program ]] ||
  fail "the desktop entry's Exec '$(entry Exec)' is not an installed program"

# Packs as a packager would who has not set SOURCE_DATE_EPOCH; prints the .deb's path.
pack() {
  env -u SOURCE_DATE_EPOCH cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/$1" >"$work/$1.log" 2>&1 ||
    { cat "$work/$1.log" >&2; fail "cpack -G DEB failed"; }
  local debs=("$work/$1"/*.deb)
  if ((${#debs[@]} != 1)) || [[ ! -f ${debs[0]} ]]; then fail "cpack made no single .deb: ${debs[*]}"; fi
  echo "${debs[0]}"
}
deb=$(pack package)
# The same build packed again a second later gives the same bytes, its time stamps those of
# the source's last commit.
sleep 1.1
again=$(pack package-again)
cmp -s "$deb" "$again" || fail "two packages of the same build differ: $(cmp "$deb" "$again")"
source=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build/CMakeCache.txt")
if commit_date=$(git -C "$source" log -1 --format=%ct 2>/dev/null); then
  stamps=$(dpkg-deb --fsys-tarfile "$deb" | TZ=UTC0 tar -tv --full-time | awk '{ print $4 " " $5 }' | sort -u)
  expected_stamp=$(TZ=UTC0 date -d "@$commit_date" '+%Y-%m-%d %H:%M:%S')
  [[ $stamps == "$expected_stamp" ]] ||
    fail "the package's files are not all dated $expected_stamp, the last commit's date: $stamps"
fi

listing=$(dpkg-deb -c "$deb")
packed=$(awk '$1 !~ /^d/ { print $6 }' <<<"$listing" | sed 's|^\./usr/||' | sort)
[[ $packed == "$expected" ]] ||
  fail "the package's files under /usr differ from the expected ones:"$'\n'"$(diff <(echo "$expected") <(echo "$packed"))"
grep -q '^-rwxr-xr-x .* \./usr/games/zahlwerk$' <<<"$listing" || fail "the packaged /usr/games/zahlwerk is not executable"

field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == zahlwerk ]] || fail "the package is called '$(field Package)'"
[[ $(field Section) == games ]] || fail "the package's section is '$(field Section)'"
[[ -n $(field Maintainer) ]] || fail "the package has no maintainer"
[[ -n $(field Description) ]] || fail "the package has no description"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[[ $(field Version) == "$version" ]] || fail "the package's version is '$(field Version)', the project's $version"
[[ $(field Depends) =~ (^|[ ,])libqt6widgets6([ ,]|$) ]] ||
  fail "the package does not depend on libqt6widgets6: Depends: $(field Depends)"

[[ $(field Depends) =~ (^|[ ,])fonts-liberation2([ ,]|$) ]] ||
  fail "the package does not depend on the ticket's font: Depends: $(field Depends)"
[[ $(field Recommends) == "qt6-wayland, qt6-translations-l10n" ]] ||
  fail "the package recommends '$(field Recommends)', not qt6-wayland and qt6-translations-l10n"

# Debian's hardening: position-independent, full RELRO with immediate binding, the stack protector
# and the fortified library calls.
dpkg-deb -x "$deb" "$work/unpacked"
binary=$work/unpacked/usr/games/zahlwerk
readelf -h "$binary" | grep -q 'Type: *DYN' || fail "the program is not position-independent"
readelf -lW "$binary" | grep -q GNU_RELRO || fail "the program has no RELRO segment"
readelf -dW "$binary" | grep -q 'FLAGS.*BIND_NOW' || fail "the program does not bind immediately"
symbols=$(readelf --dyn-syms -W "$binary")
grep -q __stack_chk_fail <<<"$symbols" || fail "the program has no stack protector"
grep -qE '__[a-z]+_chk@' <<<"$symbols" || fail "the program calls no fortified library function"

# Two copies of the source, in folders of different names and lengths and with file times 25 years
# apart, build and pack the same bytes: neither where nor when the build ran gets into the package.
# Only the program is built, without the tests; a copy takes about a minute of one core.
# Copies the files git tracks or would track, as they are in the work tree.
copy_source() {
  mkdir -p "$1"
  (cd "$source" && git ls-files -z --cached --others --exclude-standard | while IFS= read -r -d '' file; do
    [[ ! -e $file && ! -L $file ]] || cp --parents -P -- "$file" "$1" || exit 1
  done)
}
build_copy() {
  copy_source "$1" && find "$1" -exec touch -h -d "$2" {} + &&
    cmake -S "$1" -B "$1/build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
      -DZAHLWERK_PACKAGER="$(field Maintainer)" >"$1.log" 2>&1 &&
    cmake --build "$1/build" --parallel 2 >>"$1.log" 2>&1 &&
    (cd "$1/build" && SOURCE_DATE_EPOCH=$stamp cpack -G DEB >>"$1.log" 2>&1) ||
    { tail -30 "$1.log" >&2; return 1; }
}
stamp=${commit_date:-$(date +%s)}
build_copy "$work/a/src" @1000000000 &
first=$!
build_copy "$work/another-folder/zahlwerk-$version" now &
second=$!
wait "$first" || fail "the first copy of the source does not build or pack"
wait "$second" || fail "the second copy of the source does not build or pack"
copies=("$work/a/src/build/"*.deb "$work/another-folder/zahlwerk-$version/build/"*.deb)
((${#copies[@]} == 2)) || fail "the copies did not make one package each: ${copies[*]}"
programs=("$work/a/src/build/zahlwerk" "$work/another-folder/zahlwerk-$version/build/zahlwerk")
cmp -s "${copies[@]}" || fail "two copies of the source build different packages: $(cmp "${copies[@]}");" \
  "their programs differ in $(cmp -l "${programs[@]}" | wc -l) bytes"
echo "two copies of the source pack the same: $(sha256sum "${copies[@]}" | cut -c1-64 | sort -u)"

# lintian, pedantic: no error and no warning; information and pedantic notes are reported only.
report=$(lintian --pedantic --display-info "$deb" 2>&1 | grep -v 'running with root privileges' || true)
grep -E '^[EW]: ' <<<"$report" && fail "lintian reports errors or warnings:"$'\n'"$report"
[[ -z $report ]] || echo "lintian notes: $report"

echo "installed and packed: ${expected//$'\n'/ }"

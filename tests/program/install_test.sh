#!/usr/bin/env bash
# Installs Zahlwerk into a scratch prefix and packs it as a .deb, then checks that both hold
# exactly the program, its desktop entry, its two icons and its metainfo, and that the desktop
# entry and the metainfo pass their validators.
# Usage: install_test.sh BUILD_DIR
set -euo pipefail

build=$1
app=org.zahlwerk.Zahlwerk

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

[[ -x $build/zahlwerk ]] || fail "$build/zahlwerk is not built; build the project before running this test"
for tool in cmake cpack desktop-file-validate appstreamcli dpkg-deb dpkg-shlibdeps; do
  command -v "$tool" >/dev/null || fail "$tool is missing; scripts/ensure-packages.sh installs it"
done

work=$(mktemp -d "$build/install-test.XXXXXX")
trap 'rm -rf "$work"' EXIT

expected=$(printf '%s\n' \
  bin/zahlwerk \
  "share/applications/$app.desktop" \
  "share/icons/hicolor/32x32/apps/$app.png" \
  "share/icons/hicolor/scalable/apps/$app.svg" \
  "share/metainfo/$app.metainfo.xml" | sort)

cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" ||
  { cat "$work/install.log" >&2; fail "cmake --install failed"; }
prefix=$work/prefix
installed=$(cd "$prefix" && find . -not -type d | sed 's|^\./||' | sort)
[[ $installed == "$expected" ]] ||
  fail "installed files differ from the expected ones:"$'\n'"$(diff <(echo "$expected") <(echo "$installed"))"
[[ -x $prefix/bin/zahlwerk ]] || fail "bin/zahlwerk is not executable"

desktop=$prefix/share/applications/$app.desktop
metainfo=$prefix/share/metainfo/$app.metainfo.xml
report=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $report"
[[ -z $report ]] || fail "desktop-file-validate complains: $report"
report=$(appstreamcli validate --no-net "$metainfo" 2>&1) || fail "appstreamcli validate: $report"
report=$(appstreamcli validate-tree --no-net "$prefix" 2>&1) || fail "appstreamcli validate-tree: $report"

# validate-tree ties the metainfo to its file name and desktop entry; nothing checks that the
# entry names the installed icon and program.
entry() { sed -n "s/^$1=//p" "$desktop"; }
[[ $(entry Icon) == "$app" ]] || fail "the desktop entry's Icon is '$(entry Icon)', not $app"
program=$(entry Exec | cut -d' ' -f1)
[[ -n $program && -f $prefix/bin/$program && -x $prefix/bin/$program ]] ||
  fail "the desktop entry's Exec '$(entry Exec)' is not an installed program"

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/package" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack -G DEB failed"; }
debs=("$work"/package/*.deb)
if ((${#debs[@]} != 1)) || [[ ! -f ${debs[0]} ]]; then fail "cpack made no single .deb: ${debs[*]}"; fi
deb=${debs[0]}

listing=$(dpkg-deb -c "$deb")
packed=$(awk '$1 !~ /^d/ { print $6 }' <<<"$listing" | sed 's|^\./usr/||' | sort)
[[ $packed == "$expected" ]] ||
  fail "the package's files under /usr differ from the expected ones:"$'\n'"$(diff <(echo "$expected") <(echo "$packed"))"
grep -q '^-rwxr-xr-x .* \./usr/bin/zahlwerk$' <<<"$listing" || fail "the packaged /usr/bin/zahlwerk is not executable"

field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == zahlwerk ]] || fail "the package is called '$(field Package)'"
[[ $(field Section) == games ]] || fail "the package's section is '$(field Section)'"
[[ -n $(field Maintainer) ]] || fail "the package has no maintainer"
[[ -n $(field Description) ]] || fail "the package has no description"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[[ $(field Version) == "$version" ]] || fail "the package's version is '$(field Version)', the project's $version"
[[ $(field Depends) =~ (^|[ ,])libqt6widgets6([ ,]|$) ]] ||
  fail "the package does not depend on libqt6widgets6: Depends: $(field Depends)"

echo "installed and packed: ${expected//$'\n'/ }"

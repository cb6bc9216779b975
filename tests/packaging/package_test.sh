#!/usr/bin/env bash
# The Debian package, made from this build: its files, its dependencies, and its programs run
# from the unpacked package (the engine found in the package's own folder).
# Usage: package_test.sh BUILD_DIR SCHOOL.horario
set -euo pipefail
build=$1
school=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpack --config "$build/CPackConfig.cmake" -B "$work/out" >/dev/null
deb=$(ls "$work"/out/calvara_*_amd64.deb)
fail() { echo "FALHOU: $*" >&2; exit 1; }

files=$(dpkg-deb -c "$deb" | awk '{print $6}')
for want in ./usr/bin/calvara ./usr/bin/calvara-cli ./usr/lib/calvara/calvara-solver \
  ./usr/share/applications/calvara.desktop ./usr/share/icons/hicolor/256x256/apps/calvara.png \
  ./usr/share/mime/packages/calvara.xml; do
  grep -qx -- "$want" <<<"$files" || fail "falta $want no pacote"
done

depends=$(dpkg-deb -f "$deb" Depends)
for want in libqt6webenginewidgets6 libqt6webenginecore6-bin qt6-qpa-plugins qt6-translations-l10n qt6-image-formats-plugins fonts-liberation2 libstdc++6; do
  grep -q "\b$want\b" <<<"$depends" || fail "Depends não nomeia $want: $depends"
done
# Every library the programs link directly comes from a package that Depends names.
dpkg-deb -x "$deb" "$work/root"
for program in "$work"/root/usr/bin/* "$work"/root/usr/lib/calvara/*; do
  paths=$(ldd "$program")
  for needed in $(objdump -p "$program" | awk '/NEEDED/{print $2}'); do
    lib=$(awk -v n="$needed" '$1 == n && $3 ~ /^\// {print $3}' <<<"$paths")
    [ -n "$lib" ] || fail "$(basename "$program"): $needed não encontrada"
    owner=$(dpkg -S "$(readlink -f "$lib")" 2>/dev/null | head -n1 | cut -d: -f1) || true
    [ -n "$owner" ] || owner=$(dpkg -S "$lib" 2>/dev/null | head -n1 | cut -d: -f1) || true
    [ -n "$owner" ] || fail "$(basename "$program"): nenhum pacote tem $lib"
    # The sanitizers' runtime belongs to the compiler: only the test build links it.
    case "$owner" in libasan* | libubsan*) continue ;; esac
    grep -q "\b$owner\b" <<<"$depends" ||
      fail "$(basename "$program") usa $lib de $owner, que Depends não nomeia"
  done
done

desktop=$work/root/usr/share/applications/calvara.desktop
grep -qx 'Exec=calvara %f' "$desktop" || fail "Exec sem %f"
grep -qx 'MimeType=application/x-calvara-horario;' "$desktop" || fail "MimeType em falta"
grep -q 'pattern="\*.horario"' "$work/root/usr/share/mime/packages/calvara.xml" || fail "glob em falta"

# The command line tool of the package solves a school with the package's engine.
"$work/root/usr/bin/calvara-cli" solve "$school" --time-limit 2 -o "$work/solved.horario" >"$work/solve.log" 2>&1 ||
  fail "calvara-cli solve: $(tail -n 3 "$work/solve.log")"
grep -q '0 conflito(s)' "$work/solve.log" || fail "sem horário: $(tail -n 3 "$work/solve.log")"
echo "pacote $(basename "$deb"): ficheiros, dependências e programas certos"

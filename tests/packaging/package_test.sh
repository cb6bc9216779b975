#!/usr/bin/env bash
# The Debian package, made from a Release build as users get it: lintian finds no error, no
# warning and no hardening tag; it holds the programs, their manual pages, its papers and the
# icons, and names what it needs; its programs run from the unpacked package (the engine found in
# the package's own folder).
# Usage: package_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FALHOU: $*" >&2
  exit 1
}

cpack --config "$build/CPackConfig.cmake" -B "$work/out" >/dev/null
deb=$(ls "$work"/out/calvara_*_amd64.deb)

# lintian tells its info tags too (-I); as root it first says it would rather not be.
lintian -I --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 || fail "lintian: $(cat "$work/lintian.log")"
if grep -v 'root privileges' "$work/lintian.log" | grep -E '^[EW]: |hardening'; then
  fail "lintian: $(cat "$work/lintian.log")"
fi

files=$(dpkg-deb -c "$deb" | awk '{print $6}')
wanted=(./usr/bin/calvara ./usr/bin/calvara-cli ./usr/lib/calvara/calvara-solver
  ./usr/share/man/man1/calvara.1.gz ./usr/share/man/man1/calvara-cli.1.gz
  ./usr/share/doc/calvara/copyright ./usr/share/doc/calvara/changelog.gz
  ./usr/share/applications/calvara.desktop ./usr/share/mime/packages/calvara.xml
  ./usr/share/icons/hicolor/scalable/apps/calvara.svg
  ./usr/share/icons/hicolor/scalable/mimetypes/application-x-calvara-horario.svg)
for size in 16 22 24 32 48 64 128 256 512; do
  wanted+=("./usr/share/icons/hicolor/${size}x$size/apps/calvara.png"
    "./usr/share/icons/hicolor/${size}x$size/mimetypes/application-x-calvara-horario.png")
done
for want in "${wanted[@]}"; do
  grep -qx -- "$want" <<<"$files" || fail "falta $want no pacote"
done

depends=$(dpkg-deb -f "$deb" Depends)
for want in libqt6webenginewidgets6 libqt6webenginecore6-bin qt6-qpa-plugins qt6-translations-l10n \
  qt6-image-formats-plugins xdg-utils fonts-liberation2 libstdc++6; do
  grep -q "\b$want\b" <<<"$depends" || fail "Depends não nomeia $want: $depends"
done
# Every library the programs link directly comes from a package that Depends names.
root=$work/root
dpkg-deb -x "$deb" "$root"
for program in "$root"/usr/bin/* "$root"/usr/lib/calvara/*; do
  paths=$(ldd "$program")
  for needed in $(objdump -p "$program" | awk '/NEEDED/{print $2}'); do
    # "NAME => /path (…)", or "/path (…)" for the dynamic loader.
    lib=$(awk -v n="$needed" '$1 == n && $3 ~ /^\// {print $3} $1 ~ ("/" n "$") {print $1}' <<<"$paths")
    [ -n "$lib" ] || fail "$(basename "$program"): $needed não encontrada"
    owner=$(dpkg -S "$(readlink -f "$lib")" 2>/dev/null | head -n1 | cut -d: -f1) || true
    [ -n "$owner" ] || owner=$(dpkg -S "$lib" 2>/dev/null | head -n1 | cut -d: -f1) || true
    [ -n "$owner" ] || fail "$(basename "$program"): nenhum pacote tem $lib"
    grep -q "\b$owner\b" <<<"$depends" ||
      fail "$(basename "$program") usa $lib de $owner, que Depends não nomeia"
  done
done

desktop=$root/usr/share/applications/calvara.desktop
for line in 'Exec=calvara %f' 'MimeType=application/x-calvara-horario;' \
  'StartupWMClass=org.calvara.horarios'; do
  grep -qx "$line" "$desktop" || fail "o atalho não tem $line"
done
grep -q '^Keywords=' "$desktop" || fail "o atalho não tem Keywords"
mime=$root/usr/share/mime/packages/calvara.xml
grep -q 'pattern="\*.horario"' "$mime" || fail "glob em falta"
grep -q '<icon name="application-x-calvara-horario"/>' "$mime" || fail "ícone do tipo em falta"

version=$(dpkg-deb -f "$deb" Version)
logged=$(zcat "$root/usr/share/doc/calvara/changelog.gz" | dpkg-parsechangelog -l- -S Version)
[ "$logged" = "$version" ] || fail "o changelog vai em $logged, o pacote em $version"
# The copyright file names every npm package compiled into the window (types need no paper).
copyright=$root/usr/share/doc/calvara/copyright
while read -r folder; do
  name=${folder#"$source/ui/node_modules/"}
  case "$name" in @types/*) continue ;; esac
  grep -qF " ui/node_modules/$name/*" "$copyright" || grep -qF "Files: ui/node_modules/$name/*" "$copyright" ||
    fail "o copyright não nomeia $name"
done < <(cd "$source/ui" && npm ls --omit=dev --all --parseable 2>/dev/null | sed 1d | sort -u)

# The programs of the package: their help, and a solve with the package's engine.
for program in calvara calvara-cli; do
  help=$("$root/usr/bin/$program" --help) || fail "$program --help saiu com $?"
  [[ $help == "Uso: $program "* ]] || fail "$program --help: $(head -n1 <<<"$help")"
done
export XDG_DATA_HOME=$work/dados XDG_CACHE_HOME=$work/cache
"$root/usr/bin/calvara-cli" solve "$source/tests/fixtures/small-school.horario" --time-limit 5 \
  -o "$work/solved.horario" >"$work/solve.log" 2>&1 || fail "calvara-cli solve: $(tail -n 3 "$work/solve.log")"
grep -q 'Completo · .* · Sem conflitos' "$work/solve.log" || fail "sem horário: $(tail -n 3 "$work/solve.log")"
echo "pacote $(basename "$deb"): lintian limpo; ficheiros, dependências e programas certos"

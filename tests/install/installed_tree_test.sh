#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Installs the built programs into a scratch prefix and checks what a user
# gets: the programs run from there and convert a deck, the desktop entry is
# valid, the manual page renders and documents every option of --help, and
# the bash completion offers them.
# Usage: installed_tree_test.sh BUILD_DIR TEST_DECKS_DIR VERSION
set -euo pipefail
build=$1
decks=$2
version=$3

scratch=$(mktemp -d "${TMPDIR:-/tmp}/slidemint-installed-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

cmake --install "$build" --prefix "$prefix" >/dev/null
for file in bin/slidemint bin/slidemint-gui share/applications/slidemint.desktop \
    share/icons/hicolor/scalable/apps/slidemint.svg share/man/man1/slidemint.1.gz \
    share/man/man1/slidemint-gui.1.gz share/bash-completion/completions/slidemint \
    share/doc/slidemint/copyright share/doc/slidemint/changelog.gz lib/systemd/system/slidemint.service; do
    [ -e "$prefix/$file" ] || fail "not installed: $file"
done

# The programs start from the prefix and need nothing of the build tree.
for program in slidemint slidemint-gui; do
    if readelf -d "$prefix/bin/$program" | grep -E 'R(UN)?PATH' | grep -qF "$build"; then
        fail "$program's run path points into the build tree"
    fi
done
[ "$("$prefix/bin/slidemint" --version)" = "slidemint $version" ] || fail "slidemint --version"
# The documents that carry the version too: bumped together with the project.
for page in slidemint.1.gz slidemint-gui.1.gz; do
    zcat "$prefix/share/man/man1/$page" | grep -q "^\.TH .*\"Slidemint $version\"" || fail "$page names another version"
done
zcat "$prefix/share/doc/slidemint/changelog.gz" | head -1 | grep -qF "slidemint ($version)" ||
    fail "the changelog's latest entry is not $version"
QT_QPA_PLATFORM=offscreen "$prefix/bin/slidemint-gui" --help | grep -q -- --screenshot ||
    fail "slidemint-gui --help"

# The desktop entry: valid, starting the installed window with its icon.
desktop=$prefix/share/applications/slidemint.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate"
grep -qx 'Exec=slidemint-gui %F' "$desktop" || fail "the entry does not start slidemint-gui with files"
grep -qx 'Icon=slidemint' "$desktop" || fail "the entry's icon is not the installed one"
grep -q '^MimeType=.*application/vnd.ms-powerpoint;' "$desktop" || fail "the entry does not open .ppt files"

# The manual page renders without a warning and names every option of --help.
page=$prefix/share/man/man1/slidemint.1.gz
rendered=$(MANWIDTH=80 man --warnings -l "$page" 2>"$scratch/man-warnings")
[ ! -s "$scratch/man-warnings" ] || fail "man warns: $(cat "$scratch/man-warnings")"
for section in NAME SYNOPSIS OPTIONS "EXIT STATUS" EXAMPLES; do
    grep -qx "$section" <<<"$rendered" || fail "the manual page has no $section"
done
options=$("$prefix/bin/slidemint" convert --help | grep -oE -- '--[a-z][a-z-]+' | sort -u)
[ "$(wc -l <<<"$options")" -ge 15 ] || fail "too few options in --help: $options"
source_text=$(zcat "$page")
for option in $options; do
    grep -qF -- "${option//-/\\-}" <<<"$source_text" || fail "the manual page does not name $option"
done

# The completion offers the same options, the quality words and the commands.
completion=$prefix/share/bash-completion/completions/slidemint
complete_words() {
    bash -c 'shopt -s extglob; source "$1"; shift
             COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); _slidemint; printf "%s\n" "${COMPREPLY[@]}"' \
        complete "$completion" "$@"
}
offered=$(complete_words slidemint convert --)
for option in $options; do
    grep -qx -- "$option" <<<"$offered" || fail "the completion does not offer $option"
done
[ "$(complete_words slidemint convert -q "" | sort | tr '\n' ' ')" = "default high normal very-high " ] ||
    fail "the completion does not offer the quality words"
[ "$(complete_words slidemint "" | tr '\n' ' ')" = "convert watch serve --help --version " ] ||
    fail "the completion does not offer the commands"
# The service's options: in the manual page and offered by the completion.
serve_options=$("$prefix/bin/slidemint" serve --help | grep -oE -- '--[a-z][a-z-]+' | sort -u)
[ "$(wc -l <<<"$serve_options")" -ge 9 ] || fail "too few options in serve --help: $serve_options"
offered=$(complete_words slidemint serve --)
for option in $serve_options; do
    grep -qF -- "${option//-/\\-}" <<<"$source_text" || fail "the manual page does not name $option"
    grep -qx -- "$option" <<<"$offered" || fail "the completion does not offer serve's $option"
done

# The installed command converts a deck, and leaves nothing in its temporary folder.
[ -f "$decks/SampleShow.ppt" ] || fail "the test decks are not built: $decks/SampleShow.ppt"
mkdir -p "$scratch/tmp" "$scratch/home"
# In a sanitizer build: UNO's type getters keep their descriptions for the
# process's life (see tests/cli/command_fixture.hpp).
echo "leak:cppu_detail_getUnoType" >"$scratch/lsan.supp"
(cd "$scratch" && PATH="$prefix/bin:$PATH" HOME="$scratch/home" TMPDIR="$scratch/tmp" \
    LSAN_OPTIONS="print_suppressions=0:suppressions=$scratch/lsan.supp" \
    slidemint convert --toc "$decks/SampleShow.ppt") || fail "slidemint convert"
pdf=$scratch/home/Export/SampleShow.pdf
pdfinfo "$pdf" | grep -q '^Pages: *2$' || fail "the PDF does not have 2 pages"
qpdf --check "$pdf" >/dev/null || fail "qpdf --check"
[ -z "$(ls -A "$scratch/tmp")" ] || fail "left in the temporary folder: $(ls -A "$scratch/tmp")"
echo "installed tree OK"

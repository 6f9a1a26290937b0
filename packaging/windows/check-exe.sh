#!/bin/sh
# Checks that the Windows program is one self-contained GUI executable: no
# bigger than 15 MB, importing only DLLs that Windows itself ships, carrying
# its icon, manifest and the given version, loaded at a random address with
# non-executable data, and with no link time in its header.
# Usage: sh packaging/windows/check-exe.sh PROGRAM.exe VERSION
set -eu

[ $# -eq 2 ] || { echo "usage: sh check-exe.sh PROGRAM.exe VERSION" >&2; exit 2; }
exe=$1
version=$2
here=$(cd "$(dirname "$0")" && pwd)
failed=0
pass() { echo "PASS: $1"; }
fail() { echo "FAIL: $1"; failed=1; }

size=$(wc -c <"$exe")
if [ "$size" -le 15000000 ]; then pass "size $size bytes"; else fail "size $size bytes, over 15 MB"; fi

headers=$(x86_64-w64-mingw32-objdump -p "$exe")
case $headers in
*"(Windows GUI)"*) pass "a GUI program: no console window" ;;
*) fail "not a Windows GUI program" ;;
esac

# ASLR with 64-bit entropy and DEP; ASLR also needs the relocations that a
# stripped .exe could lose.
flags=$(echo "$headers" | sed -n '/^DllCharacteristics/,/^[A-Z]/p')
missing=""
for flag in DYNAMIC_BASE HIGH_ENTROPY_VA NX_COMPAT; do
    case $flags in *"$flag"*) ;; *) missing="$missing $flag" ;; esac
done
x86_64-w64-mingw32-objdump -h "$exe" | grep -q ' \.reloc ' || missing="$missing .reloc"
if [ -z "$missing" ]; then
    pass "ASLR and DEP: DYNAMIC_BASE HIGH_ENTROPY_VA NX_COMPAT, relocations"
else
    fail "ASLR or DEP lacks:$missing"
fi

# The header's TimeDateStamp (its bytes 8 to 11, after the signature, the
# machine and the section count) would make every build differ.
pe=$(od -An -tu4 -j60 -N4 "$exe" | tr -d ' ')
stamp=$(od -An -tu4 -j$((pe + 8)) -N4 "$exe" | tr -d ' ')
if [ "$stamp" -eq 0 ]; then pass "no link time in the header"; else fail "link time $stamp in the header"; fi

# Windows' own libraries and API sets; anything else would have to be shipped
# beside the .exe (a C++ runtime, Qt, winpthread).
system_dlls=" advapi32.dll authz.dll comdlg32.dll d3d11.dll d3d9.dll dwmapi.dll dxgi.dll
gdi32.dll imm32.dll kernel32.dll msvcrt.dll netapi32.dll ole32.dll oleaut32.dll shcore.dll
shell32.dll shlwapi.dll user32.dll userenv.dll uxtheme.dll version.dll winmm.dll ws2_32.dll
wtsapi32.dll comctl32.dll setupapi.dll "
imports=$(echo "$headers" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z' | sort -u)
foreign=""
for dll in $imports; do
    case $dll in
    api-ms-win-*) ;;
    *) case $system_dlls in *[[:space:]]$dll[[:space:]]*) ;; *) foreign="$foreign $dll" ;; esac ;;
    esac
done
if [ -z "$foreign" ]; then
    pass "imports only Windows' own DLLs: $(echo $imports)"
else
    fail "imports DLLs that Windows does not ship:$foreign"
fi

resources=$(wrestool -l "$exe")
for kind in "type=group_icon" "type=version" "--type=24 "; do
    case $resources in
    *"$kind"*) pass "resource $kind" ;;
    *) fail "no resource $kind" ;;
    esac
done
manifest=$(wrestool -x --raw -t24 "$exe")
case $manifest in
*PerMonitorV2*Microsoft.Windows.Common-Controls*|*Microsoft.Windows.Common-Controls*PerMonitorV2*)
    pass "manifest: per-monitor DPI awareness v2, common controls 6" ;;
*) fail "manifest lacks per-monitor DPI awareness v2 or common controls 6" ;;
esac
icons=$(echo "$resources" | grep -c 'type=icon ' || :)
if [ "$icons" -eq 6 ]; then pass "icon in six sizes, 16 to 256 px"; else fail "icon has $icons sizes"; fi
strings=$(wrestool -x --raw -t16 "$exe" | tr -d '\000')
case $strings in
*"ProductName"*"Zarvin Calculator"*"ProductVersion"*) pass "version resource names the product" ;;
*) fail "version resource lacks the product name" ;;
esac
# Explorer shows the numbers, "Apps & features" and installers the texts.
found=$(sh "$here/pe-version.sh" "$exe" | tr '\n' ' ')
if [ "$found" = "$version.0 $version.0 $version $version " ]; then
    pass "version resource says $version"
else
    fail "version resource says $found, not $version"
fi

if [ "$failed" -eq 0 ]; then echo "PASS: $exe"; else echo "FAIL: $exe"; exit 1; fi

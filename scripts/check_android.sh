#!/usr/bin/env bash
# What of the Android build can be checked without the SDK and NDK:
#  - the manifest, packed with the game's assets by Debian's aapt against Debian's framework
#    resources, then read back: OpenGL ES 3 required, portrait, exactly the permissions we ask for;
#  - every C++ translation unit of the phone build, compiled for syntax as Android code with clang
#    and libc++.
set -euo pipefail
cd "$(dirname "$0")/.."

framework=/usr/share/android-framework-res/framework-res.apk
manifest=android/app/src/main/AndroidManifest.xml
work=$(mktemp -d /tmp/peekaboo-android-XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Gradle writes the package (the namespace) and the SDK levels into the manifest; aapt needs them
# written in, taken from the same build file.
gradle_value() { sed -n "s/^ *$1 '\{0,1\}\([^' ]*\)'\{0,1\}$/\1/p" android/app/build.gradle; }
package=$(gradle_value namespace)
min_sdk=$(gradle_value minSdk)
target_sdk=$(gradle_value targetSdk)
[ -n "$package" ] && [ -n "$min_sdk" ] && [ -n "$target_sdk" ] || fail "android/app/build.gradle lacks namespace, minSdk or targetSdk"
# Debian's framework resources are Android 10's, which has no dataExtractionRules attribute (12):
# that line is left out of the packed copy and its rules file is checked on its own below.
grep -q 'android:dataExtractionRules="@xml/data_extraction_rules"' "$manifest" || fail "the manifest names no data extraction rules"
sed -e "s|<manifest |<manifest package=\"$package\" |" \
  -e "s|^\( *\)<application|\1<uses-sdk android:minSdkVersion=\"$min_sdk\" android:targetSdkVersion=\"$target_sdk\" />\n\1<application|" \
  -e '/android:dataExtractionRules=/d' \
  "$manifest" >"$work/AndroidManifest.xml"
aapt package -f -M "$work/AndroidManifest.xml" -S android/app/src/main/res -I "$framework" -A assets -F "$work/peekaboo.apk"

badging=$(aapt dump badging "$work/peekaboo.apk")
grep -q "^package: name='$package'" <<<"$badging" || fail "the package is not $package"
grep -q "uses-gl-es: '0x30000'" <<<"$badging" || fail "OpenGL ES 3.0 is not required"
permissions=$(grep "^uses-permission:" <<<"$badging" | sed "s/.*name='\([^']*\)'.*/\1/" | sort | tr '\n' ' ')
[ "$permissions" = "android.permission.ACCESS_NETWORK_STATE android.permission.INTERNET " ] ||
  fail "permissions asked for: $permissions"
tree=$(aapt dump xmltree "$work/peekaboo.apk" AndroidManifest.xml)
# screenOrientation 1 is portrait.
grep -q "android:screenOrientation(0x0101001e)=(type 0x10)0x1" <<<"$tree" || fail "the activity is not portrait"
contents=$(aapt list "$work/peekaboo.apk")
for asset in assets/levels/index.json assets/fonts/DejaVuSans.ttf assets/shaders/Lit.vert assets/settings.json; do
  grep -qx "$asset" <<<"$contents" || fail "$asset is not packed"
done
# The launcher icon: an adaptive icon of vector layers (Android 8 and newer), the same layers stacked
# before that.
grep -q "^application: label='Peekaboo' icon='res/mipmap[^']*/ic_launcher.xml'" <<<"$badging" || fail "the application has no launcher icon"
for icon in res/mipmap-anydpi-v26/ic_launcher.xml res/mipmap/ic_launcher.xml res/drawable/ic_launcher_foreground.xml res/drawable/ic_launcher_background.xml; do
  grep -qx "$icon" <<<"$contents" || fail "$icon is not packed"
done
grep -q "A: android:icon(0x01010002)=@0x" <<<"$tree" || fail "the application names no icon resource"
# No backup (0x0 is false), and a move to a new phone leaves the analytics identity behind.
grep -q "android:allowBackup(0x01010280)=(type 0x12)0x0" <<<"$tree" || fail "backup is allowed"
python3 - android/app/src/main/res/xml/data_extraction_rules.xml <<'PY' || fail "the data extraction rules let the analytics identity move"
import sys, xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
transfer = {(e.get("domain"), e.get("path")) for e in root.iterfind("device-transfer/exclude")}
cloud = {(e.get("domain"), e.get("path")) for e in root.iterfind("cloud-backup/exclude")}
sys.exit(0 if {("file", "device_id"), ("file", "analytics.jsonl")} <= transfer and ("file", None) in cloud else 1)
PY
echo "manifest: $package, GLES 3 required, portrait, permissions $permissions, adaptive vector icon, no backup"

# Every translation unit of the phone build, compiled for syntax as Android code with Debian's
# clang and libc++ (the NDK's compiler and C++ library, in the versions Debian has): the units are
# those a configure for the android platform takes, with its flags, against the desktop's
# libraries' headers, the JDK's jni.h and a stub of the NDK's log header.
clang_version=16
jdk_include=$(dirname "$(dirname "$(readlink -f "$(command -v javac)")")")/include
[ -f "$jdk_include/jni.h" ] || fail "no jni.h under $jdk_include"
command -v "clang++-$clang_version" >/dev/null || fail "no clang++-$clang_version (scripts/setup.sh installs it)"
build=build/android-check
android_flags="-stdlib=libc++ -D__ANDROID__ -isystem $PWD/tests/android/ndk-stub -isystem $jdk_include -isystem $jdk_include/linux"
cmake -S . -B "$build" -G Ninja -DPEEKABOO_PLATFORM=android -DPEEKABOO_WERROR=ON -DPEEKABOO_TESTS=OFF \
  -DPEEKABOO_BENCH=OFF -DCMAKE_C_COMPILER="clang-$clang_version" -DCMAKE_CXX_COMPILER="clang++-$clang_version" \
  -DCMAKE_CXX_COMPILER_LAUNCHER= -DCMAKE_C_COMPILER_LAUNCHER= -DCMAKE_CXX_FLAGS="$android_flags" >/dev/null
python3 - "$build/compile_commands.json" "$(nproc)" <<'PY'
import concurrent.futures, json, os, shlex, subprocess, sys
entries = json.load(open(sys.argv[1]))

def check(entry):
    args = shlex.split(entry["command"])
    # Compile for syntax only: no object file is written.
    out = []
    skip = False
    for a in args:
        if skip:
            skip = False
        elif a == "-o":
            skip = True
        elif a != "-c":
            out.append(a)
    run = subprocess.run(out + ["-fsyntax-only"], cwd=entry["directory"], capture_output=True, text=True)
    return entry["file"], run.returncode, run.stdout + run.stderr

failed = 0
with concurrent.futures.ThreadPoolExecutor(int(sys.argv[2])) as pool:
    for file, code, text in pool.map(check, entries):
        # A warning counts as a failure: the build treats warnings as errors.
        if code != 0 or text.strip():
            failed += 1
            print(f"FAIL: {file}\n{text}", file=sys.stderr)
android = [e["file"] for e in entries if "/android/" in "/" + os.path.relpath(e["file"])]
if not android:
    print("FAIL: no Android-only unit was compiled", file=sys.stderr)
    failed += 1
if failed:
    sys.exit(1)
print(f"all {len(entries)} translation units of the Android build compile as Android code with clang and libc++, "
      f"among them {len(android)} Android-only")
PY

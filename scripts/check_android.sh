#!/usr/bin/env bash
# What of the Android build can be checked without the SDK and NDK:
#  - the manifest, packed with the game's assets by Debian's aapt against Debian's framework
#    resources, then read back: OpenGL ES 3 required, portrait, exactly the permissions we ask for;
#  - the Android-only C++ sources, compiled for syntax as Android code against the JDK's jni.h,
#    SDL's Android declarations and a stub of the NDK's log header.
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
sed -e "s|<manifest |<manifest package=\"$package\" |" \
  -e "s|^\( *\)<application|\1<uses-sdk android:minSdkVersion=\"$min_sdk\" android:targetSdkVersion=\"$target_sdk\" />\n\1<application|" \
  "$manifest" >"$work/AndroidManifest.xml"
aapt package -f -M "$work/AndroidManifest.xml" -I "$framework" -A assets -F "$work/peekaboo.apk"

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
echo "manifest: $package, GLES 3 required, portrait, permissions $permissions"

jdk_include=$(dirname "$(dirname "$(readlink -f "$(command -v javac)")")")/include
[ -f "$jdk_include/jni.h" ] || fail "no jni.h under $jdk_include"
sources=$(git ls-files '*/android/*.cpp')
[ -n "$sources" ] || fail "no Android sources found"
for src in $sources; do
  c++ -std=c++20 -fsyntax-only -Wall -Wextra -Werror -D__ANDROID__ -I. -Itests/android/ndk-stub \
    -isystem /usr/include/SDL2 -isystem "$jdk_include" -isystem "$jdk_include/linux" "$src"
done
echo "Android sources compile as Android code: $(echo $sources)"

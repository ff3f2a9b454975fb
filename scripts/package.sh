#!/usr/bin/env bash
# package.sh: the Debian package from a clean release build in build-release/, checked by
# lintian (any error fails); prints the .deb's path as the last line.
set -euo pipefail
cd "$(dirname "$0")/.."

# The release build's settings, all here.
build_dir=build-release
configure=(cmake --preset release)  # into build-release/

for tool in cmake cpack dpkg-buildflags dpkg-shlibdeps file lintian; do
    command -v "$tool" >/dev/null || { echo "package.sh: $tool is missing" >&2; exit 1; }
done

# Debian's hardening flags (fortified functions, stack protector, full RELRO, bind now); CMake
# takes them from the environment when it configures a fresh build tree, and the build type's
# own -O3 comes after their -O2.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
CXXFLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
LDFLAGS="$(dpkg-buildflags --get LDFLAGS)"
export CXXFLAGS LDFLAGS

rm -rf "$build_dir"
"${configure[@]}"
cmake --build "$build_dir" -j "$(nproc)"
(cd "$build_dir" && cpack -G DEB)

debs=("$build_dir"/kelvash_*.deb)
[ -f "${debs[0]}" ] || { echo "package.sh: cpack made no .deb" >&2; exit 1; }
deb=$(realpath "${debs[0]}")

# Errors fail; warnings and notes are shown.
lintian --fail-on error --info "$deb"
echo "$deb"

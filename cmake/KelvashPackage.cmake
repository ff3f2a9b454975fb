# The Debian package, made by `cpack` in a release build configured with
# CMAKE_INSTALL_PREFIX=/usr (scripts/package.sh). A native package: version 3.5, no Debian
# revision, with data/changelog as its changelog and data/copyright as its copyright file.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kelvash)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Kelvash developers")
set(CPACK_PACKAGE_CONTACT "Kelvash developers <kelvash@example.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL https://github.com/kelvash/kelvash)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Whatever the umask of the machine that builds it.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_PACKAGE_NAME kelvash)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Kelvash developers <kelvash@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)  # "games" would want the programs in /usr/games
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://github.com/kelvash/kelvash)
# The libraries come from dpkg-shlibdeps; the window's one face is a font package.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-liberation)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "roulette spin tracker with even-money bet suggestions")
set(CPACK_PACKAGE_DESCRIPTION [[
Kelvash is a small always-on-top window for a player at a single-zero
roulette table. The player clicks each spin's number on a board of 37
tiles; Kelvash records it, shows the last eight results in a coloured
strip, judges the even-money bet it suggested last, counts wins and
misses, and lights the next suggestion: 1-18, Even, Red, Black, Odd or
19-36. Every session is kept in a journal, and the spins can be saved
to a text file.

The kelvash-replay command runs saved logs or simulated sessions
through the same rules and compares the results with what chance gives.

No roulette system beats the odds: every spin is independent, and the
house keeps its edge on every bet, suggested or not.]])

include(CPack)

# The Debian package (`make package`, CPack's DEB generator) from the install rules, under
# /usr, from a build of its own (build-deb/: Debian's compiler flags, the program in games/ as
# the games section wants). Its library dependencies are read from the program by
# dpkg-shlibdeps; only the Japanese font the labels need is named, as no library link shows it.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME mirumoko)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${MIRUMOKO_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "casual idle game of cats and magic earthen pots")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Two needs no library link shows: a Japanese font for the labels, and the sound library, which
# the game opens itself when the sound device opens (never in a headless run).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic | fonts-japanese-gothic, libsdl2-mixer-2.0-0")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The long text under the summary (CPack indents each line).
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Mirumoko (ミルモコ) is a casual idle game in Japanese. You keep a small shop
of magic earthen pots: pick how long they simmer and which food goes in, and
cats arrive on the wall clock, also while the game is closed. Tap a pot that
knocks to open it and collect the cat for coins. Letters from the cats raise
your level, an album records every cat and a jewel puzzle pays extra.")
include(CPack)

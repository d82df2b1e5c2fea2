# The game's version and its release date, read by the desktop build (the program's --version,
# the package, the AppStream release) and by the browser build (the name of its offline cache).
# Change them here only.
set(MIRUMOKO_VERSION 1.0.0)
set(MIRUMOKO_RELEASE_DATE 2027-01-03)
# The id the desktop entry, the AppStream file and the launcher icon are named after.
set(MIRUMOKO_APP_ID jp.mirumoko.mirumoko)

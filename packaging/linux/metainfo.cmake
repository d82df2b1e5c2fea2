# Writes the AppStream file from metainfo.xml.in. Read by this folder's CMakeLists.txt and run
# on its own by the install test (cmake -D... -P metainfo.cmake), so both write the same file.
# In: METAINFO_TEMPLATE, METAINFO_OUT, PROJECT_VERSION, MIRUMOKO_RELEASE_DATE, MIRUMOKO_APP_ID,
# MIRUMOKO_SCREENSHOT_URL (where the docs/ pictures are published; empty: no screenshots).

# The README's pictures shown in software centres: file in docs/, then its caption.
set(METAINFO_SCREENSHOTS
    "pot-front.png|Four pots simmering in the shop, the simmer times below"
    "time-dialog.png|Choosing how long the pots simmer and which food goes in"
    "pot-collect.png|Collecting a cat from its pot for coins"
    "albums-01-chara.png|The album of every cat met so far"
    "docs-puzzle-board.png|The jewel puzzle")

set(MIRUMOKO_METAINFO_SCREENSHOTS "")
if(MIRUMOKO_SCREENSHOT_URL)
  if(NOT MIRUMOKO_SCREENSHOT_URL MATCHES "^https://[^ <>&\"']+$")
    message(FATAL_ERROR "MIRUMOKO_SCREENSHOT_URL needs an https:// address without spaces or "
                        "markup characters, not \"${MIRUMOKO_SCREENSHOT_URL}\"")
  endif()
  string(REGEX REPLACE "/+$" "" base "${MIRUMOKO_SCREENSHOT_URL}")
  set(kind default)
  string(APPEND MIRUMOKO_METAINFO_SCREENSHOTS "  <screenshots>\n")
  foreach(entry IN LISTS METAINFO_SCREENSHOTS)
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 picture)
    list(GET parts 1 caption)
    string(APPEND MIRUMOKO_METAINFO_SCREENSHOTS
           "    <screenshot type=\"${kind}\">\n"
           "      <caption>${caption}</caption>\n"
           "      <image type=\"source\">${base}/${picture}</image>\n"
           "    </screenshot>\n")
    set(kind extra)
  endforeach()
  string(APPEND MIRUMOKO_METAINFO_SCREENSHOTS "  </screenshots>\n")
endif()
configure_file(${METAINFO_TEMPLATE} ${METAINFO_OUT} @ONLY)

# The browser build's content: the desktop build's resources folder as it is, but for its PNG
# pictures, which go as lossless WebP (some half the bytes; browsers decode WebP themselves, off
# the game's thread: src/runtime/web/page/mirumoko-pictures.js). The desktop keeps its PNG.
# Each file is a step of its own, so that only a changed picture is encoded again and the build's
# jobs encode side by side. The picture "ja/images/splash.png" goes as "ja/images/splash.webp":
# the game asks for it by its PNG name, and the page finds the WebP beside that name.
#
# mirumoko_web_content(FOLDER OUT_FILES): stages the content in FOLDER (a folder of the build)
# from MIRUMOKO_RESOURCES; OUT_FILES: the staged files, for the steps that pack them.

# cwebp's effort: -z 9 packs the pictures a tenth smaller than -z 6 for some ten times the time
# (about 20 s of four jobs for all of them, a second or two for the largest picture alone); made
# once per changed picture, it is worth every byte a player downloads. -exact keeps the colour of
# fully transparent pixels, which filtering blends into the edges of a picture drawn scaled.
set(MIRUMOKO_WEBP_OPTIONS -quiet -lossless -exact -z 9)

function(mirumoko_web_content folder out_files)
  find_program(CWEBP cwebp)
  if(NOT CWEBP)
    message(FATAL_ERROR "no cwebp to make the browser's pictures: run `make deps-web` "
                        "(scripts/install-deps.sh web installs Debian's webp)")
  endif()
  if(NOT IS_DIRECTORY "${MIRUMOKO_RESOURCES}")
    message(FATAL_ERROR "no resources folder at '${MIRUMOKO_RESOURCES}': build the desktop's "
                        "resources first (`make web` does) and give it as MIRUMOKO_RESOURCES")
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${MIRUMOKO_RESOURCES} ${MIRUMOKO_RESOURCES}/*)
  set(staged "")
  foreach(name ${sources})
    # The art generator's reports are not content.
    if(name MATCHES "(^|/)art-(report\\.json|manifest\\.txt)$")
      continue()
    endif()
    set(source ${MIRUMOKO_RESOURCES}/${name})
    if(name MATCHES "\\.png$")
      string(REGEX REPLACE "\\.png$" ".webp" target_name ${name})
      set(target ${folder}/${target_name})
      get_filename_component(target_folder ${target} DIRECTORY)
      add_custom_command(OUTPUT ${target}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${target_folder}
        COMMAND ${CWEBP} ${MIRUMOKO_WEBP_OPTIONS} ${source} -o ${target}
        DEPENDS ${source}
        COMMENT "WebP ${target_name}" VERBATIM)
    else()
      set(target ${folder}/${name})
      add_custom_command(OUTPUT ${target}
        COMMAND ${CMAKE_COMMAND} -E copy ${source} ${target}
        DEPENDS ${source} VERBATIM)
    endif()
    list(APPEND staged ${target})
  endforeach()

  # A file gone from the resources goes from the content too (this runs again whenever the
  # resources' list of files changes).
  file(GLOB_RECURSE present LIST_DIRECTORIES false ${folder}/*)
  foreach(file ${present})
    if(NOT file IN_LIST staged)
      file(REMOVE ${file})
    endif()
  endforeach()
  set(${out_files} ${staged} PARENT_SCOPE)
endfunction()

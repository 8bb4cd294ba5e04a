# Installs the build into a fresh folder and checks that the program, its desktop entry
# and its icon in every size land where desktop environments look for them, that each
# PNG is as large as its folder says, and that the entry passes desktop-file-validate.
# Run: cmake -DBUILD_DIR=... -DPREFIX=... -DAPP_ID=... -DSIZES="16;32" -P check_install.cmake
file(REMOVE_RECURSE "${PREFIX}")
# An install lists what it wrote in the build's install_manifest.txt, which is how the
# user's own install is uninstalled: this one must not put its list there. Installing
# by component names the list after the component instead, and every rule of ours is in
# CMake's default one.
set(manifest "${BUILD_DIR}/install_manifest.txt")
set(manifest_before "")
if(EXISTS "${manifest}")
  file(READ "${manifest}" manifest_before)
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}" --component Unspecified
  RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
file(REMOVE "${BUILD_DIR}/install_manifest_Unspecified.txt")
if(result)
  message(FATAL_ERROR "cmake --install failed: ${errors}")
endif()
set(manifest_after "")
if(EXISTS "${manifest}")
  file(READ "${manifest}" manifest_after)
endif()
if(NOT manifest_after STREQUAL manifest_before)
  message(FATAL_ERROR "the install changed ${manifest}, the list of the user's own install")
endif()

set(icons "${PREFIX}/share/icons/hicolor")
foreach(file "bin/brindlemoor" "share/applications/${APP_ID}.desktop"
             "share/icons/hicolor/scalable/apps/${APP_ID}.svg")
  if(NOT EXISTS "${PREFIX}/${file}")
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
foreach(size IN LISTS SIZES)
  set(png "${icons}/${size}x${size}/apps/${APP_ID}.png")
  if(NOT EXISTS "${png}")
    message(FATAL_ERROR "not installed: ${png}")
  endif()
  # The width and height of a PNG follow its signature and the IHDR chunk's header.
  file(READ "${png}" header OFFSET 16 LIMIT 8 HEX)
  string(SUBSTRING "${header}" 0 8 width)
  string(SUBSTRING "${header}" 8 8 height)
  math(EXPR width "0x${width}")
  math(EXPR height "0x${height}")
  if(NOT width EQUAL size OR NOT height EQUAL size)
    message(FATAL_ERROR "${png} is ${width}x${height}")
  endif()
endforeach()

execute_process(COMMAND desktop-file-validate "${PREFIX}/share/applications/${APP_ID}.desktop"
  RESULT_VARIABLE result OUTPUT_VARIABLE report ERROR_VARIABLE report)
if(result)
  message(FATAL_ERROR "desktop-file-validate: ${report}")
endif()

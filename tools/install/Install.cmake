# cmake --install build --prefix P lays the game out as a build tree does, under
# P/share/tavok: bin/tavok one level below Assets/ and SourceCode/. P/bin/tavok links to it;
# the game follows the link to its real folder. The data is only read there (the pause capture
# goes to the user's cache folder when it cannot be written beside the data).
include(GNUInstallDirs)
set(TAVOK_SHARE ${CMAKE_INSTALL_DATADIR}/tavok)
# The name software centres know the game by: the metainfo's, the desktop entry's and the
# icons' file names. The command stays `tavok`.
set(TAVOK_APP_ID org.tavok.tavok)

install(TARGETS tavok RUNTIME DESTINATION ${TAVOK_SHARE}/bin)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/Assets/ DESTINATION ${TAVOK_SHARE}/Assets
  PATTERN GameScene.png EXCLUDE)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/SourceCode/Shade/PointLight/
  DESTINATION ${TAVOK_SHARE}/SourceCode/Shade/PointLight
  FILES_MATCHING PATTERN "*.vso" PATTERN "*.pso")
foreach(size 16 24 32 48 64 128 256)
  install(FILES ${CMAKE_SOURCE_DIR}/Assets/Icon/${size}x${size}/tavok.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME ${TAVOK_APP_ID}.png)
endforeach()
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${TAVOK_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/tavok.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The command link and the desktop entry name the prefix given at install time.
file(RELATIVE_PATH TAVOK_LINK_TARGET /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${TAVOK_SHARE}/bin/tavok)
install(CODE "
  set(TAVOK_BINDIR \"${CMAKE_INSTALL_BINDIR}\")
  set(TAVOK_LINK_TARGET \"${TAVOK_LINK_TARGET}\")
  set(TAVOK_SHARE \"${TAVOK_SHARE}\")
  set(TAVOK_DATADIR \"${CMAKE_INSTALL_DATADIR}\")
  set(TAVOK_APP_ID \"${TAVOK_APP_ID}\")
  set(TAVOK_DESKTOP_IN \"${CMAKE_CURRENT_LIST_DIR}/tavok.desktop.in\")")
install(CODE [[
  set(root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
  file(MAKE_DIRECTORY "${root}/${TAVOK_BINDIR}")
  file(CREATE_LINK "${TAVOK_LINK_TARGET}" "${root}/${TAVOK_BINDIR}/tavok" SYMBOLIC)
  # Exec names the installed command in full: a launcher need not have the prefix on its PATH.
  set(exec "${CMAKE_INSTALL_PREFIX}/${TAVOK_BINDIR}/tavok")
  foreach(reserved "\\" "\"" "`" "$")
    string(REPLACE "${reserved}" "\\${reserved}" exec "${exec}")
  endforeach()
  string(REPLACE "%" "%%" exec "${exec}")
  set(TAVOK_EXEC "\"${exec}\"")
  configure_file("${TAVOK_DESKTOP_IN}" "${root}/${TAVOK_DATADIR}/applications/${TAVOK_APP_ID}.desktop" @ONLY)
  message(STATUS "Installing: ${root}/${TAVOK_BINDIR}/tavok -> ${TAVOK_LINK_TARGET}")
  message(STATUS "Installing: ${root}/${TAVOK_DATADIR}/applications/${TAVOK_APP_ID}.desktop")
]])

# `cmake --build build --target deb` packs the Debian package into the build folder, laid out
# as Debian places a game (tools/debian/build-deb.sh).
if(NOT WIN32)
  execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE TAVOK_DEB_ARCH
    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(TAVOK_DEB_ARCH)
    set(TAVOK_DEB ${CMAKE_BINARY_DIR}/tavok_${PROJECT_VERSION}_${TAVOK_DEB_ARCH}.deb)
    set(TAVOK_DEB_COMMAND bash ${CMAKE_SOURCE_DIR}/tools/debian/build-deb.sh ${CMAKE_BINARY_DIR}
      ${PROJECT_VERSION} ${CMAKE_BINARY_DIR})
    add_custom_target(deb COMMAND ${TAVOK_DEB_COMMAND} DEPENDS tavok assets VERBATIM)
  endif()
endif()

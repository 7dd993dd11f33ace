include(GNUInstallDirs)

# Every installed file outside bin/ is named after the application's reverse-DNS id, which is
# also the name that the desktop entry's Icon= and the metainfo's launchable refer to.
set(ZAHLWERK_APP_ID org.zahlwerk.Zahlwerk)
set(zahlwerk_data ${CMAKE_CURRENT_LIST_DIR}/../data)

install(TARGETS zahlwerk RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${zahlwerk_data}/${ZAHLWERK_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${zahlwerk_data}/${ZAHLWERK_APP_ID}.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps)
install(FILES ${zahlwerk_data}/${ZAHLWERK_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${zahlwerk_data}/${ZAHLWERK_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

set(CPACK_PACKAGE_NAME zahlwerk)
set(CPACK_PACKAGE_VENDOR "The Zahlwerk developers")
set(CPACK_PACKAGE_CONTACT "The Zahlwerk developers <zahlwerk@zahlwerk.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "weighted 6-from-49 lottery tips on a ticket")
set(CPACK_PACKAGE_HOMEPAGE_URL https://zahlwerk.org/)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Zahlwerk shows a 6-from-49 lottery ticket in a resizable window, draws a new\n"
       "tip of six numbers every 80 milliseconds and crosses them out in blue. The\n"
       "draw favours high numbers. A click on the ticket freezes the tip; the next\n"
       "click resumes the draw.")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own translations, so that the standard buttons speak the program's language.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-translations-l10n)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_GENERATOR DEB)
include(CPack)

# SPDX-License-Identifier: GPL-3.0-or-later
# Installing Numerello as a desktop program: the executable, the desktop entry, the AppStream
# metadata, the icon in the hicolor theme (drawn from the program's own artwork), the Debian
# package made by CPack, and the tests that check all of it.

if(NOT NUMERELLO_GUI)
    message(STATUS "Packaging: the program is not built; nothing to install")
    return()
endif()

include(GNUInstallDirs)

# The one name under which the desktop knows the program: desktop entry, metadata and icon.
set(NUMERELLO_APP_ID "org.numerello.Numerello")
# Bitmap sizes of the icon next to the scalable drawing.
set(NUMERELLO_ICON_SIZES 16 24 32 48 64 128 256)
# The program icon; the window icon is drawn from this same file.
if(NOT DEFINED NUMERELLO_ICON_SVG)
    set(NUMERELLO_ICON_SVG "${CMAKE_CURRENT_SOURCE_DIR}/resources/artwork/icona.svg")
endif()

set(NUMERELLO_SCREENSHOT_URL "" CACHE STRING
    "Web address where docs/screenshots/ is published; when set, the AppStream metadata lists the screenshots")

set(_packaging_dir "${CMAKE_CURRENT_SOURCE_DIR}/packaging")
set(_packaging_out "${CMAKE_CURRENT_BINARY_DIR}/packaging")

# --- The program -----------------------------------------------------------------------------

if(TARGET numerello)
    install(TARGETS numerello RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    # Lets start-up give the windows the desktop entry's name, so that docks and task bars show
    # the right icon and name on Wayland as well. The windows' part of the program starts them.
    target_compile_definitions(numerello_finestre PRIVATE NUMERELLO_APP_ID="${NUMERELLO_APP_ID}")
else()
    message(STATUS "Packaging: no numerello executable in this build; it is not installed")
endif()

# --- Desktop entry and AppStream metadata ----------------------------------------------------

# Screenshots must be web addresses for AppStream; without a published address there are none.
# They are the README's pictures of docs/screenshots/, in the README's order, captioned with
# the README's (Italian) picture texts.
set(NUMERELLO_METAINFO_SCREENSHOTS "")
if(NUMERELLO_SCREENSHOT_URL)
    set(_readme "${CMAKE_CURRENT_SOURCE_DIR}/README.md")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_readme}")
    set(_picture "!\\[([^]]*)\\]\\(docs/screenshots/([^)]+)\\)")
    file(STRINGS "${_readme}" _lines REGEX "${_picture}")
    string(REGEX REPLACE "/+$" "" _screenshot_url "${NUMERELLO_SCREENSHOT_URL}")
    set(_type " type=\"default\"")
    foreach(_line IN LISTS _lines)
        string(REGEX MATCH "${_picture}" _ "${_line}")
        set(_caption "${CMAKE_MATCH_1}")
        set(_file "${CMAKE_MATCH_2}")
        string(REPLACE "&" "&amp;" _caption "${_caption}")
        string(REPLACE "<" "&lt;" _caption "${_caption}")
        string(APPEND NUMERELLO_METAINFO_SCREENSHOTS
            "    <screenshot${_type}>\n"
            "      <caption xml:lang=\"it\">${_caption}</caption>\n"
            "      <image>${_screenshot_url}/${_file}</image>\n"
            "    </screenshot>\n")
        set(_type "")
    endforeach()
    if(NUMERELLO_METAINFO_SCREENSHOTS)
        set(NUMERELLO_METAINFO_SCREENSHOTS
            "  <screenshots>\n${NUMERELLO_METAINFO_SCREENSHOTS}  </screenshots>")
    endif()
endif()

set(NUMERELLO_DESKTOP_FILE "${_packaging_out}/${NUMERELLO_APP_ID}.desktop")
set(NUMERELLO_METAINFO_FILE "${_packaging_out}/${NUMERELLO_APP_ID}.metainfo.xml")
configure_file("${_packaging_dir}/numerello.desktop.in" "${NUMERELLO_DESKTOP_FILE}" @ONLY)
configure_file("${_packaging_dir}/numerello.metainfo.xml.in" "${NUMERELLO_METAINFO_FILE}" @ONLY)

install(FILES "${NUMERELLO_DESKTOP_FILE}" DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES "${NUMERELLO_METAINFO_FILE}" DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES "${_packaging_dir}/copyright" DESTINATION ${CMAKE_INSTALL_DOCDIR})

# --- Icon ------------------------------------------------------------------------------------

if(NOT EXISTS "${NUMERELLO_ICON_SVG}")
    message(WARNING "Packaging: the program icon ${NUMERELLO_ICON_SVG} is missing; "
        "the icon theme files are not installed")
elseif(NOT TARGET numerello_render_icon)
    message(STATUS "Packaging: the icon drawing program is not built; the icon theme files are not installed")
else()
    # numerello_render_icon is built with the artwork (resources/), which draws the window icon.
    set(_icons "")
    foreach(_size IN LISTS NUMERELLO_ICON_SIZES)
        set(_png "${_packaging_out}/icons/${_size}x${_size}/${NUMERELLO_APP_ID}.png")
        add_custom_command(
            OUTPUT "${_png}"
            COMMAND ${CMAKE_COMMAND} -E make_directory "${_packaging_out}/icons/${_size}x${_size}"
            COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
                    $<TARGET_FILE:numerello_render_icon> "${NUMERELLO_ICON_SVG}" ${_size} "${_png}"
            DEPENDS numerello_render_icon "${NUMERELLO_ICON_SVG}"
            COMMENT "Rendering the ${_size}x${_size} program icon"
            VERBATIM)
        list(APPEND _icons "${_png}")
        install(FILES "${_png}"
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}x${_size}/apps)
    endforeach()
    add_custom_target(numerello_icons ALL DEPENDS ${_icons})

    install(FILES "${NUMERELLO_ICON_SVG}"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME "${NUMERELLO_APP_ID}.svg")
endif()

# What the package installs, and nothing else: the release build for the package builds this
# target alone, not the tests and benchmarks. Installing (and so CPack) then builds nothing
# itself: what it installs must have been built.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)
add_custom_target(numerello_pacchetto)
foreach(_target numerello numerello_icons)
    if(TARGET ${_target})
        add_dependencies(numerello_pacchetto ${_target})
    endif()
endforeach()

# --- Tests -----------------------------------------------------------------------------------

# Exit code of the test scripts when a tool they need is not installed.
set(_skip 77)

set(_expect_program "")
if(TARGET numerello)
    set(_expect_program --program)
endif()
add_test(NAME package_install
    COMMAND bash "${CMAKE_CURRENT_SOURCE_DIR}/tests/package/check-install.sh" ${_expect_program}
            "${CMAKE_CURRENT_BINARY_DIR}" "${NUMERELLO_APP_ID}" ${NUMERELLO_ICON_SIZES})
set_tests_properties(package_install PROPERTIES LABELS package SKIP_RETURN_CODE ${_skip}
    RESOURCE_LOCK numerello_install_manifest)

if(TARGET numerello)
    add_test(NAME package_start
        COMMAND bash "${CMAKE_CURRENT_SOURCE_DIR}/tests/package/check-start.sh"
                --install "${CMAKE_CURRENT_BINARY_DIR}")
    set_tests_properties(package_start PROPERTIES LABELS package SKIP_RETURN_CODE ${_skip}
        RESOURCE_LOCK numerello_install_manifest)
endif()

# --- Debian package --------------------------------------------------------------------------

set(CPACK_PACKAGE_NAME "numerello")
set(CPACK_PACKAGE_VENDOR "Numerello")
set(CPACK_PACKAGE_CONTACT "Numerello")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arithmetic exercises for primary school")
set(CPACK_PACKAGE_DESCRIPTION [[
Numerello makes up arithmetic exercises for primary school pupils:
additions, subtractions, multiplications and divisions with whole numbers
up to 100, 500, 999, 9,999, 99,999 or 999,999, or with decimal numbers up
to 999 or 9,999. It shows ten operations at a time and prints worksheets.
Its interface is in Italian.]])
set(CPACK_STRIP_FILES TRUE)
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Numerello")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps finds the libraries that the program links; what Qt loads as plugins at run
# time (the SVG reader for the artwork, the SQLite driver for the register), Qt's Italian
# translations and the fonts the windows and worksheets ask for by name are invisible to it and
# listed here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6svg6, libqt6sql6-sqlite, qt6-translations-l10n, fonts-comic-neue, fonts-liberation2, fonts-dejavu-core")
# Native windows on Wayland desktops; without it Qt falls back to X11 through XWayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")

include(CPack)

# The Debian packages, made by CPack from the install rules (cmake/PelorinInstall.cmake):
# "pelorin" with everything a single user needs and "pelorin-postgresql" with the server store
# and libpq. Dependencies come from the binaries (dpkg-shlibdeps). The MIME, desktop, icon and
# manual databases are refreshed by the file triggers their own packages hold on the folders
# these files go to, so no maintainer script of ours calls them; the only scripts are CPack's
# own ldconfig calls, which it adds for any library below /usr/lib.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pelorin)
set(CPACK_PACKAGE_VENDOR VESKAR)
set(CPACK_PACKAGE_CONTACT "Pelorin maintainers <maintainers@users.noreply.c-seed-51d55d33.example>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_INSTALL_DIRECTORY pelorin)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/packages)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL pelorin postgresql)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PELORIN_PROJECT_URL})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The programs' own libraries, for dpkg-shlibdeps (relative to each package's staging folder).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CPACK_PACKAGING_INSTALL_PREFIX}/${PELORIN_INSTALL_LIBDIR})
string(REGEX REPLACE "^/" "" CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS "${CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS}")

set(CPACK_DEBIAN_PELORIN_PACKAGE_NAME pelorin)
string(CONCAT CPACK_COMPONENT_PELORIN_DESCRIPTION
    "translation of presentations against a translation memory\n"
    "Pelorin shows one segment of a slide at a time, the source text above and\n"
    "the editable target below with the slide's formatting, and connects to the\n"
    "Corvane translation memory: matches, concordance, terms and placeables,\n"
    "and Translate to Fuzzy through a whole deck. The package holds the desktop\n"
    "program pelorin-desktop, the command-line tools pelorin, corvane and\n"
    "rtfdump, the component's libraries, the add-in, the help book and samples.")
set(CPACK_DEBIAN_PELORIN_PACKAGE_SUGGESTS pelorin-postgresql)
set(CPACK_DEBIAN_POSTGRESQL_PACKAGE_NAME pelorin-postgresql)
set(CPACK_DEBIAN_POSTGRESQL_PACKAGE_SECTION text)
string(CONCAT CPACK_COMPONENT_POSTGRESQL_DESCRIPTION
    "team translation memories on a PostgreSQL server for Pelorin\n"
    "The store that keeps a Corvane translation memory on a PostgreSQL server,\n"
    "named by a connection string (postgresql://... or host=... dbname=...)\n"
    "where a memory file is named otherwise. Pelorin loads it only when such a\n"
    "memory is opened.")
set(CPACK_COMPONENT_POSTGRESQL_DEPENDS pelorin)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)

# Each package's copyright and changelog, where Debian keeps them.
string(TIMESTAMP PELORIN_PACKAGE_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
foreach(component pelorin postgresql)
  set(PELORIN_PACKAGE_NAME pelorin)
  if(NOT component STREQUAL "pelorin")
    set(PELORIN_PACKAGE_NAME pelorin-${component})
  endif()
  set(CPACK_DEBIAN_PACKAGE_VERSION ${PROJECT_VERSION})
  set(changelog ${PROJECT_BINARY_DIR}/installed/doc/${PELORIN_PACKAGE_NAME}/changelog.Debian)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.Debian.in ${changelog} @ONLY)
  add_custom_command(
    OUTPUT ${changelog}.gz
    COMMAND ${PELORIN_GZIP} -9nfk ${changelog}
    DEPENDS ${changelog}
    COMMENT "Compressing the changelog of ${PELORIN_PACKAGE_NAME}")
  add_custom_target(pelorin_changelog_${component} ALL DEPENDS ${changelog}.gz)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${changelog}.gz
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${PELORIN_PACKAGE_NAME} COMPONENT ${component})
endforeach()

include(CPack)

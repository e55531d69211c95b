# Where an install puts each kind of file, and compiler options that keep the build's own
# directories out of the binaries, so that an installed tree names no build tree and can be
# moved to any prefix. Included before the targets are made.
include(GNUInstallDirs)

# The component's and engines' libraries are private to the programs: they go to a folder of
# their own, found through the programs' RUNPATH. The component's files (add-in, help book,
# samples) go to the data folder beside it; the component finds them from its library's place.
set(PELORIN_INSTALL_LIBDIR lib/pelorin)
set(PELORIN_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/pelorin)
get_filename_component(PELORIN_INSTALLED_LIBRARY_FOLDER ${PELORIN_INSTALL_LIBDIR} NAME)
file(RELATIVE_PATH PELORIN_INSTALLED_FILES_FROM_LIBRARY /${PELORIN_INSTALL_LIBDIR} /${PELORIN_INSTALL_DATADIR})
file(RELATIVE_PATH PELORIN_LIBDIR_FROM_BINDIR /${CMAKE_INSTALL_BINDIR} /${PELORIN_INSTALL_LIBDIR})

# Debug information names the compiler's working directory and the sources: both relative, so
# that no build or source path is left in an installed binary.
add_compile_options(-ffile-prefix-map=${PROJECT_BINARY_DIR}/= -ffile-prefix-map=${PROJECT_SOURCE_DIR}/=)

# An install rule that names no component belongs to the main package.
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME pelorin)

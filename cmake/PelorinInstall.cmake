# The install tree: programs in bin/, the component's and engines' libraries in lib/pelorin/
# (found through the programs' RUNPATH), the component's files and the samples in
# share/pelorin/, the desktop's launcher, file types, icons and metadata, manual pages and shell
# completions made from the tools' own command tables. Included after every target is made.
# Components: "pelorin" (everything a single user needs) and "postgresql" (the server store,
# which brings libpq).

set(PELORIN_GENERATED_DIR ${PROJECT_BINARY_DIR}/installed)
file(MAKE_DIRECTORY ${PELORIN_GENERATED_DIR})

# Every target made in `directory` and the directories below it.
function(pelorin_targets_below directory result)
  get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory IN LISTS subdirectories)
    pelorin_targets_below(${subdirectory} below)
    list(APPEND targets ${below})
  endforeach()
  set(${result} ${targets} PARENT_SCOPE)
endfunction()

# The shared libraries of src/ (tests keep theirs): a library added later is installed without
# another line here. The programs are the four tools (apps/ also holds programs for the
# project's own use, such as the desktop's scripted tour).
pelorin_targets_below(${PROJECT_SOURCE_DIR}/src pelorin_src_targets)
set(PELORIN_INSTALLED_LIBRARIES)
foreach(target IN LISTS pelorin_src_targets)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "SHARED_LIBRARY" OR type STREQUAL "MODULE_LIBRARY")
    list(APPEND PELORIN_INSTALLED_LIBRARIES ${target})
  endif()
endforeach()
set(PELORIN_INSTALLED_PROGRAMS)
foreach(target pelorin corvane_tool rtfdump pelorin-desktop)
  if(TARGET ${target})
    list(APPEND PELORIN_INSTALLED_PROGRAMS ${target})
  endif()
endforeach()
# The libraries the tools' fronts load their commands from (apps/cli/CMakeLists.txt).
foreach(target pelorin_commands pelorin_component_commands pelorin_file_commands corvane_commands)
  if(TARGET ${target})
    list(APPEND PELORIN_INSTALLED_LIBRARIES ${target})
  endif()
endforeach()

# The server store is its own package: only a team memory needs libpq.
set(PELORIN_SERVER_STORE corvane_pg)
list(REMOVE_ITEM PELORIN_INSTALLED_LIBRARIES ${PELORIN_SERVER_STORE})

set_target_properties(${PELORIN_INSTALLED_LIBRARIES} ${PELORIN_SERVER_STORE} PROPERTIES INSTALL_RPATH "$ORIGIN")
set_target_properties(${PELORIN_INSTALLED_PROGRAMS} PROPERTIES INSTALL_RPATH "$ORIGIN/${PELORIN_LIBDIR_FROM_BINDIR}")
# rtfdump links none of the libraries of lib/pelorin: a RUNPATH would only have the loader look
# for the C library there first, a dozen failed look-ups at every start.
if(TARGET rtfdump)
  set_target_properties(rtfdump PROPERTIES INSTALL_RPATH "" SKIP_BUILD_RPATH ON)
endif()
install(TARGETS ${PELORIN_INSTALLED_PROGRAMS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT pelorin)
install(TARGETS ${PELORIN_INSTALLED_LIBRARIES}
        LIBRARY DESTINATION ${PELORIN_INSTALL_LIBDIR} COMPONENT pelorin NAMELINK_SKIP)
if(TARGET ${PELORIN_SERVER_STORE})
  install(TARGETS ${PELORIN_SERVER_STORE} LIBRARY DESTINATION ${PELORIN_INSTALL_LIBDIR} COMPONENT postgresql)
endif()

# The add-in file as installed: the same manifest, naming the add-in's library from the data
# folder's Templates/ (the build tree's copy names it from beside the library).
if(TARGET addin)
  file(RELATIVE_PATH pelorin_library_from_templates /${PELORIN_INSTALL_DATADIR}/Templates /${PELORIN_INSTALL_LIBDIR})
  file(READ ${PROJECT_SOURCE_DIR}/src/addin/Pelorin.ppa.in pelorin_addin_manifest)
  string(REPLACE "Library=../" "Library=${pelorin_library_from_templates}/" pelorin_addin_manifest
         "${pelorin_addin_manifest}")
  file(GENERATE OUTPUT ${PELORIN_GENERATED_DIR}/Templates/Pelorin.ppa CONTENT "${pelorin_addin_manifest}")
  install(FILES ${PELORIN_GENERATED_DIR}/Templates/Pelorin.ppa ${PROJECT_SOURCE_DIR}/src/addin/Segmentation.srx
          DESTINATION ${PELORIN_INSTALL_DATADIR}/Templates COMPONENT pelorin)
endif()

# The help book, whatever folders of pages it has.
if(EXISTS ${PROJECT_SOURCE_DIR}/help)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/help/ DESTINATION ${PELORIN_INSTALL_DATADIR}/help COMPONENT pelorin
          PATTERN "CMakeLists.txt" EXCLUDE)
endif()

# The samples: the deck the build writes, the memory's TMX, and the memory made from it.
set(PELORIN_SAMPLE_MEMORY ${PROJECT_BINARY_DIR}/samples/sample-memory.cvm)
if(TARGET corvane_tool AND TARGET samples)
  add_custom_command(
    OUTPUT ${PELORIN_SAMPLE_MEMORY}
    COMMAND ${CMAKE_COMMAND} -E rm -f ${PELORIN_SAMPLE_MEMORY} ${PELORIN_SAMPLE_MEMORY}-wal ${PELORIN_SAMPLE_MEMORY}-shm
    COMMAND corvane_tool create ${PELORIN_SAMPLE_MEMORY} --source en-US --target de-DE
    COMMAND corvane_tool import ${PELORIN_SAMPLE_MEMORY} ${PROJECT_BINARY_DIR}/samples/sample-memory.tmx
    DEPENDS corvane_tool samples ${PROJECT_SOURCE_DIR}/samples/sample-memory.tmx
    COMMENT "Writing the sample memory")
  add_custom_target(pelorin_sample_memory ALL DEPENDS ${PELORIN_SAMPLE_MEMORY})
  install(FILES ${PROJECT_BINARY_DIR}/samples/Pelorin-sample.pptx ${PROJECT_BINARY_DIR}/samples/sample-memory.tmx
                ${PELORIN_SAMPLE_MEMORY}
          DESTINATION ${PELORIN_INSTALL_DATADIR}/samples COMPONENT pelorin)
endif()

# Manual pages and completions, written by each program from the table its --help comes from.
find_program(PELORIN_GZIP gzip REQUIRED)
set(PELORIN_MANUAL_PROGRAMS)
foreach(target IN LISTS PELORIN_INSTALLED_PROGRAMS)
  get_target_property(name ${target} OUTPUT_NAME)
  if(NOT name)
    set(name ${target})
  endif()
  set(page ${PELORIN_GENERATED_DIR}/man/${name}.1.gz)
  set(bash ${PELORIN_GENERATED_DIR}/bash/${name})
  set(zsh ${PELORIN_GENERATED_DIR}/zsh/_${name})
  add_custom_command(
    OUTPUT ${page} ${bash} ${zsh}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PELORIN_GENERATED_DIR}/man ${PELORIN_GENERATED_DIR}/bash
            ${PELORIN_GENERATED_DIR}/zsh
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${target}> -DARGUMENTS=--help-man -DOUTPUT=${page}
            -DGZIP=${PELORIN_GZIP} -P ${PROJECT_SOURCE_DIR}/cmake/PelorinWriteOutput.cmake
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${target}> "-DARGUMENTS=--completion bash" -DOUTPUT=${bash}
            -P ${PROJECT_SOURCE_DIR}/cmake/PelorinWriteOutput.cmake
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${target}> "-DARGUMENTS=--completion zsh" -DOUTPUT=${zsh}
            -P ${PROJECT_SOURCE_DIR}/cmake/PelorinWriteOutput.cmake
    DEPENDS ${target} ${PROJECT_SOURCE_DIR}/cmake/PelorinWriteOutput.cmake
    COMMENT "Writing the manual page and completions of ${name}")
  add_custom_target(pelorin_manual_${target} ALL DEPENDS ${page} ${bash} ${zsh})
  install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT pelorin)
  install(FILES ${bash} DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions COMPONENT pelorin)
  install(FILES ${zsh} DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions COMPONENT pelorin)
  list(APPEND PELORIN_MANUAL_PROGRAMS ${name})
endforeach()

# The desktop: launcher, the memory's file type, icons in the hicolor theme, AppStream metadata.
# The metadata's screenshots are published beside the project's home page.
set(PELORIN_APP_ID com.veskar.Pelorin)
set(PELORIN_PROJECT_URL "https://www.veskar.com/pelorin" CACHE STRING
    "The project's home page, where the screenshots of docs/screenshots/ are published")
set(PELORIN_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)
configure_file(${PELORIN_PACKAGING_DIR}/${PELORIN_APP_ID}.metainfo.xml.in
               ${PELORIN_GENERATED_DIR}/${PELORIN_APP_ID}.metainfo.xml @ONLY)
install(FILES ${PELORIN_PACKAGING_DIR}/${PELORIN_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT pelorin)
install(FILES ${PELORIN_PACKAGING_DIR}/${PELORIN_APP_ID}.mime.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME ${PELORIN_APP_ID}.xml COMPONENT pelorin)
install(FILES ${PELORIN_GENERATED_DIR}/${PELORIN_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT pelorin)
install(FILES ${PELORIN_PACKAGING_DIR}/${PELORIN_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT pelorin)
# The fixed sizes are drawn from the scalable icon at build time.
find_program(PELORIN_RSVG_CONVERT rsvg-convert)
if(PELORIN_RSVG_CONVERT)
  set(pelorin_icons)
  foreach(size 16 22 24 32 48 64 128 256)
    set(icon ${PELORIN_GENERATED_DIR}/icons/${size}x${size}/${PELORIN_APP_ID}.png)
    add_custom_command(
      OUTPUT ${icon}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${PELORIN_GENERATED_DIR}/icons/${size}x${size}
      COMMAND ${PELORIN_RSVG_CONVERT} -w ${size} -h ${size} -o ${icon} ${PELORIN_PACKAGING_DIR}/${PELORIN_APP_ID}.svg
      DEPENDS ${PELORIN_PACKAGING_DIR}/${PELORIN_APP_ID}.svg
      COMMENT "Drawing the ${size}x${size} icon")
    list(APPEND pelorin_icons ${icon})
    install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps COMPONENT pelorin)
  endforeach()
  add_custom_target(pelorin_icons ALL DEPENDS ${pelorin_icons})
else()
  message(WARNING "rsvg-convert (librsvg2-bin) is missing: only the scalable icon is installed")
endif()

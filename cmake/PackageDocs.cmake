# The documents an installed Velkora carries beside the program: the manual
# pages, the changelog made from NEWS, the copyright file and the AppStream
# metadata with this release. NEWS says when each version was released; its
# first entry must be project(VERSION), whose date the others then take.
set(VELKORA_MAINTAINER "Velkora developers <velkora@users.noreply.invalid>" CACHE STRING
    "Maintainer of the Debian packages (Name <address>): whoever distributes them sets it")
# Software centres show the screenshot from where the project publishes
# docs/screenshot.png; a distributor points this at that copy.
set(VELKORA_SCREENSHOT_URL "https://velkora.invalid/screenshot.png" CACHE STRING
    "Where the AppStream metadata says the program's screenshot (docs/screenshot.png) is published")

set(VELKORA_HOMEPAGE "https://velkora.invalid/" CACHE STRING
    "The project's home page, as the AppStream metadata gives it")

set(news ${CMAKE_SOURCE_DIR}/NEWS)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${news})
file(STRINGS ${news} news_heading LIMIT_COUNT 1 REGEX "^Velkora ")
if(NOT news_heading MATCHES "^Velkora ([0-9.]+) \\(([0-9]+-[0-9]+-[0-9]+)\\)$")
  message(FATAL_ERROR "NEWS must begin with a heading \"Velkora VERSION (YYYY-MM-DD)\"")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "NEWS begins with version ${CMAKE_MATCH_1}, the project is ${PROJECT_VERSION}: add its entry")
endif()
set(VELKORA_RELEASE_DATE ${CMAKE_MATCH_2})

set(docs ${CMAKE_BINARY_DIR}/package-docs)
configure_file(${CMAKE_SOURCE_DIR}/resources/desktop/org.velkora.Velkora.metainfo.xml.in
               ${docs}/org.velkora.Velkora.metainfo.xml @ONLY)
install(FILES ${docs}/org.velkora.Velkora.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/resources/debian/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/velkora)

# Debian keeps manual pages and changelogs compressed, without a time stamp
# in the gzip header.
set(gzip_script ${CMAKE_SOURCE_DIR}/cmake/Gzip.cmake)
set(gzipped)
foreach(language en de)
  if(language STREQUAL "en")
    set(page_source ${CMAKE_SOURCE_DIR}/resources/man/velkora.1.in)
    set(page_dir ${CMAKE_INSTALL_MANDIR}/man1)
  else()
    set(page_source ${CMAKE_SOURCE_DIR}/resources/man/${language}/velkora.1.in)
    set(page_dir ${CMAKE_INSTALL_MANDIR}/${language}/man1)
  endif()
  set(page ${docs}/${language}/velkora.1)
  configure_file(${page_source} ${page} @ONLY)
  add_custom_command(OUTPUT ${page}.gz
    COMMAND ${CMAKE_COMMAND} -DINPUT=${page} -DOUTPUT=${page}.gz -P ${gzip_script}
    DEPENDS ${page} ${gzip_script} VERBATIM)
  list(APPEND gzipped ${page}.gz)
  install(FILES ${page}.gz DESTINATION ${page_dir})
endforeach()

set(changelog_script ${CMAKE_SOURCE_DIR}/cmake/DebianChangelog.cmake)
add_custom_command(OUTPUT ${docs}/changelog.gz
  COMMAND ${CMAKE_COMMAND} -DNEWS=${news} -DOUTPUT=${docs}/changelog -DPACKAGE=velkora
          "-DMAINTAINER=${VELKORA_MAINTAINER}" -P ${changelog_script}
  COMMAND ${CMAKE_COMMAND} -DINPUT=${docs}/changelog -DOUTPUT=${docs}/changelog.gz -P ${gzip_script}
  DEPENDS ${news} ${changelog_script} ${gzip_script} VERBATIM)
list(APPEND gzipped ${docs}/changelog.gz)
install(FILES ${docs}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/velkora)
add_custom_target(package_docs ALL DEPENDS ${gzipped})

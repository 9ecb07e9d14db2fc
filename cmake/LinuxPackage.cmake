# What an installed heliopos brings beside its programs on Linux, and the Debian package
# made of exactly those files (make package: cpack -G DEB in the build tree). cmake
# --install and the package install the same files, since the package is made by the
# same install rules.
include(GNUInstallDirs)

set(HELIOPOS_LINUX_PACKAGING ${PROJECT_SOURCE_DIR}/packaging/linux)
set(HELIOPOS_GENERATED_DOCS ${CMAKE_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${HELIOPOS_GENERATED_DOCS})

# Where the project lives: the software centres' link and the screenshots' address.
set(HELIOPOS_HOMEPAGE "https://github.com/heliopos/heliopos" CACHE STRING "The project's home page")
set(HELIOPOS_SCREENSHOTS "https://raw.githubusercontent.com/heliopos/heliopos/main" CACHE STRING
    "The address under which docs/ of the source is published, for the AppStream screenshots")
set(HELIOPOS_APPSTREAM_PREFIX "io.github.heliopos" CACHE STRING "The reverse-DNS prefix of the AppStream identifiers")
set(HELIOPOS_MAINTAINER "heliopos developers <heliopos@users.noreply.github.com>" CACHE STRING
    "The Debian package's maintainer")
# The release date is the last commit's, so that a package built twice from one source is the same.
execute_process(COMMAND git -C ${PROJECT_SOURCE_DIR} log -1 --format=%cd --date=format:%Y-%m-%d
                OUTPUT_VARIABLE HELIOPOS_RELEASE_DATE OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
execute_process(COMMAND git -C ${PROJECT_SOURCE_DIR} log -1 --format=%cD
                OUTPUT_VARIABLE HELIOPOS_RELEASE_TIME OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(NOT HELIOPOS_RELEASE_DATE)
  string(TIMESTAMP HELIOPOS_RELEASE_DATE "%Y-%m-%d" UTC)
  string(TIMESTAMP HELIOPOS_RELEASE_TIME "%a, %d %b %Y %H:%M:%S +0000" UTC)
endif()

# AppStream: one component per window, each with its screenshots and their captions.
foreach(component heliopos heliopos-measure)
  configure_file(${HELIOPOS_LINUX_PACKAGING}/${component}.metainfo.xml.in
                 ${HELIOPOS_GENERATED_DOCS}/${HELIOPOS_APPSTREAM_PREFIX}.${component}.metainfo.xml @ONLY)
  install(FILES ${HELIOPOS_GENERATED_DOCS}/${HELIOPOS_APPSTREAM_PREFIX}.${component}.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endforeach()

# Manual pages made by help2man from each program's own --help and --version, at every
# build, so that they say what the program says.
find_program(HELP2MAN help2man)
find_program(GZIP gzip)
set(HELIOPOS_MAN_PAGES)
if(HELP2MAN AND GZIP)
  set(HELIOPOS_MAN_heliopos "heliographic coordinates of a sunspot from a drawing (the Czech window)")
  set(HELIOPOS_MAN_heliopos-cli "heliographic coordinates of sunspots on the command line")
  set(HELIOPOS_MAN_heliopos-measure "measure sunspots on drawings and solar photographs")
  foreach(program heliopos heliopos-cli heliopos-measure)
    set(page ${HELIOPOS_GENERATED_DOCS}/${program}.1)
    add_custom_command(
      OUTPUT ${page}.gz
      COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 QT_QPA_PLATFORM=offscreen
              ${HELP2MAN} --no-info --no-discard-stderr --name=${HELIOPOS_MAN_${program}}
              --output=${page} $<TARGET_FILE:${program}>
      COMMAND ${GZIP} -9nf ${page}
      DEPENDS ${program}
      COMMENT "Writing the manual page of ${program} from its --help"
      VERBATIM)
    list(APPEND HELIOPOS_MAN_PAGES ${page}.gz)
  endforeach()
  # heliopos-archive's from its --help, run on the module built in the tree.
  if(TARGET _heliopos)
    set(page ${HELIOPOS_GENERATED_DOCS}/heliopos-archive.1)
    add_custom_command(
      OUTPUT ${page}.gz
      COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 COLUMNS=80
              ${HELP2MAN} --no-info --no-discard-stderr --version-string=${PROJECT_VERSION}
              "--name=measure an archive of solar images on a Dask cluster" --output=${page}
              ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/heliopos-archive
      COMMAND ${GZIP} -9nf ${page}
      DEPENDS _heliopos ${PROJECT_SOURCE_DIR}/python/heliopos/archive.py
      COMMENT "Writing the manual page of heliopos-archive from its --help"
      VERBATIM)
    set(HELIOPOS_ARCHIVE_MAN_PAGE ${page}.gz)
    install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT python)
  endif()
  add_custom_target(manual-pages ALL DEPENDS ${HELIOPOS_MAN_PAGES} ${HELIOPOS_ARCHIVE_MAN_PAGE})
  install(FILES ${HELIOPOS_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
else()
  message(WARNING "help2man or gzip not found: no manual pages are installed")
endif()

# Completion for bash, one script under both programs' names (bash-completion loads it by
# the command's name); it reads the options from the installed program's own --help.
foreach(program heliopos-cli heliopos-measure)
  install(FILES ${HELIOPOS_LINUX_PACKAGING}/heliopos.bash-completion
          DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME ${program})
endforeach()

# The package's documentation: the copyright notice and a changelog, as Debian wants them.
configure_file(${HELIOPOS_LINUX_PACKAGING}/changelog.in ${HELIOPOS_GENERATED_DOCS}/changelog @ONLY)
add_custom_command(
  OUTPUT ${HELIOPOS_GENERATED_DOCS}/changelog.gz
  COMMAND ${GZIP} -9nkf ${HELIOPOS_GENERATED_DOCS}/changelog
  DEPENDS ${HELIOPOS_GENERATED_DOCS}/changelog
  VERBATIM)
add_custom_target(package-changelog ALL DEPENDS ${HELIOPOS_GENERATED_DOCS}/changelog.gz)
install(FILES ${HELIOPOS_LINUX_PACKAGING}/copyright ${HELIOPOS_GENERATED_DOCS}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# What the package holds. Installing and cpack do not build the whole tree again (make
# install and make package build it first): the package's test runs cpack beside the
# other tests.
add_custom_target(package-files DEPENDS heliopos heliopos-cli heliopos-measure manual-pages package-changelog)
if(TARGET _heliopos)
  add_dependencies(package-files _heliopos)
endif()
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)

# The Debian package: heliopos_VERSION_amd64.deb, its dependencies from dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME heliopos)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR heliopos)
set(CPACK_PACKAGE_CONTACT ${HELIOPOS_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "heliographic coordinates of sunspots from drawings and photographs")
set(CPACK_PACKAGE_DESCRIPTION
    "heliopos is a set of tools for solar observers: the Czech calculator heliopos,
which gives a sunspot's heliographic latitude and longitude from its place on
a drawing of the solar disc; heliopos-cli, the same computation for scripts,
whole drawings and the Sun's orientation from the date; and heliopos-measure,
which measures drawings, photographs and solar FITS and JPEG 2000 images,
their areas, groups and the day's sunspot number, and writes the observers'
networks' monthly reports.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The programs, and the Python module with heliopos-archive (component python) for
# Debian's own python3, whose numpy and Dask it runs on.
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};Unspecified;/")
if(TARGET _heliopos)
  list(APPEND CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};python;/")
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${HELIOPOS_PYTHON_DEPENDS}")
  set(HELIOPOS_PYTHON_RECOMMENDS ", python3-dask, python3-distributed")
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${HELIOPOS_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own texts (the standard buttons, the file dialog) in Czech, the programs' own
# Czech being built into them; Qt's TIFF and WebP readers, which heliopos-measure
# opens photographs with (Qt's own library reads PNG, JPEG, BMP and GIF); and what the
# archive runner needs beyond the module.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, qt6-image-formats-plugins${HELIOPOS_PYTHON_RECOMMENDS}")
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)

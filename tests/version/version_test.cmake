# version_test.cmake: NEWS, debian/changelog, the metainfo and the man page
# name the version and release date that CMakeLists.txt gives the build.
# cmake -DVERSION=V -DDATE=YYYY-MM-DD -DSOURCE_DIR=D -DMETAINFO=F -DMAN_PAGE=F -P version_test.cmake
set(problems "")
function(expect what found wanted)
  if(NOT found STREQUAL wanted)
    set(problems "${problems}\n  ${what}: \"${found}\", the build says \"${wanted}\"" PARENT_SCOPE)
  endif()
endfunction()

# NEWS: the newest entry comes first, "Tolvane V (YYYY-MM-DD)".
file(READ ${SOURCE_DIR}/NEWS news)
string(REGEX MATCH "\nTolvane ([^ \n]+) \\(([0-9-]+)\\)" entry "${news}")
expect("NEWS, newest version" "${CMAKE_MATCH_1}" "${VERSION}")
expect("NEWS, its date" "${CMAKE_MATCH_2}" "${DATE}")

# debian/changelog: the first entry's version and the day of its trailer.
file(READ ${SOURCE_DIR}/debian/changelog changelog)
string(REGEX MATCH "^tolvane \\(([^)]+)\\)" entry "${changelog}")
expect("debian/changelog, newest version" "${CMAKE_MATCH_1}" "${VERSION}")
string(REGEX MATCH "\n -- [^\n]*>  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) " entry "${changelog}")
set(day "${CMAKE_MATCH_1}")
set(year "${CMAKE_MATCH_3}")
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND months "${CMAKE_MATCH_2}" month)
math(EXPR month "${month} + 1")
foreach(part day month)
  string(LENGTH "${${part}}" digits)
  if(digits EQUAL 1)
    set(${part} "0${${part}}")
  endif()
endforeach()
expect("debian/changelog, date of the newest entry" "${year}-${month}-${day}" "${DATE}")

# The metainfo: the first release listed is the newest.
file(READ ${METAINFO} metainfo)
string(REGEX MATCH "<release version=\"([^\"]*)\" date=\"([^\"]*)\"" entry "${metainfo}")
expect("metainfo, newest release" "${CMAKE_MATCH_1}" "${VERSION}")
expect("metainfo, its date" "${CMAKE_MATCH_2}" "${DATE}")

# The man page's title line: .TH TOLVANE 6 "DATE" "Tolvane VERSION" ...
file(READ ${MAN_PAGE} page)
string(REGEX MATCH "\n\\.TH TOLVANE 6 \"([^\"]*)\" \"Tolvane ([^\"]*)\"" entry "${page}")
expect("man page, version" "${CMAKE_MATCH_2}" "${VERSION}")
expect("man page, date" "${CMAKE_MATCH_1}" "${DATE}")

if(problems)
  message(FATAL_ERROR "The version is not the same everywhere:${problems}")
endif()
message(STATUS "version ${VERSION} of ${DATE} in NEWS, debian/changelog, the metainfo and the man page")

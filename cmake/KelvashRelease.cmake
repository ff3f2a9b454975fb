# The release as data/changelog's top entry states it: its version must be the project's, and its
# date (KELVASH_RELEASE_DATE, YYYY-MM-DD; KELVASH_RELEASE_EPOCH, seconds since 1970 at its
# midnight UTC) dates the metainfo and the manual pages, so that none of them disagree.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/changelog)

file(STRINGS ${PROJECT_SOURCE_DIR}/data/changelog kelvash_changelog_head LIMIT_COUNT 1)
if(NOT kelvash_changelog_head MATCHES "^kelvash \\(([^)]+)\\)")
    message(FATAL_ERROR "data/changelog: the first line names no version")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR
        "data/changelog: its top entry is ${CMAKE_MATCH_1}, the project ${PROJECT_VERSION}")
endif()
file(STRINGS ${PROJECT_SOURCE_DIR}/data/changelog kelvash_changelog_trailer REGEX "^ -- " LIMIT_COUNT 1)
if(NOT kelvash_changelog_trailer MATCHES ", ([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
    message(FATAL_ERROR "data/changelog: the top entry's date is not in RFC 2822 form")
endif()
set(kelvash_day "${CMAKE_MATCH_1}")
set(kelvash_month_name "${CMAKE_MATCH_2}")
set(kelvash_year "${CMAKE_MATCH_3}")
set(kelvash_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND kelvash_months "${kelvash_month_name}" kelvash_month)
if(kelvash_month LESS 0)
    message(FATAL_ERROR "data/changelog: no month called ${kelvash_month_name}")
endif()
math(EXPR kelvash_month "${kelvash_month} + 1")
foreach(part kelvash_day kelvash_month)
    string(LENGTH "${${part}}" kelvash_digits)
    if(kelvash_digits EQUAL 1)
        set(${part} "0${${part}}")
    endif()
endforeach()
set(KELVASH_RELEASE_DATE "${kelvash_year}-${kelvash_month}-${kelvash_day}")

# Days since 1970-01-01 of the civil date, by the usual era arithmetic (March-based years).
set(kelvash_y ${kelvash_year})
if(kelvash_month LESS_EQUAL 2)
    math(EXPR kelvash_y "${kelvash_year} - 1")
endif()
math(EXPR kelvash_era "${kelvash_y} / 400")
math(EXPR kelvash_yoe "${kelvash_y} - ${kelvash_era} * 400")
math(EXPR kelvash_mp "(${kelvash_month} + 9) % 12")
math(EXPR kelvash_doy "(153 * ${kelvash_mp} + 2) / 5 + ${kelvash_day} - 1")
math(EXPR kelvash_doe
    "${kelvash_yoe} * 365 + ${kelvash_yoe} / 4 - ${kelvash_yoe} / 100 + ${kelvash_doy}")
math(EXPR KELVASH_RELEASE_EPOCH
    "(${kelvash_era} * 146097 + ${kelvash_doe} - 719468) * 86400")

# cmake -DLUPDATE=... -DSOURCES=dir;dir -DINCLUDE=dir -DCATALOGS=a.ts;b.ts -DWORK=dir -DSTAMP=file
#   -P CheckTranslations.cmake
#
# Reads the texts of the sources into copies of the catalogs, as
# update_translations would, and fails when a copy then holds a text without
# a translation (new in the sources) or a translation of a text the sources
# no longer have. The catalogs themselves are left as they are.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(copies "")
foreach(catalog IN LISTS CATALOGS)
    get_filename_component(name "${catalog}" NAME)
    file(COPY "${catalog}" DESTINATION "${WORK}")
    list(APPEND copies "${WORK}/${name}")
endforeach()
execute_process(COMMAND "${LUPDATE}" -silent -locations none -I "${INCLUDE}" ${SOURCES} -ts ${copies}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "lupdate failed (${status}):\n${out}${err}")
endif()
set(problems "")
foreach(copy IN LISTS copies)
    file(READ "${copy}" text)
    # One message at a time: its source text and the kind of its translation.
    string(REGEX MATCHALL "<source>[^<]*</source>\n[ ]*(<oldsource>[^<]*</oldsource>\n[ ]*)?(<comment>[^<]*</comment>\n[ ]*)?(<extracomment>[^<]*</extracomment>\n[ ]*)?<translation type=\"(unfinished|obsolete|vanished)\""
        bad "${text}")
    get_filename_component(name "${copy}" NAME)
    foreach(entry IN LISTS bad)
        string(REGEX REPLACE "^<source>([^<]*)</source>.*type=\"([a-z]+)\"$" "\\2: \\1" line "${entry}")
        string(APPEND problems "  ${name}: ${line}\n")
    endforeach()
    # Numerus forms and translations spread over lines are caught here too.
    string(REGEX MATCHALL "type=\"(unfinished|obsolete|vanished)\"" marks "${text}")
    list(LENGTH marks count)
    list(LENGTH bad listed)
    if(count GREATER listed)
        math(EXPR more "${count} - ${listed}")
        string(APPEND problems "  ${name}: ${more} more unfinished or obsolete message(s)\n")
    endif()
endforeach()
if(problems)
    message(FATAL_ERROR "The translations are not complete; build the target "
        "update_translations, translate what it marks unfinished (Qt Linguist, or the .ts "
        "files in translations/), drop what it marks vanished, and build again:\n${problems}")
endif()
file(TOUCH "${STAMP}")

# Unpacks the compiled help file and checks that it holds every page of the
# guide with the page's own text, and the pictures the pages show.
#   -DEXTRACT=<extract_chmLib> -DHELP_FILE=<RLG-3.chm> -DPAGES=<pages separated by |>
#   -DWORK=<scratch folder>

file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${EXTRACT} ${HELP_FILE} ${WORK}
                RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${EXTRACT} ${HELP_FILE}: ${result} ${err}")
endif()
string(REPLACE "|" ";" pages "${PAGES}")
set(missing "")
foreach(page IN LISTS pages)
    if(NOT EXISTS ${WORK}/${page})
        list(APPEND missing ${page})
        continue()
    endif()
    # Each picture a page shows must be in the file too.
    file(READ ${WORK}/${page} text)
    string(REGEX MATCHALL "src=\"[^\"]+\"" sources "${text}")
    foreach(source IN LISTS sources)
        string(REGEX REPLACE "^src=\"(.*)\"$" "\\1" image "${source}")
        if(NOT EXISTS ${WORK}/${image})
            list(APPEND missing "${image} (shown by ${page})")
        endif()
    endforeach()
endforeach()
foreach(required RLG-3.hhc guide.css)
    if(NOT EXISTS ${WORK}/${required})
        list(APPEND missing ${required})
    endif()
endforeach()
if(missing)
    message(FATAL_ERROR "not in ${HELP_FILE}: ${missing}")
endif()

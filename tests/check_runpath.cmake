# Fails when a program's run path (RPATH or RUNPATH) has an empty entry: the
# loader reads one as the current folder, so starting the program in a folder
# of someone else's files would load libraries from there.
#   cmake -DREADELF=readelf -DFILES="a|b" -P check_runpath.cmake
string(REPLACE "|" ";" files "${FILES}")
foreach(file IN LISTS files)
    execute_process(COMMAND ${READELF} -d ${file}
                    OUTPUT_VARIABLE dynamic
                    RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${READELF} -d ${file} failed")
    endif()
    string(REGEX MATCHALL "R(UN)?PATH\\)[^\n]*\\[[^]\n]*\\]" paths "${dynamic}")
    foreach(line IN LISTS paths)
        string(REGEX REPLACE ".*\\[(.*)\\]" "\\1" path "${line}")
        if(path STREQUAL "" OR path MATCHES "^:|::|:$")
            message(FATAL_ERROR "${file}: run path [${path}] has an empty entry")
        endif()
    endforeach()
endforeach()

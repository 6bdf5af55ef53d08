# Runs one program and writes its standard output to a file, gzip-compressed
# (-9n: no name or time stamp, so the file is the same at every build) when
# GZIP is set. The build makes the manual pages, the bash completion, the
# Debian changelog and the guide's Windows-1251 files so.
#   cmake -DPROGRAM=<path> -DARGS=<arguments separated by |> -DOUTPUT=<file>
#         [-DGZIP=<gzip>] -P RlgWriteOutput.cmake

string(REPLACE "|" ";" arguments "${ARGS}")
if(DEFINED GZIP)
    execute_process(COMMAND ${PROGRAM} ${arguments}
                    COMMAND ${GZIP} -9n -c
                    OUTPUT_FILE ${OUTPUT}
                    RESULTS_VARIABLE results)
else()
    execute_process(COMMAND ${PROGRAM} ${arguments}
                    OUTPUT_FILE ${OUTPUT}
                    RESULTS_VARIABLE results)
endif()
foreach(result IN LISTS results)
    if(NOT result EQUAL 0)
        file(REMOVE ${OUTPUT})
        message(FATAL_ERROR "${PROGRAM} ${arguments}: ${results}")
    endif()
endforeach()

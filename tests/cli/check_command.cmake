# Runs one command and checks its exit code and, optionally, its output.
#   -DPROGRAM=<path> -DARGS=<arguments separated by |> -DEXPECT_EXIT=<code>
#   [-DEXPECT_STDOUT=<regex>] [-DEXPECT_STDERR=<regex>]
#   [-DEXPECT_STDOUT_FILE=<file whose content stdout must equal>]
#   [-DSTDOUT_TO=<file that receives stdout>] [-DEXPECT_NO_FILE=<file that must not exist>]
#   [-DFILE_SIZE_LIMIT=<bytes no file the command writes may pass, as on a full disk>]

string(REPLACE "|" ";" arguments "${ARGS}")
set(limit)
if(DEFINED FILE_SIZE_LIMIT)
    set(limit prlimit --fsize=${FILE_SIZE_LIMIT})
endif()
execute_process(COMMAND ${limit} ${PROGRAM} ${arguments}
                RESULT_VARIABLE exit_code
                OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
if(NOT "${exit_code}" STREQUAL "${EXPECT_EXIT}")
    message(FATAL_ERROR "exit code ${exit_code}, expected ${EXPECT_EXIT}\nstdout:\n${out}\nstderr:\n${err}")
endif()
if(DEFINED EXPECT_STDOUT AND NOT out MATCHES "${EXPECT_STDOUT}")
    message(FATAL_ERROR "stdout does not match ${EXPECT_STDOUT}:\n${out}")
endif()
if(DEFINED EXPECT_STDERR AND NOT err MATCHES "${EXPECT_STDERR}")
    message(FATAL_ERROR "stderr does not match ${EXPECT_STDERR}:\n${err}")
endif()
if(DEFINED EXPECT_STDOUT_FILE)
    file(READ "${EXPECT_STDOUT_FILE}" expected)
    if(NOT out STREQUAL expected)
        message(FATAL_ERROR "stdout differs from ${EXPECT_STDOUT_FILE}:\n${out}")
    endif()
endif()
if(DEFINED STDOUT_TO)
    file(WRITE "${STDOUT_TO}" "${out}")
endif()
if(DEFINED EXPECT_NO_FILE AND EXISTS "${EXPECT_NO_FILE}")
    message(FATAL_ERROR "${EXPECT_NO_FILE} was written")
endif()

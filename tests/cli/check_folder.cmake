# Fails unless the folder holds exactly the entries named (hidden ones too).
#   -DFOLDER=<folder> -DEXPECT=<names separated by |>
string(REPLACE "|" ";" expected "${EXPECT}")
list(SORT expected)
file(GLOB entries RELATIVE ${FOLDER} ${FOLDER}/* ${FOLDER}/.*)
list(SORT entries)
if(NOT entries STREQUAL expected)
    message(FATAL_ERROR "${FOLDER} holds [${entries}], expected [${expected}]")
endif()

# Fails when any of the files exists.
#   -DFILES=<paths separated by |>

string(REPLACE "|" ";" files "${FILES}")
foreach(file IN LISTS files)
    if(EXISTS "${file}")
        message(FATAL_ERROR "${file} exists")
    endif()
endforeach()

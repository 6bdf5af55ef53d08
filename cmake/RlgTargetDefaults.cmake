# Settings shared by every target of the project: warnings, the strict Qt string
# rules and, when asked for, the sanitizers.

if(RLG_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                        -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

if(RLG_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "RLG_FUZZ needs clang (CXX=clang++)")
    endif()
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                        -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

add_compile_options(-Wall -Wextra)

# A program loads only the libraries it uses: the window writes no SVG file,
# and a library it would load for nothing costs every start.
add_link_options(LINKER:--as-needed)

# Every test program holds the core and the window layer with their debug
# information; lld links them several times faster than the default linker,
# which is most of a rebuild after a small change.
option(RLG_USE_LLD "Link with lld when it is installed" ON)
if(RLG_USE_LLD)
    include(CheckLinkerFlag)
    check_linker_flag(CXX -fuse-ld=lld RLG_HAVE_LLD)
    if(RLG_HAVE_LLD)
        add_link_options(-fuse-ld=lld)
    endif()
endif()

add_compile_definitions(
    QT_NO_CAST_FROM_ASCII
    QT_NO_CAST_TO_ASCII
    QT_NO_URL_CAST_FROM_STRING
    QT_NO_FOREACH
    QT_DISABLE_DEPRECATED_UP_TO=0x060400
)

# The export host and the plug-ins it loads run outside the program's own
# process and are built without the sanitizers: an instrumented library
# cannot be loaded into an uninstrumented host, and a sanitizer's handling of
# a plug-in's crash (a report and exit code 1 instead of the signal) would
# hide what the plug-in did.
function(rlg_without_sanitizers target)
    if(RLG_SANITIZE OR RLG_FUZZ)
        foreach(property COMPILE_OPTIONS LINK_OPTIONS)
            get_target_property(options ${target} ${property})
            if(options)
                list(FILTER options EXCLUDE REGEX "^-fsanitize")
                set_target_properties(${target} PROPERTIES ${property} "${options}")
            endif()
        endforeach()
    endif()
endfunction()

# Checks every #include "..." of every layer's files against the layers it may use.
#   cmake -DLISTING=<listing.cmake> -DSOURCE_ROOT=<src> -P check_layers.cmake
# The listing (written by layers.cmake) sets LAYERS, LAYER_FILES_<layer> and
# LAYER_USES_<layer>. An include is looked up next to the including file, then under
# SOURCE_ROOT, then by file name among the listed files outside SOURCE_ROOT (the simulated
# drive's headers); anything else (system, Qt, test support) is not the layers' business.
# Every header under src/ must be listed by a layer; elsewhere only listed ones are known.
# Fails with one line per wrong include.

cmake_minimum_required(VERSION 3.25)
include(${LISTING})
get_filename_component(root ${SOURCE_ROOT} ABSOLUTE)

# The key of a file in the owner map: its path under src/, else its absolute path.
function(owner_key path out)
    file(RELATIVE_PATH rel ${root} ${path})
    if(rel MATCHES "^\\.\\./")
        set(${out} ${path} PARENT_SCOPE)
    else()
        set(${out} ${rel} PARENT_SCOPE)
    endif()
endfunction()

foreach(layer ${LAYERS})
    foreach(file ${LAYER_FILES_${layer}})
        owner_key(${file} key)
        set("OWNER_${key}" ${layer})
        get_filename_component(name ${file} NAME)
        if(NOT key STREQUAL file)
            continue()
        endif()
        set("OUTSIDE_${name}" ${key})
    endforeach()
endforeach()

set(failures "")
foreach(layer ${LAYERS})
    foreach(file ${LAYER_FILES_${layer}})
        file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
        get_filename_component(dir ${file} DIRECTORY)
        foreach(line ${lines})
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" header "${line}")
            if(EXISTS ${dir}/${header})
                get_filename_component(path ${dir}/${header} ABSOLUTE)
                owner_key(${path} key)
            elseif(EXISTS ${root}/${header})
                set(key ${header})
            elseif(DEFINED "OUTSIDE_${header}")
                set(key "${OUTSIDE_${header}}")
            else()
                continue()
            endif()
            set(owner "${OWNER_${key}}")
            if(owner STREQUAL "" AND IS_ABSOLUTE "${key}")
                continue() # a header outside src/ that its folder does not list
            elseif(owner STREQUAL "")
                string(APPEND failures "${file} includes ${header}, which no layer lists "
                       "(add it to the pellam_sources() of its folder)\n")
            elseif(NOT owner STREQUAL layer AND NOT owner IN_LIST LAYER_USES_${layer})
                string(REPLACE ";" " " uses "${LAYER_USES_${layer}}")
                string(APPEND failures "${file} includes ${header}, a header of layer ${owner}; "
                       "layer ${layer} uses only: ${uses}\n")
            endif()
        endforeach()
    endforeach()
endforeach()

if(failures)
    message(NOTICE "${failures}") # unwrapped, one line per include
    message(FATAL_ERROR "Includes against the direction of the layers (see above)")
endif()
